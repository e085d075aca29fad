/*
 * SDL's functions are looked up at run time and called through a table of pointers. Open builds
 * the table whole or not at all, Sdl runs it once and keeps the outcome, and SdlIfOpen only reads
 * the pointer Sdl leaves behind.
 */
#include "engine/platform/sdl_library.h"

#include <dlfcn.h>

#include <atomic>
#include <optional>
#include <string>

#include "engine/core/log.h"
#include "engine/platform/shared_library.h"

namespace cw {

namespace {

// The soname of SDL 2, as Debian's libsdl2-2.0-0 installs it.
constexpr const char* kSdlFile = "libSDL2-2.0.so.0";

std::atomic<const SdlLibrary*> opened{nullptr};

std::optional<SdlLibrary> Open(std::string& error) {
  void* handle = OpenSharedLibrary(kSdlFile, error);
  if (!handle) return std::nullopt;
  SdlLibrary lib;
// Only the first missing function is named, since later ones find `error` already filled.
#define CW_SDL_FIND(name)                                                       \
  lib.name = reinterpret_cast<decltype(lib.name)>(dlsym(handle, "SDL_" #name)); \
  if (!lib.name && error.empty()) error = std::string(kSdlFile) + " has no SDL_" #name;
  CW_SDL_FUNCTIONS(CW_SDL_FIND)
#undef CW_SDL_FIND
  if (!error.empty()) {
    error += ": SDL 2.0.6 or later is needed";
    dlclose(handle);
    return std::nullopt;
  }
  // The handle stays open on purpose: the table's pointers lead into the library.
  return lib;
}

}  // namespace

const SdlLibrary* Sdl() {
  // A failure is kept too, so later calls neither retry nor warn again.
  static const std::optional<SdlLibrary> lib = [] {
    std::string error;
    std::optional<SdlLibrary> found = Open(error);
    if (!found) Warn("SDL: " + error + "; no window, sound or input: install the package libsdl2-2.0-0");
    return found;
  }();
  if (lib) opened = &*lib;
  return lib ? &*lib : nullptr;
}

const SdlLibrary* SdlIfOpen() {
  return opened;
}

}  // namespace cw
