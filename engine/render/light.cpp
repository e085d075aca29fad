#include "engine/render/light.h"

#include "engine/core/transform.h"
#include "engine/core/world.h"

namespace cw {

void Light::Describe(TypeBuilder<Light>& t) {
  t.Field("color", &Light::color);
  t.Field("intensity", &Light::intensity);
  t.Field("shadows", &Light::shadows);
  t.Field("shadowDistance", &Light::shadowDistance);
  t.Field("skyAmbient", &Light::skyAmbient);
  t.Field("groundAmbient", &Light::groundAmbient);
  t.Field("ambient", &Light::ambient);
}

Vec3 Light::Direction() const {
  return glm::normalize(transform().forward());
}

// The renderer draws the tracked renderers and lights instead of walking the scene.
void Light::OnEnable() {
  world().Track(this);
}
void Light::OnDisable() {
  world().Untrack(this);
}

}  // namespace cw
