#pragma once
// SDL's event queue, read once a frame: pointers and keys for the UI and cw::Input, the app's life
// events (background, foreground, focus) and game controllers, whose d-pad and left stick hold the arrow keys and whose
// buttons hold keys named "pad a", "pad b", "pad x", "pad y", "pad start", "pad back".
//
// Headless, only SDL's event part runs, and only once something has opened SDL (an offscreen
// window) or an event is pushed (a script's app events): a headless run that does neither never
// loads SDL.
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/world.h"

union SDL_Event;

namespace cw {

// A mouse button or finger going down, moving or going up, in pixels from the top-left.
// id 0 is the mouse; fingers count from 1.
struct PointerEventRaw {
  enum Kind { Down, Move, Up };
  int id;
  Kind kind;
  Vec2 px;
};

// A key going down or up, by lower-case name ("left", "a", "space", "escape", "ac back", "pad a").
struct KeyEventRaw {
  std::string key;
  bool down;
};

// What the operating system says about the app's life.
enum class AppEvent { WillEnterBackground, DidEnterForeground, FocusLost, FocusGained };

class EventPump : public Subsystem {
 public:
  // `controllers`: open game controllers as they are plugged in (a window build).
  EventPump(World& world, bool controllers);
  ~EventPump() override;
  EventPump(const EventPump&) = delete;
  EventPump& operator=(const EventPump&) = delete;

  // The world's pump, made when there is none yet.
  static EventPump& For(World& world);

  void OnInput() override { Pump(); }
  // Reads SDL's events into this frame's queues; at most once per frame, whoever asks first.
  void Pump();
  // Puts `e` on SDL's queue for the next Pump, as the system would (scripts, tests), starting SDL's
  // events first if need be. Empty, or why it could not.
  std::string Push(SDL_Event e);
  // Opens SDL and starts its events (and controllers), before anything else of SDL starts, so that
  // its settings hold (a window calls it first); false, and never tried again, when it cannot.
  bool Start();

  // This frame's events, in the order they happened.
  const std::vector<PointerEventRaw>& pointerEvents();
  const std::vector<KeyEventRaw>& keyEvents();
  const std::vector<AppEvent>& appEvents();
  // Whether `e` happened this frame.
  bool Happened(AppEvent e);
  // A window changed size this frame.
  bool resized();

 private:
  void Controller(int sdlType, int which, int control, int value);
  // Holds or lets go of arrow key `d` when the d-pad and the stick together change it.
  void Arrow(int d, bool before);
  int FingerSlot(int64_t finger, bool release);

  World& world_;
  bool controllers_ = false;
  bool started_ = false, failed_ = false;
  int64_t pumpedFrame_ = -1;
  std::vector<PointerEventRaw> pointers_;
  std::vector<KeyEventRaw> keys_;
  std::vector<AppEvent> app_;
  bool resized_ = false;
  // Left, right, up, down: held by the d-pad, by the left stick.
  bool dpad_[4] = {}, stick_[4] = {};
  std::map<int64_t, int> fingerSlots_;  // SDL finger id -> pointer id while held
};

}  // namespace cw
