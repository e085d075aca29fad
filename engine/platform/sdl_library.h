#pragma once
// SDL, opened the first time a window, sound, game controllers or input events are wanted, so that a
// headless run without them never loads it nor the display, sound and desktop libraries behind it.
// In the browser SDL is part of the program and always there.
//
//   if (const SdlLibrary* sdl = Sdl()) sdl->InitSubSystem(SDL_INIT_AUDIO);
#include <SDL.h>

// Every SDL function the engine calls, each X(name) for SDL_name.
// clang-format off
#define CW_SDL_FUNCTIONS(X) \
  X(GetError) X(InitSubSystem) X(QuitSubSystem) X(WasInit) X(SetHint) \
  X(SetHintWithPriority) X(PollEvent) X(PushEvent) X(GetKeyName) X(GetWindowFromID) \
  X(GetWindowSize) X(NumJoysticks) X(JoystickGetDeviceInstanceID) X(GameControllerFromInstanceID) \
  X(GameControllerOpen) X(GameControllerClose) X(OpenAudioDevice) X(PauseAudioDevice) \
  X(CloseAudioDevice) X(EnableScreenSaver) X(DisableScreenSaver) X(CreateWindow) X(DestroyWindow) \
  X(SetWindowFullscreen) X(GetWindowDisplayIndex) X(GetDisplayDPI) X(GL_SetAttribute) \
  X(GL_CreateContext) X(GL_DeleteContext) X(GL_MakeCurrent) X(GL_GetCurrentContext) \
  X(GL_SetSwapInterval) X(GL_SwapWindow) X(GL_GetDrawableSize)
// clang-format on

namespace cw {

struct SdlLibrary {
#define CW_SDL_MEMBER(name) decltype(&::SDL_##name) name;
  CW_SDL_FUNCTIONS(CW_SDL_MEMBER)
#undef CW_SDL_MEMBER
};

// SDL, opened on the first call; nullptr when it cannot be (the reason is warned once).
const SdlLibrary* Sdl();
// SDL when a call to Sdl() has opened it, else nullptr: opens nothing.
const SdlLibrary* SdlIfOpen();

}  // namespace cw
