#pragma once
// The game window and its OpenGL ES 3 context (SDL2), or an offscreen one for headless
// screenshots. As a subsystem it reads SDL's events once per frame: pointer and key events go
// into per-frame queues that the UI reads, keys also into cw::Input.
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/world.h"

struct SDL_Window;

namespace cw {

// A mouse button or finger going down, moving or going up, in pixels from the top-left.
// id 0 is the mouse; fingers count from 1.
struct PointerEventRaw {
  enum Kind { Down, Move, Up };
  int id;
  Kind kind;
  Vec2 px;
};

// A key going down or up, by lower-case name ("left", "a", "space", "escape", "f11").
struct KeyEventRaw {
  std::string key;
  bool down;
};

// The window could not be opened (no display, no GL ES 3).
class WindowError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

struct WindowOptions {
  std::string title = "Castlewright";
  bool offscreen = false;  // SDL's offscreen driver (Mesa EGL): no display needed
};

class Window : public Subsystem {
 public:
  // Opens a window the size of world.screen(); throws WindowError when that is impossible.
  Window(World& world, const WindowOptions& options);
  ~Window() override;
  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;

  void OnInput() override { PumpEvents(); }
  // Reads SDL's events into this frame's queues; at most once per frame, whoever asks first.
  void PumpEvents();
  // This frame's events, in the order they happened.
  const std::vector<PointerEventRaw>& pointerEvents() {
    PumpEvents();
    return pointers_;
  }
  const std::vector<KeyEventRaw>& keyEvents() {
    PumpEvents();
    return keys_;
  }

  bool offscreen() const { return offscreen_; }
  bool fullscreen() const { return fullscreen_; }
  void SetFullscreen(bool on);
  // Shows the back buffer (no-op offscreen).
  void Present();

 private:
  void UpdateScreenSize();
  Vec2 ToPixels(float x, float y) const;

  World& world_;
  SDL_Window* window_ = nullptr;
  void* context_ = nullptr;
  bool offscreen_ = false;
  bool fullscreen_ = false;
  int64_t pumpedFrame_ = -1;
  std::vector<PointerEventRaw> pointers_;
  std::vector<KeyEventRaw> keys_;
};

// The world's window, or nullptr (headless without rendering).
inline Window* FindWindow(World& world) {
  return world.Get<Window>();
}

}  // namespace cw
