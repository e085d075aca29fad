// The event pump without a window: the app's life events, for the frame they arrive in only.
#include "engine/platform/event_pump.h"

#include <SDL2/SDL.h>
#include <gtest/gtest.h>

namespace cw {
namespace {

void Push(Uint32 type, Uint8 windowEvent = 0) {
  SDL_Event e{};
  e.type = type;
  e.window.event = windowEvent;
  ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError();
}

TEST(EventPump, ReportsTheAppsLifeEventsForOneFrame) {
  World world;
  EventPump& pump = EventPump::For(world);
  world.Step();
  Push(SDL_APP_WILLENTERBACKGROUND);
  Push(SDL_APP_DIDENTERBACKGROUND);  // not ours to act on
  Push(SDL_WINDOWEVENT, SDL_WINDOWEVENT_FOCUS_LOST);
  world.Step();
  EXPECT_EQ(pump.appEvents(), (std::vector<AppEvent>{AppEvent::WillEnterBackground, AppEvent::FocusLost}));

  Push(SDL_APP_DIDENTERFOREGROUND);
  Push(SDL_WINDOWEVENT, SDL_WINDOWEVENT_FOCUS_GAINED);
  world.Step();
  EXPECT_TRUE(pump.Happened(AppEvent::DidEnterForeground));
  EXPECT_TRUE(pump.Happened(AppEvent::FocusGained));
  EXPECT_FALSE(pump.Happened(AppEvent::WillEnterBackground));
  world.Step();
  EXPECT_TRUE(pump.appEvents().empty());

  Push(SDL_APP_TERMINATING);  // the system ends the app: a clean quit
  world.Step();
  EXPECT_TRUE(world.quitRequested());
}

}  // namespace
}  // namespace cw
