/*
 * Supplies what the renderer draws for each object: a mesh shared through the world, a model
 * matrix, and a material shared until material() copies it.
 */
#include "engine/render/mesh_renderer.h"

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/transform.h"
#include "engine/core/world.h"

namespace cw {

void MeshRenderer::Describe(TypeBuilder<MeshRenderer>& t) {
  t.Field("mesh", &MeshRenderer::mesh);
  t.Field("size", &MeshRenderer::size);
  t.Field("segments", &MeshRenderer::segments);
  t.Field("material", &MeshRenderer::material_);
  t.Field("color", &MeshRenderer::color);
  t.Field("castShadows", &MeshRenderer::castShadows);
}

Material& MeshRenderer::material() {
  if (!ownsMaterial_) {
    // The copy still points at the same texture, but its new address puts this renderer in a batch
    // of its own.
    material_ = std::make_shared<Material>(*material_);
    ownsMaterial_ = true;
  }
  return *material_;
}

void MeshRenderer::SetMaterial(std::shared_ptr<Material> m) {
  material_ = m ? std::move(m) : DefaultMaterial();
  ownsMaterial_ = false;
}

const Mesh& MeshRenderer::GetMesh() const {
  // Only capsules use the aspect: size (1, 2, 1) gives 2. Zero width falls back to 1, avoiding a
  // division by zero.
  return SharedMesh(world(), mesh, segments, size.x > 0 ? size.y / size.x : 1);
}

Mat4 MeshRenderer::ModelMatrix() const {
  Vec3 scale = size;
  // A plane's vertices all have y = 0, so size.y could only enlarge its bounding sphere or, at 0,
  // make the matrix singular.
  if (mesh == MeshKind::Plane) scale.y = 1;
  return glm::scale(transform().localToWorldMatrix(), scale);
}

// The renderer draws the tracked renderers and lights instead of walking the scene.
void MeshRenderer::OnEnable() {
  world().Track(this);
}
void MeshRenderer::OnDisable() {
  world().Untrack(this);
}

}  // namespace cw
