/*
 * Sets the texture offset from total game time rather than adding to it each frame, so at 3 s it
 * is 1.5 at any frame rate.
 */
#include "game/missions/move_offset.h"

#include "engine/core/world.h"
#include "engine/render/mesh_renderer.h"

namespace cw {

void MoveOffset::Start() {
  renderer_ = GetComponent<MeshRenderer>();
}

void MoveOffset::Update() {
  if (!renderer_) return;
  const float t = static_cast<float>(world().time().time()) * kRate;
  renderer_->material().textureOffset = left ? Vec2(0, t) : Vec2(t, 0);
}

void MoveOffset::Describe(TypeBuilder<MoveOffset>& t) {
  t.Field("left", &MoveOffset::left);
}

}  // namespace cw
