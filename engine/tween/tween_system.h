#pragma once
// The tween subsystem: every running tween of a world in one flat vector, advanced once a frame
// in the tween slot (after routines, before LateUpdate). Game code starts tweens through Tweens::
// (tweens.h) and holds Tween handles; this header is for those two and for tests.
#include <cstdint>
#include <deque>
#include <functional>
#include <unordered_map>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/world.h"
#include "engine/tween/tween.h"

namespace cw {

// What a tween drives.
enum class TweenKind : uint8_t {
  Move,           // world position
  LocalMove,      // local position
  LocalMoveAxis,  // one local position axis
  Rotate,         // world rotation
  LocalRotate,    // local rotation
  Scale,          // local scale
  ShakeRotation,  // local rotation shaken about its start
  Float,          // a value through a getter and setter
  Vec2,           // a 2D value through a getter and setter
};

// One tween's state. Only the fields that every update reads live here; callbacks are in TweenHooks.
struct TweenRecord {
  enum class Phase : uint8_t { Waiting, Running, Finishing };

  uint32_t serial = 0;  // 0: free slot
  TweenKind kind = TweenKind::LocalMove;
  Ease ease = Ease::OutQuad;
  LoopType loopType = LoopType::Restart;
  Phase phase = Phase::Waiting;
  uint8_t axis = 0;  // LocalMoveAxis: 0 x, 1 y, 2 z
  bool independent = false;
  bool snapping = false;
  bool updated = false;  // has had a tween update
  bool hasOnUpdate = false;
  int32_t loops = 1;   // plays in all; -1 forever
  int32_t played = 0;  // plays finished
  uint32_t bornPass = 0;
  int64_t bornUs = 0, bornUnscaledUs = 0;  // clock times at creation: the first update counts from there
  int64_t delayUs = 0;                     // on the game clock's microseconds, so that timing never drifts
  int64_t durationUs = 0;
  int64_t elapsedUs = 0;
  GameObject* target = nullptr;  // the object whose end ends the tween
  Vec3 from{0};                  // read at start; Float uses x, Vec2 x and y
  Vec3 to{0};                    // end value; ShakeRotation: strength in degrees per axis
  Quat fromRotation{1, 0, 0, 0};
  Vec3 turnAxis{0, 1, 0};  // Rotate, LocalRotate: the shortest turn from the start to the end
  float turnAngle = 0;     // radians
  uint32_t shakeSeed = 0;
  int32_t shakeSegments = 0;  // out-and-back moves of a shake, the last one returning to the start
  float shakeRandomness = 0;  // degrees of spread between successive shake directions
  int32_t shakeSegment = -1;  // the move whose end rotations are cached below
  Quat shakeFrom{1, 0, 0, 0};
  Quat shakeTo{1, 0, 0, 0};
};

// Callbacks of one tween, and the getter and setter of a Float or Vec2 tween.
struct TweenHooks {
  std::function<void()> onComplete;
  std::function<void()> onUpdate;
  std::function<float()> getFloat;
  std::function<void(float)> setFloat;
  std::function<Vec2()> getVec2;
  std::function<void(Vec2)> setVec2;
};

class TweenSystem final : public Subsystem {
 public:
  explicit TweenSystem(World& world);

  // The tween subsystem of `world`, installed on first use.
  static TweenSystem& Of(World& world);

  // Seconds to the clock's microseconds.
  static int64_t ToUs(float seconds);

  // Starts a tween from a filled-in record (kind, target, duration, end value); a zero-length tween
  // sets its end value now and completes on the next update.
  TweenId Add(const TweenRecord& record, TweenHooks hooks = {});
  // The record of a waiting or running tween, or nullptr.
  TweenRecord* Find(TweenId id);
  TweenHooks* FindHooks(TweenId id);
  // Delays a tween that has not been updated yet; undoes a zero-length tween's jump.
  void SetDelay(TweenId id, float seconds);
  // Ends a tween silently (no OnComplete).
  void Kill(TweenId id);
  // Ends every tween driving `target`; returns how many.
  int KillAll(const GameObject& target);
  // Tweens waiting or running.
  int activeCount() const { return active_; }

  void OnTweens() override;
  void OnSceneUnload() override;
  void OnObjectDestroyed(GameObject& object) override;

 private:
  void Advance(uint32_t slot, int64_t dtUs);
  void Start(uint32_t slot);
  void Apply(uint32_t slot, float eased);
  void Finish(uint32_t slot);
  void Free(uint32_t slot);
  void Recycle(uint32_t slot);

  World& world_;
  std::vector<TweenRecord> records_;
  std::deque<TweenHooks> hooks_;  // by slot; a deque so that a running callback's storage never moves
  std::vector<uint32_t> freeSlots_;
  std::vector<uint32_t> freedInPass_;  // recycled once the pass is over, so no running callback is overwritten
  std::unordered_map<const GameObject*, std::vector<uint32_t>> slotsOfTarget_;  // the live tweens of each target
  int64_t lastTimeUs_ = 0;  // game and unscaled clocks at the last pass
  int64_t lastUnscaledUs_ = 0;
  uint32_t pass_ = 0;
  uint32_t shakeCount_ = 0;
  int active_ = 0;
  bool inPass_ = false;
};

}  // namespace cw
