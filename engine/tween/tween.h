#pragma once
// A handle to one running tween, with the chained settings game code gives it:
//
//   Tweens::LocalMoveY(panel, 297, 1).SetEase(Ease::OutBounce).SetIndependent().OnComplete([&] { ... });
//
// A handle is an id, not a pointer: once its tween has finished or was killed, every call on it
// does nothing. A handle finds its tween through the world of the tween's target.
#include <cstdint>
#include <functional>

#include "engine/core/ref.h"
#include "engine/tween/ease.h"

namespace cw {

struct TweenRecord;
class TweenSystem;

// How a looping tween plays each repeat: from the start again, or back and forth.
enum class LoopType : uint8_t { Restart, Yoyo };

// Identifies a tween slot and the tween that held it when the id was made.
struct TweenId {
  uint32_t slot = 0;
  uint32_t serial = 0;  // 0: no tween
};

class Tween {
 public:
  Tween() = default;
  Tween(TweenId id, ObjectId target) : id_(id), target_(target) {}

  // Waits `seconds` before starting; the start value is read when the wait is over.
  // Takes effect only before the tween's first update.
  Tween& SetDelay(float seconds);
  // The curve from start to end value; OutQuad unless set.
  Tween& SetEase(Ease ease);
  // Plays `count` times in all (-1: forever); OnComplete runs after the last play.
  Tween& SetLoops(int count, LoopType type = LoopType::Restart);
  // Runs on unscaled time, so it keeps going while the game is paused (time scale 0).
  Tween& SetIndependent(bool independent = true);
  // Rounds positions, scales and values to whole numbers on each update.
  Tween& SetSnapping(bool snapping = true);
  // Runs once the tween has reached its end (not when it is killed or its target destroyed).
  Tween& OnComplete(std::function<void()> fn);
  // Runs after each update of the tween's value.
  Tween& OnUpdate(std::function<void()> fn);

  // Still waiting or running.
  bool IsActive() const;
  TweenId id() const { return id_; }
  // The tweens of the target's world, or nullptr once the target is gone.
  TweenSystem* System() const;

 private:
  TweenRecord* Record() const;
  TweenId id_;
  ObjectId target_;
};

}  // namespace cw
