#pragma once
// The game window and its OpenGL ES 3 context (SDL2), or an offscreen one for headless
// screenshots. Its events come through the EventPump; it follows size changes and F11.
#include <stdexcept>
#include <string>

#include "engine/core/world.h"
#include "engine/platform/event_pump.h"

struct SDL_Window;

namespace cw {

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

  // Follows this frame's size changes and toggles fullscreen on F11.
  void OnInput() override;

  bool offscreen() const { return offscreen_; }
  bool fullscreen() const { return fullscreen_; }
  void SetFullscreen(bool on);
  // Shows the back buffer (no-op offscreen).
  void Present();
  // The GPU's name where the platform tells it better than GL_RENDERER does (a browser says only
  // "WebKit WebGL" there); empty elsewhere.
  std::string gpuName() const;

 private:
  void UpdateScreenSize();

  World& world_;
  EventPump& events_;
  SDL_Window* window_ = nullptr;
  void* context_ = nullptr;
  bool offscreen_ = false;
  bool fullscreen_ = false;
};

// The world's window, or nullptr (headless without rendering).
inline Window* FindWindow(World& world) {
  return world.Get<Window>();
}

}  // namespace cw
