#include "engine/platform/window.h"

#if defined(__linux__)
#include <dlfcn.h>
#include <link.h>
#endif
#ifdef __EMSCRIPTEN__
#include <emscripten/emscripten.h>
#endif

#include <cstdlib>

#include "engine/core/log.h"
#include "engine/platform/sdl_library.h"

namespace cw {
namespace {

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

#ifdef __EMSCRIPTEN__
// The page's safe area (env(safe-area-inset-*), notches and rounded corners) in CSS pixels:
// left, top, right, bottom, written into `out`.
EM_JS(void, PageSafeArea, (float* out), {
  let probe = document.getElementById("safe-area-probe");
  if (!probe) {
    probe = document.createElement("div");
    probe.id = "safe-area-probe";
    probe.style.cssText = "position:fixed;visibility:hidden;pointer-events:none;padding:env(safe-area-inset-top) " +
                          "env(safe-area-inset-right) env(safe-area-inset-bottom) env(safe-area-inset-left)";
    document.body.appendChild(probe);
  }
  const style = getComputedStyle(probe);
  const sides = [ style.paddingLeft, style.paddingTop, style.paddingRight, style.paddingBottom ];
  for (let i = 0; i < 4; ++i) HEAPF32[(out >> 2) + i] = parseFloat(sides[i]) || 0;
});

// The browser's own name of the GPU behind its WebGL (ANGLE's, SwiftShader's...), where it gives it.
EM_JS(char*, WebGlRenderer, (), {
  const gl = GLctx;
  const info = gl && gl.getExtension("WEBGL_debug_renderer_info");
  return stringToNewUTF8(info ? String(gl.getParameter(info.UNMASKED_RENDERER_WEBGL)) : "");
});
#endif

}  // namespace

Window::Window(World& world, const WindowOptions& options)
    : world_(world), events_(EventPump::For(world)), offscreen_(options.offscreen) {
  if (!events_.Start()) throw WindowError("SDL could not be started (see the warning above)");
  if (offscreen_) Sdl()->SetHintWithPriority(SDL_HINT_VIDEODRIVER, "offscreen", SDL_HINT_OVERRIDE);
  if (Sdl()->InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0)
    throw WindowError(std::string("cannot start SDL video: ") + Sdl()->GetError());

  Sdl()->GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
  Sdl()->GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  Sdl()->GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
  // Without multisampling the renderer draws straight into the window's framebuffer, depth and all.
  Sdl()->GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
  Sdl()->GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);

  const Screen& screen = world.screen();
  Uint32 flags = SDL_WINDOW_OPENGL;
  if (!offscreen_) flags |= SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
  window_ = Sdl()->CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, screen.width,
                                screen.height, flags);
  if (!window_) {
    const std::string error = Sdl()->GetError();
    Sdl()->QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    throw WindowError("cannot open a window: " + error);
  }
  context_ = Sdl()->GL_CreateContext(window_);
  if (!context_) {
    const std::string error = Sdl()->GetError();
    Sdl()->DestroyWindow(window_);
    Sdl()->QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    throw WindowError("cannot create an OpenGL ES 3 context: " + error);
  }
  Sdl()->GL_MakeCurrent(window_, context_);
  PinLoadedLibraries();
  Sdl()->GL_SetSwapInterval(offscreen_ ? 0 : 1);
  if (!offscreen_) {
    float ddpi = 0;
    if (Sdl()->GetDisplayDPI(Sdl()->GetWindowDisplayIndex(window_), &ddpi, nullptr, nullptr) == 0 && ddpi > 0)
      world.screen().dpi = ddpi;
    UpdateScreenSize();
  }
}

Window::~Window() {
  Sdl()->GL_DeleteContext(context_);
  Sdl()->DestroyWindow(window_);
  Sdl()->QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

void Window::UpdateScreenSize() {
  if (offscreen_) return;  // the offscreen frame keeps the size the app asked for
  int w = 0, h = 0;
  Sdl()->GL_GetDrawableSize(window_, &w, &h);
  if (w > 0 && h > 0) {
    world_.screen().width = w;
    world_.screen().height = h;
  }
#ifdef __EMSCRIPTEN__
  // A CSS pixel is a phone's density-independent pixel; the canvas is drawn at device pixels.
  const float ratio = static_cast<float>(emscripten_get_device_pixel_ratio());
  world_.screen().dpi = 160 * ratio;
  float inset[4] = {};
  PageSafeArea(inset);
  world_.screen().safeArea = Vec4(inset[0], inset[1], inset[2], inset[3]) * ratio;
#endif
}

void Window::SetFullscreen(bool on) {
  if (offscreen_ || on == fullscreen_) return;
  if (Sdl()->SetWindowFullscreen(window_, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0) {
    Warn(std::string("cannot switch fullscreen: ") + Sdl()->GetError());
    return;
  }
  fullscreen_ = on;
  UpdateScreenSize();
}

void Window::Present() {
  if (!offscreen_) Sdl()->GL_SwapWindow(window_);
}

std::string Window::gpuName() const {
#ifdef __EMSCRIPTEN__
  char* name = WebGlRenderer();
  std::string gpu = name;
  std::free(name);
  return gpu;
#else
  return {};
#endif
}

void Window::OnInput() {
  if (events_.resized()) UpdateScreenSize();
  for (const KeyEventRaw& k : events_.keyEvents())
    if (k.key == "f11" && k.down) SetFullscreen(!fullscreen_);
}

}  // namespace cw
