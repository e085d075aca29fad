// The event pump without a window: the app's life events, for the frame they arrive in only.
#include "engine/platform/event_pump.h"

#include <SDL2/SDL.h>
#include <gtest/gtest.h>

namespace cw {
namespace {

void Push(EventPump& pump, Uint32 type, Uint8 windowEvent = 0) {
  SDL_Event e{};
  e.type = type;
  e.window.event = windowEvent;
  ASSERT_EQ(pump.Push(e), "");
}

TEST(EventPump, ReportsTheAppsLifeEventsForOneFrame) {
  World world;
  EventPump& pump = EventPump::For(world);
  world.Step();
  Push(pump, SDL_APP_WILLENTERBACKGROUND);
  Push(pump, SDL_APP_DIDENTERBACKGROUND);  // not ours to act on
  Push(pump, SDL_WINDOWEVENT, SDL_WINDOWEVENT_FOCUS_LOST);
  world.Step();
  EXPECT_EQ(pump.appEvents(), (std::vector<AppEvent>{AppEvent::WillEnterBackground, AppEvent::FocusLost}));

  Push(pump, SDL_APP_DIDENTERFOREGROUND);
  Push(pump, SDL_WINDOWEVENT, SDL_WINDOWEVENT_FOCUS_GAINED);
  world.Step();
  EXPECT_TRUE(pump.Happened(AppEvent::DidEnterForeground));
  EXPECT_TRUE(pump.Happened(AppEvent::FocusGained));
  EXPECT_FALSE(pump.Happened(AppEvent::WillEnterBackground));
  world.Step();
  EXPECT_TRUE(pump.appEvents().empty());

  Push(pump, SDL_APP_TERMINATING);  // the system ends the app: a clean quit
  world.Step();
  EXPECT_TRUE(world.quitRequested());
}

}  // namespace
}  // namespace cw
