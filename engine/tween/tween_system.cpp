#include "engine/tween/tween_system.h"

#include <algorithm>
#include <cmath>

#include "engine/core/object.h"

namespace cw {
namespace {

// Serials are unique across worlds, so a handle from an old world never matches a new tween.
uint32_t gNextSerial = 0;

uint32_t NextSerial() {
  // Skips 0 when the counter wraps, since 0 marks a free slot.
  if (++gNextSerial == 0) ++gNextSerial;
  return gNextSerial;
}

// Mixes the bits so that neighbouring seeds give unrelated values. Each step is reversible, so
// different inputs never collide.
uint32_t Hash(uint32_t x) {
  x ^= x >> 16;
  x *= 0x7feb352dU;
  x ^= x >> 15;
  x *= 0x846ca68bU;
  x ^= x >> 16;
  return x;
}

// A direction in the unit ball's surface, fixed by `seed`.
Vec3 UnitFromSeed(uint32_t seed) {
  // Maps the full 32-bit range onto -1 to 1.
  auto component = [](uint32_t h) { return static_cast<float>(h) / 2147483648.0f - 1; };
  Vec3 v{component(Hash(seed)), component(Hash(seed ^ 0x9e3779b9U)), component(Hash(seed ^ 0x85ebca6bU))};
  const float len = glm::length(v);
  return len > 1e-4f ? v / len : Vec3(0, 1, 0);
}

// The shake's offset (Euler degrees) at the end of move k: alternating sides of a base direction,
// spread by the randomness, fading linearly to the last move, which returns to zero.
Vec3 ShakePoint(const TweenRecord& r, int k) {
  const int n = r.shakeSegments;
  // Zero at both ends makes the shake leave from the start rotation and return to it. It also
  // keeps n - 1 below from being 0.
  if (k <= 0 || k >= n) return Vec3(0);
  const Vec3 base = UnitFromSeed(r.shakeSeed);
  // A randomness of 0 keeps the base direction; 90 adds a random direction of equal length.
  Vec3 dir = base + UnitFromSeed(Hash(r.shakeSeed + static_cast<uint32_t>(k))) * (r.shakeRandomness / 90.0f);
  const float len = glm::length(dir);
  dir = len > 1e-4f ? dir / len : base;
  if (k % 2 == 0) dir = -dir;
  // With n = 5, moves 1 to 4 get 1, 0.75, 0.5 and 0.25 of the strength.
  const float fade = 1 - static_cast<float>(k - 1) / static_cast<float>(n - 1);
  return r.to * dir * fade;
}

// The shake's rotation offset at `progress`, blended between the ends of the current move.
Quat ShakeOffset(TweenRecord& r, float progress) {
  const float x = std::clamp(progress, 0.0f, 1.0f) * static_cast<float>(r.shakeSegments);
  // With 5 moves, progress 0.5 gives x = 2.5: halfway through move 2. At progress 1 the min keeps
  // k at 4, so f is 1 and the result is the last move's end.
  const int k = std::min(static_cast<int>(x), r.shakeSegments - 1);
  if (k != r.shakeSegment) {
    r.shakeSegment = k;
    r.shakeFrom = Euler(ShakePoint(r, k));
    r.shakeTo = Euler(ShakePoint(r, k + 1));
  }
  const float f = x - static_cast<float>(k);
  return glm::normalize(r.shakeFrom * (1 - f) + r.shakeTo * f);
}

// Sets the turn from the start rotation to the Euler angles `to`, the shortest way.
void SetTurn(TweenRecord& r) {
  Quat d = glm::inverse(r.fromRotation) * Euler(r.to);
  // d and -d are the same rotation, but a negative w describes the long way round. A 270 degree
  // turn becomes 90 degrees about the opposite axis.
  if (d.w < 0) d = -d;
  const Vec3 v(d.x, d.y, d.z);
  const float s = glm::length(v);
  r.turnAngle = 2 * std::atan2(s, d.w);
  r.turnAxis = s > 1e-7f ? v / s : Vec3(0, 1, 0);
}

// The start rotation turned by the eased part `e` of the turn (a slerp with its constants kept).
Quat Turned(const TweenRecord& r, float e) {
  // An e outside 0 to 1 turns past the ends, which lets the Back and Elastic curves overshoot.
  const float half = e * r.turnAngle / 2;
  return r.fromRotation * Quat(std::cos(half), r.turnAxis * std::sin(half));
}

float Snap(const TweenRecord& r, float v) {
  return r.snapping ? std::round(v) : v;
}
Vec3 Snap(const TweenRecord& r, Vec3 v) {
  return r.snapping ? glm::round(v) : v;
}

}  // namespace

// Starting from the present clocks keeps the first pass from counting time before the system
// existed.
TweenSystem::TweenSystem(World& world)
    : world_(world), lastTimeUs_(world.time().timeUs()), lastUnscaledUs_(world.time().unscaledTimeUs()) {}

int64_t TweenSystem::ToUs(float seconds) {
  if (!(seconds > 0)) return 0;  // negative and NaN too
  // The cap of 1e9 seconds, which also catches infinity, keeps the result well within 64 bits.
  // 0.25 s becomes 250000.
  return std::llround(std::min(static_cast<double>(seconds), 1e9) * 1e6);
}

TweenSystem& TweenSystem::Of(World& world) {
  if (auto* s = world.Get<TweenSystem>()) return *s;
  return world.AddSubsystem<TweenSystem>(world);
}

// Takes the caller's settings from the record but resets all the running state, so a filled-in
// record can be passed repeatedly. The last freed slot is reused first.
TweenId TweenSystem::Add(const TweenRecord& record, TweenHooks hooks) {
  uint32_t slot;
  if (!freeSlots_.empty()) {
    slot = freeSlots_.back();
    freeSlots_.pop_back();
    records_[slot] = record;
    hooks_[slot] = std::move(hooks);
  } else {
    slot = static_cast<uint32_t>(records_.size());
    records_.push_back(record);
    hooks_.push_back(std::move(hooks));
  }
  TweenRecord& r = records_[slot];
  r.serial = NextSerial();
  // Keeps a tween made by a callback from being advanced in the same pass, even if it landed in a
  // slot still ahead.
  r.bornPass = pass_;
  r.bornUs = world_.time().timeUs();
  r.bornUnscaledUs = world_.time().unscaledTimeUs();
  r.phase = TweenRecord::Phase::Waiting;
  r.updated = false;
  r.hasOnUpdate = static_cast<bool>(hooks_[slot].onUpdate);
  r.played = 0;
  r.elapsedUs = 0;
  r.durationUs = std::max<int64_t>(0, r.durationUs);
  // The seed depends only on how many shakes this system has made, so the same sequence of shakes
  // repeats exactly.
  if (r.kind == TweenKind::ShakeRotation) r.shakeSeed = Hash(++shakeCount_);
  slotsOfTarget_[r.target].push_back(slot);
  ++active_;
  const TweenId id{slot, r.serial};
  if (r.durationUs == 0 && r.delayUs <= 0) Start(slot);
  return id;
}

// The pointer holds only until the next Add, which may grow records_ and move every record.
TweenRecord* TweenSystem::Find(TweenId id) {
  if (id.serial == 0 || id.slot >= records_.size()) return nullptr;
  TweenRecord& r = records_[id.slot];
  return r.serial == id.serial ? &r : nullptr;
}

TweenHooks* TweenSystem::FindHooks(TweenId id) {
  return Find(id) ? &hooks_[id.slot] : nullptr;
}

void TweenSystem::SetDelay(TweenId id, float seconds) {
  TweenRecord* r = Find(id);
  if (!r || r->updated || seconds <= 0) return;
  // Going back to Waiting makes Start run again after the delay and read a fresh start value.
  if (r->phase == TweenRecord::Phase::Finishing) {
    // A zero-length tween jumped to its end when it was made: put the start value back.
    Apply(id.slot, 0);
    // Apply may have run a setter that added tweens and moved the records.
    r = &records_[id.slot];
  }
  r->phase = TweenRecord::Phase::Waiting;
  r->delayUs = ToUs(seconds);
}

void TweenSystem::Kill(TweenId id) {
  if (Find(id)) Free(id.slot);
}

int TweenSystem::KillAll(const GameObject& target) {
  auto it = slotsOfTarget_.find(&target);
  if (it == slotsOfTarget_.end()) return 0;
  std::vector<uint32_t> slots = it->second;  // a copy: Free takes each out of the list
  std::sort(slots.begin(), slots.end());     // freed in slot order, so slots are reused as before
  for (uint32_t slot : slots) Free(slot);
  return static_cast<int>(slots.size());
}

void TweenSystem::OnTweens() {
  ++pass_;
  const int64_t now = world_.time().timeUs(), nowUnscaled = world_.time().unscaledTimeUs();
  const int64_t last = lastTimeUs_, lastUnscaled = lastUnscaledUs_;
  lastTimeUs_ = now;
  lastUnscaledUs_ = nowUnscaled;
  inPass_ = true;
  // Slots appended during the pass lie beyond count and wait for the next one.
  const auto count = static_cast<uint32_t>(records_.size());
  for (uint32_t slot = 0; slot < count; ++slot) {
    const TweenRecord& r = records_[slot];
    if (!r.serial || r.bornPass == pass_) continue;
    // A tween started during this frame (at a clock time after the last pass) runs from its start.
    const int64_t dt =
        r.independent ? nowUnscaled - std::max(lastUnscaled, r.bornUnscaledUs) : now - std::max(last, r.bornUs);
    // With the last pass at 100 ms, a birth at 110 ms and now at 116 ms, dt is 6 ms. A stopped
    // clock gives 0, so a paused tween runs no callbacks and does not complete.
    if (dt > 0) Advance(slot, dt);
  }
  inPass_ = false;
  for (uint32_t slot : freedInPass_) Recycle(slot);
  freedInPass_.clear();
}

void TweenSystem::OnSceneUnload() {
  for (uint32_t slot = 0; slot < records_.size(); ++slot)
    if (records_[slot].serial && !records_[slot].target->persistent()) Free(slot);
}

void TweenSystem::OnObjectDestroyed(GameObject& object) {
  KillAll(object);
}

// Spends dt on the remaining delay first and the rest on plays, then applies the value, calls
// onUpdate and finishes, in that order.
void TweenSystem::Advance(uint32_t slot, int64_t dt) {
  TweenRecord* r = &records_[slot];
  r->updated = true;
  if (r->phase == TweenRecord::Phase::Finishing) {
    Finish(slot);
    return;
  }
  if (r->phase == TweenRecord::Phase::Waiting) {
    r->delayUs -= dt;
    if (r->delayUs > 0) return;
    // A 10 ms delay and a 16 ms step leave 6 ms to play, so no time is lost at the start.
    dt = -r->delayUs;  // the part of this frame after the delay ran out
    r->delayUs = 0;
    Start(slot);
    r = &records_[slot];
    if (r->phase != TweenRecord::Phase::Running) return;  // zero-length: completes on the next update
  }

  r->elapsedUs += dt;
  bool done = false;
  // Ends because Start sends zero-length tweens to Finishing, so the duration here is above 0. A
  // 100 ms tween at 250 ms has finished 2 plays and is 50 ms into the third; with loops = 2 it
  // stops at the second instead.
  while (r->elapsedUs >= r->durationUs) {
    ++r->played;
    if (r->loops >= 0 && r->played >= r->loops) {
      done = true;
      break;
    }
    r->elapsedUs -= r->durationUs;
  }
  // Index of the play being shown. A Yoyo tween with 2 loops ends on play 1, which runs backwards,
  // so it finishes at its start value.
  const int play = done ? r->played - 1 : r->played;
  const float u = done ? 1 : static_cast<float>(static_cast<double>(r->elapsedUs) / static_cast<double>(r->durationUs));
  const bool backwards = r->loopType == LoopType::Yoyo && play % 2 == 1;
  // Copied before game code runs: a setter or onUpdate may kill this tween, and the later steps
  // must then be skipped.
  const uint32_t serial = r->serial;
  const bool hasOnUpdate = r->hasOnUpdate;

  Apply(slot, EaseValue(r->ease, backwards ? 1 - u : u));
  if (hasOnUpdate && records_[slot].serial == serial) hooks_[slot].onUpdate();
  if (done && records_[slot].serial == serial) Finish(slot);
}

void TweenSystem::Start(uint32_t slot) {
  TweenRecord& r = records_[slot];
  Transform& t = r.target->transform();
  switch (r.kind) {
    case TweenKind::Move:
      r.from = t.position();
      break;
    case TweenKind::LocalMove:
      r.from = t.localPosition();
      break;
    case TweenKind::LocalMoveAxis:
      // The axis value is kept in x whichever axis it is; Apply reads it back from there.
      r.from.x = t.localPosition()[r.axis];
      break;
    case TweenKind::Rotate:
      r.fromRotation = t.rotation();
      SetTurn(r);
      break;
    case TweenKind::LocalRotate:
      r.fromRotation = t.localRotation();
      SetTurn(r);
      break;
    case TweenKind::ShakeRotation:
      r.fromRotation = t.localRotation();
      break;
    case TweenKind::Scale:
      r.from = t.localScale();
      break;
    // Getters are game code: take the value before touching the record, which they may move.
    case TweenKind::Float: {
      const float v = hooks_[slot].getFloat ? hooks_[slot].getFloat() : 0;
      records_[slot].from.x = v;
      break;
    }
    case TweenKind::Vec2: {
      const Vec2 v = hooks_[slot].getVec2 ? hooks_[slot].getVec2() : Vec2(0);
      records_[slot].from = Vec3(v, 0);
      break;
    }
  }
  // Fetched again because a getter may have moved the records.
  TweenRecord& s = records_[slot];
  s.phase = TweenRecord::Phase::Running;
  if (s.durationUs == 0) {
    Apply(slot, 1);
    records_[slot].phase = TweenRecord::Phase::Finishing;
  }
}

void TweenSystem::Apply(uint32_t slot, float e) {
  TweenRecord& r = records_[slot];
  Transform& t = r.target->transform();
  switch (r.kind) {
    case TweenKind::Move:
      t.SetPosition(Snap(r, glm::mix(r.from, r.to, e)));
      break;
    case TweenKind::LocalMove:
      t.SetLocalPosition(Snap(r, glm::mix(r.from, r.to, e)));
      break;
    case TweenKind::LocalMoveAxis: {
      // The other two axes are read afresh, so tweens on them keep their progress.
      Vec3 p = t.localPosition();
      p[r.axis] = Snap(r, r.from.x + (r.to.x - r.from.x) * e);
      t.SetLocalPosition(p);
      break;
    }
    case TweenKind::Rotate:
      t.SetRotation(Turned(r, e));
      break;
    case TweenKind::LocalRotate:
      t.SetLocalRotation(Turned(r, e));
      break;
    case TweenKind::ShakeRotation:
      // Multiplying on the right shakes about the axes of the start rotation.
      t.SetLocalRotation(r.fromRotation * ShakeOffset(r, e));
      break;
    case TweenKind::Scale:
      t.SetLocalScale(Snap(r, glm::mix(r.from, r.to, e)));
      break;
    case TweenKind::Float:
      if (hooks_[slot].setFloat) hooks_[slot].setFloat(Snap(r, r.from.x + (r.to.x - r.from.x) * e));
      break;
    case TweenKind::Vec2:
      if (hooks_[slot].setVec2) hooks_[slot].setVec2(Vec2(Snap(r, glm::mix(r.from, r.to, e))));
      break;
  }
}

void TweenSystem::Finish(uint32_t slot) {
  // Taken out before Free, so the callback sees the tween already ended and may start another on
  // the same target.
  std::function<void()> done = std::move(hooks_[slot].onComplete);
  Free(slot);
  if (done) done();
}

void TweenSystem::Free(uint32_t slot) {
  TweenRecord& r = records_[slot];
  auto it = slotsOfTarget_.find(r.target);
  if (it != slotsOfTarget_.end()) {
    std::erase(it->second, slot);
    if (it->second.empty()) slotsOfTarget_.erase(it);
  }
  // Handles go stale at once, while the hooks stay until Recycle because one of them may be
  // running.
  r.serial = 0;
  r.target = nullptr;
  --active_;
  if (inPass_)
    freedInPass_.push_back(slot);
  else
    Recycle(slot);
}

void TweenSystem::Recycle(uint32_t slot) {
  hooks_[slot] = {};
  freeSlots_.push_back(slot);
}

}  // namespace cw
