#include "engine/platform/window.h"

#include <SDL2/SDL.h>

#if defined(__linux__)
#include <dlfcn.h>
#include <link.h>
#endif

#include <algorithm>
#include <cctype>
#include <map>

#include "engine/core/log.h"

namespace cw {
namespace {

std::string KeyName(SDL_Keycode sym) {
  std::string name = SDL_GetKeyName(sym);
  std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return std::tolower(c); });
  return name;
}

// SDL finger ids are large and arbitrary; pointers get small ones, 1 and up, while held.
int FingerSlot(SDL_FingerID finger, bool release) {
  static std::map<SDL_FingerID, int> slots;
  auto it = slots.find(finger);
  int id;
  if (it != slots.end()) {
    id = it->second;
  } else {
    id = 1;
    for (auto& [f, s] : slots) id = std::max(id, s + 1);
    slots[finger] = id;
  }
  if (release) slots.erase(finger);
  return id;
}

// Keeps every library loaded so far (the GL driver among them) for the life of the process: a
// later window does not load the driver again, and leak checkers do not see the memory a driver
// drops when it is unloaded.
void PinLoadedLibraries() {
#if defined(__linux__)
  dl_iterate_phdr(
      [](dl_phdr_info* info, size_t, void*) {
        if (info->dlpi_name && info->dlpi_name[0]) dlopen(info->dlpi_name, RTLD_NOW | RTLD_NOLOAD | RTLD_NODELETE);
        return 0;
      },
      nullptr);
#endif
}

}  // namespace

Window::Window(World& world, const WindowOptions& options) : world_(world), offscreen_(options.offscreen) {
  if (offscreen_) SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "offscreen", SDL_HINT_OVERRIDE);
  if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0)
    throw WindowError(std::string("cannot start SDL video: ") + SDL_GetError());

  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
  // The renderer draws into its own (multisampled) framebuffer, so the window's needs no depth.
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);

  const Screen& screen = world.screen();
  Uint32 flags = SDL_WINDOW_OPENGL;
  if (!offscreen_) flags |= SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
  window_ = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, screen.width,
                             screen.height, flags);
  if (!window_) {
    const std::string error = SDL_GetError();
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    throw WindowError("cannot open a window: " + error);
  }
  context_ = SDL_GL_CreateContext(window_);
  if (!context_) {
    const std::string error = SDL_GetError();
    SDL_DestroyWindow(window_);
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    throw WindowError("cannot create an OpenGL ES 3 context: " + error);
  }
  SDL_GL_MakeCurrent(window_, context_);
  PinLoadedLibraries();
  SDL_GL_SetSwapInterval(offscreen_ ? 0 : 1);
  if (!offscreen_) {
    float ddpi = 0;
    if (SDL_GetDisplayDPI(SDL_GetWindowDisplayIndex(window_), &ddpi, nullptr, nullptr) == 0 && ddpi > 0)
      world.screen().dpi = ddpi;
    UpdateScreenSize();
  }
}

Window::~Window() {
  SDL_GL_DeleteContext(context_);
  SDL_DestroyWindow(window_);
  SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

void Window::UpdateScreenSize() {
  if (offscreen_) return;  // the offscreen frame keeps the size the app asked for
  int w = 0, h = 0;
  SDL_GL_GetDrawableSize(window_, &w, &h);
  if (w > 0 && h > 0) {
    world_.screen().width = w;
    world_.screen().height = h;
  }
}

Vec2 Window::ToPixels(float x, float y) const {
  // Mouse positions come in window points; high-DPI drawables have more pixels than points.
  int ww = 1, wh = 1;
  SDL_GetWindowSize(window_, &ww, &wh);
  const Screen& s = world_.screen();
  return {x * s.width / std::max(ww, 1), y * s.height / std::max(wh, 1)};
}

void Window::SetFullscreen(bool on) {
  if (offscreen_ || on == fullscreen_) return;
  if (SDL_SetWindowFullscreen(window_, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0) {
    Warn(std::string("cannot switch fullscreen: ") + SDL_GetError());
    return;
  }
  fullscreen_ = on;
  UpdateScreenSize();
}

void Window::Present() {
  if (!offscreen_) SDL_GL_SwapWindow(window_);
}

void Window::PumpEvents() {
  const int64_t frame = world_.time().frameCount();
  if (frame == pumpedFrame_) return;
  pumpedFrame_ = frame;
  pointers_.clear();
  keys_.clear();
  const Screen& s = world_.screen();
  SDL_Event e;
  while (SDL_PollEvent(&e)) {
    switch (e.type) {
      case SDL_QUIT:
        world_.RequestQuit();
        break;
      case SDL_WINDOWEVENT:
        if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) UpdateScreenSize();
        break;
      case SDL_KEYDOWN:
      case SDL_KEYUP: {
        if (e.key.repeat) break;
        const bool down = e.type == SDL_KEYDOWN;
        const std::string key = KeyName(e.key.keysym.sym);
        if (key.empty()) break;
        keys_.push_back({key, down});
        world_.input().SetKey(key, down);
        if (key == "f11" && down) SetFullscreen(!fullscreen_);
        break;
      }
      case SDL_MOUSEBUTTONDOWN:
      case SDL_MOUSEBUTTONUP:
        // Touches also arrive as synthetic mouse events; the finger events below cover them.
        if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) break;
        pointers_.push_back({0, e.type == SDL_MOUSEBUTTONDOWN ? PointerEventRaw::Down : PointerEventRaw::Up,
                             ToPixels(static_cast<float>(e.button.x), static_cast<float>(e.button.y))});
        break;
      case SDL_MOUSEMOTION:
        if (e.motion.which == SDL_TOUCH_MOUSEID) break;
        pointers_.push_back(
            {0, PointerEventRaw::Move, ToPixels(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y))});
        break;
      case SDL_FINGERDOWN:
      case SDL_FINGERMOTION:
      case SDL_FINGERUP: {
        const auto kind = e.type == SDL_FINGERDOWN ? PointerEventRaw::Down
                          : e.type == SDL_FINGERUP ? PointerEventRaw::Up
                                                   : PointerEventRaw::Move;
        const int id = FingerSlot(e.tfinger.fingerId, kind == PointerEventRaw::Up);
        pointers_.push_back({id, kind, {e.tfinger.x * s.width, e.tfinger.y * s.height}});
        break;
      }
      default:
        break;
    }
  }
}

}  // namespace cw
