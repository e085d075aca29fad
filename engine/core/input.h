#pragma once
// Named input state: virtual axes in [-1, 1] (on-screen sticks, keyboard) and keys.
#include <cstdint>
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

  // A finger or the mouse moved anywhere on the screen: +1 it went down, -1 up, 0 it moved.
  void NotePointer(int pressedChange);

  // Grows with every press, release, pointer event and axis change: what is new since a reader
  // last looked tells that the player did something.
  uint64_t activity() const { return activity_; }
  // Something is held right now: a key, a finger, an axis off centre.
  bool AnyHeld() const;

  // Clears the per-frame down/up edges; called by the world at the end of each frame.
  void EndFrame();

 private:
  std::unordered_map<std::string, float> axes_;
  std::unordered_set<std::string> held_, down_, up_;
  int pointersDown_ = 0;
  uint64_t activity_ = 0;
};

}  // namespace cw
