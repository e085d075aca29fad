/*
 * Scales the mesh's alpha each frame by the camera's horizontal distance, after the other updates
 * have moved things.
 */
#include "game/missions/fade_near_camera.h"

#include <algorithm>

#include "engine/core/object.h"
#include "engine/render/camera.h"
#include "engine/render/mesh_renderer.h"

namespace cw {

void FadeNearCamera::Start() {
  if (const MeshRenderer* r = gameObject().GetComponent<MeshRenderer>()) alpha_ = r->color.a;
}

void FadeNearCamera::LateUpdate() {
  MeshRenderer* r = gameObject().GetComponent<MeshRenderer>();
  const Camera* cam = Camera::Main(world());
  if (!r || !cam) return;
  // Height is left out, so a camera far above the column still counts as inside it.
  const Vec3 off = cam->transform().position() - transform().position();
  const float across = glm::length(Vec2(off.x, off.z));
  const float radius = 0.5f * r->size.x * transform().lossyScale().x;
  const float t = std::clamp((across - radius) / margin, 0.0f, 1.0f);
  // Smoothstep between the two shares: with radius 50 and margin 250, a camera 175 away gives t =
  // 0.5 and 0.6 of the starting alpha.
  r->color.a = alpha_ * (kInsideShare + (1 - kInsideShare) * t * t * (3 - 2 * t));
}

void FadeNearCamera::Describe(TypeBuilder<FadeNearCamera>& t) {
  t.Field("margin", &FadeNearCamera::margin);
}

}  // namespace cw
