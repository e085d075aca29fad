#pragma once
// The script's finger: taps, presses, releases and drags injected into the UI's pointer events,
// the same way a real touch arrives, one pointer event per frame. A command is aimed at once and
// its pointer events are sent one a frame (SendNext), so that a browser can run the frames between.
#include <deque>
#include <optional>
#include <string>

#include "app/game_loop.h"
#include "engine/core/math.h"

namespace cw {
class UiSystem;
enum class PointerPhase;
}  // namespace cw

namespace cw::app {

// Why a script command could not be carried out; empty when it was.
using Failure = std::optional<std::string>;

// Where a finger must go to touch `o` (a UI element, or a scene object seen by the main camera), in
// screen pixels; with `touchable`, also checks that a touch there reaches it.
Failure Aim(World& world, GameObject& o, bool touchable, Vec2& px);

class Finger {
 public:
  explicit Finger(GameLoop& loop) : loop_(loop) {}

  // Down and up on the object (two frames). Fails when a player could not touch it: hidden, not
  // interactable, covered, off screen. Each of these plans the events that SendNext sends.
  Failure Tap(GameObject& target);
  // Down on the object; the finger stays down.
  Failure Press(GameObject& target);
  // Up over the object (or where the finger is, when the object is no longer on screen).
  Failure Release(GameObject& target);
  // Down on `from`, a few moves to `to` (a UI element or a scene object seen by the main camera),
  // then up there.
  Failure Drag(GameObject& from, GameObject& to);

  // Sends the next planned pointer event, for the coming frame to handle; false when none is left.
  bool SendNext();
  bool busy() const { return !planned_.empty(); }

 private:
  struct Touch {
    PointerPhase phase;
    Vec2 px;
  };
  UiSystem* Ui() const;
  // Plans one pointer event.
  void Send(PointerPhase phase, Vec2 px);

  GameLoop& loop_;
  std::deque<Touch> planned_;
  bool down_ = false;
  Vec2 position_{0};
};

}  // namespace cw::app
