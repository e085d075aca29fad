/*
 * Moves its object along the line from the fairy to the next piece, choosing that piece anew in
 * each Update, so the trail turns to another as soon as one is destroyed or hidden.
 */
#include "game/fairy/sparkle_trail.h"

#include "engine/core/object.h"
#include "engine/core/world.h"
#include "engine/particles/particle_system.h"

namespace cw {
namespace {

// The first piece still there (destroyed objects linger until the frame's end).
const GameObject* NextPiece(const GameObject& pieces) {
  for (const GameObject* piece : pieces.children())
    if (!piece->IsDestroyed() && piece->activeInHierarchy()) return piece;
  return nullptr;
}

}  // namespace

void SparkleTrail::Update() {
  const GameObject* next = pieces ? NextPiece(*pieces) : nullptr;
  auto* sparkles = GetComponent<ParticleSystem>();
  if (!next || !from) {
    if (sparkles) sparkles->Stop();
    return;
  }
  phase_ += world().time().deltaTime() / kFlightTime;
  if (phase_ >= 1) phase_ = 0;
  const Vec3 start = from->position(), end = next->transform().position();
  const float length = glm::distance(start, end);
  // The flight skips the head start: with length 4.6 and phase 0.5, along is 0.6 + 4 * 0.5 = 2.6.
  // A piece within 0.6 gets the object placed right on it, which also avoids dividing by a zero
  // length.
  const float along = kHeadStart + (length - kHeadStart) * phase_;
  transform().SetPosition(length > kHeadStart ? start + (end - start) * (along / length) : end);
}

void SparkleTrail::Describe(TypeBuilder<SparkleTrail>& t) {
  t.Field("from", &SparkleTrail::from);
  t.Field("pieces", &SparkleTrail::pieces);
}

}  // namespace cw
