// The event pump with a window on SDL's offscreen driver: SDL events become pointer and key events.
#include "engine/platform/window.h"

#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include "render_fixture.h"

namespace cw {
namespace {

// Sends one event and expects an empty string back, the pump's sign that it took the event. The
// ASSERT only leaves this helper, so after a refusal the test still runs on.
void Push(EventPump& pump, SDL_Event e) {
  ASSERT_EQ(pump.Push(e), "");
}

// Motion and button data are separate members of SDL's event union, so the fields have to be
// written through the one that matches the type.
SDL_Event Mouse(Uint32 type, int x, int y, Uint32 which = 0) {
  SDL_Event e{};
  e.type = type;
  if (type == SDL_MOUSEMOTION) {
    e.motion.which = which;
    e.motion.x = x, e.motion.y = y;
  } else {
    e.button.which = which;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.x = x, e.button.y = y;
  }
  return e;
}

SDL_Event Key(Uint32 type, SDL_Keycode sym) {
  SDL_Event e{};
  e.type = type;
  e.key.keysym.sym = sym;
  return e;
}

// SDL gives a finger's position as a fraction of the window, not in pixels.
SDL_Event Finger(Uint32 type, SDL_FingerID id, float x, float y) {
  SDL_Event e{};
  e.type = type;
  e.tfinger.fingerId = id;
  e.tfinger.x = x, e.tfinger.y = y;
  return e;
}

TEST(Window, TurnsSdlEventsIntoPointerAndKeyEventsOncePerFrame) {
  World world;
  test::SetUpRendering(world, true, 400, 200);
  Window* window = FindWindow(world);
  ASSERT_NE(window, nullptr);
  EventPump& events = EventPump::For(world);
  world.Step();  // drain start-up events

  Push(events, Mouse(SDL_MOUSEBUTTONDOWN, 10, 20));
  Push(events, Mouse(SDL_MOUSEMOTION, 30, 40));
  Push(events, Mouse(SDL_MOUSEBUTTONUP, 30, 40));
  Push(events, Mouse(SDL_MOUSEBUTTONDOWN, 1, 1, SDL_TOUCH_MOUSEID));  // a touch's mouse echo: dropped
  // In the 400 by 200 window this is pixel (0.5 * 400, 0.25 * 200) = (200, 50), which is checked
  // below.
  Push(events, Finger(SDL_FINGERDOWN, 9001, 0.5f, 0.25f));
  Push(events, Finger(SDL_FINGERUP, 9001, 0.5f, 0.25f));
  Push(events, Key(SDL_KEYDOWN, SDLK_LEFT));
  Push(events, Key(SDL_KEYDOWN, SDLK_SPACE));
  Push(events, Key(SDL_KEYUP, SDLK_SPACE));
  world.Step();

  using P = PointerEventRaw;
  const auto& pointers = events.pointerEvents();
  // Six pointer events went in and the touch's mouse echo is dropped, which leaves five.
  ASSERT_EQ(pointers.size(), 5u);
  EXPECT_EQ(pointers[0].kind, P::Down);
  EXPECT_EQ(pointers[0].id, 0);
  EXPECT_EQ(pointers[0].px, Vec2(10, 20));
  EXPECT_EQ(pointers[1].kind, P::Move);
  EXPECT_EQ(pointers[2].kind, P::Up);
  EXPECT_EQ(pointers[3].kind, P::Down);
  // SDL's finger id 9001 arrives as 1, apart from the mouse's 0, and the finger's up must carry
  // the same id as its down.
  EXPECT_EQ(pointers[3].id, 1);
  EXPECT_EQ(pointers[3].px, Vec2(200, 50));
  EXPECT_EQ(pointers[4].kind, P::Up);
  EXPECT_EQ(pointers[4].id, 1);

  const auto& keys = events.keyEvents();
  ASSERT_EQ(keys.size(), 3u);
  EXPECT_EQ(keys[0].key, "left");
  EXPECT_EQ(keys[1].key, "space");
  EXPECT_FALSE(keys[2].down);
  // Left was never released, so it is still held after the step. Space went down and up within the
  // same step, so it ends up released, though both of its events are in the queue.
  EXPECT_TRUE(world.input().GetKey("left"));
  EXPECT_FALSE(world.input().GetKey("space"));

  // The next frame starts with empty queues; a quit event asks the world to stop.
  SDL_Event quit{};
  quit.type = SDL_QUIT;
  Push(events, quit);
  world.Step();
  EXPECT_TRUE(events.pointerEvents().empty());
  EXPECT_TRUE(world.quitRequested());
}

}  // namespace
}  // namespace cw
