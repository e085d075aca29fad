#pragma once
// Named input state: virtual axes in [-1, 1] (on-screen sticks, keyboard) and keys.
#include <string>
#include <unordered_map>
#include <unordered_set>

namespace cw {

class Input {
 public:
  // Value of a named axis in [-1, 1]; 0 for an axis nothing feeds.
  float GetAxis(const std::string& name) const;
  void SetAxis(const std::string& name, float value);

  // Keys by name ("left", "a", "space", "escape", ...), lower case.
  bool GetKey(const std::string& key) const { return held_.count(key) > 0; }
  bool GetKeyDown(const std::string& key) const { return down_.count(key) > 0; }
  bool GetKeyUp(const std::string& key) const { return up_.count(key) > 0; }
  void SetKey(const std::string& key, bool down);

  // Clears the per-frame down/up edges; called by the world at the end of each frame.
  void EndFrame();

 private:
  std::unordered_map<std::string, float> axes_;
  std::unordered_set<std::string> held_, down_, up_;
};

}  // namespace cw
