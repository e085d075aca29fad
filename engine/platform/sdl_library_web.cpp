// SDL in the browser: part of the program, so the table holds its functions themselves.
#include "engine/platform/sdl_library.h"

namespace cw {

const SdlLibrary* Sdl() {
#define CW_SDL_ADDRESS(name) &::SDL_##name,
  static const SdlLibrary lib{CW_SDL_FUNCTIONS(CW_SDL_ADDRESS)};
#undef CW_SDL_ADDRESS
  return &lib;
}

const SdlLibrary* SdlIfOpen() {
  return Sdl();
}

}  // namespace cw
