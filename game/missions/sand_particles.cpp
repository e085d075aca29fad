#include "game/missions/sand_particles.h"

#include <array>

#include "engine/core/world.h"
#include "engine/physics/box_collider.h"
#include "engine/render/mesh_renderer.h"
#include "game/core/names.h"
#include "game/missions/painting_machine.h"

namespace cw {
namespace {

// The paint of each named castle part, in the order of kPaintedPartNames.
constexpr std::array<int, kPaintedPartNames.size()> kPaintOfPart = {0, 1, 2, 3, 4, 5, 6, 7, 9};

}  // namespace

int SandParticles::PaintFor(std::string_view partName) {
  for (size_t i = 0; i < kPaintedPartNames.size(); ++i)
    if (kPaintedPartNames[i] == partName) return kPaintOfPart[i];
  return -1;
}

std::shared_ptr<Material> SandParticles::PaintOf(std::string_view partName) const {
  const int paint = PaintFor(partName);
  return paint >= 0 && paint < static_cast<int>(mats.size()) ? mats[paint] : nullptr;
}

void SandParticles::OnParticleCollision(GameObject& other) {
  // Out of the physics at once and gone at the frame's end: a part is hit, and counted, once.
  if (auto* box = other.GetComponent<BoxCollider>()) {
    box->SetEnabled(false);
    world().Destroy(box);
  }
  if (std::shared_ptr<Material> paint = PaintOf(other.name()))
    if (auto* renderer = other.GetComponent<MeshRenderer>()) renderer->SetMaterial(std::move(paint));
  if (auto* machine = world().FindObjectOfType<PaintingMachine>()) machine->ProgressBar();
}

void SandParticles::Describe(TypeBuilder<SandParticles>& t) {
  t.Field("mats", &SandParticles::mats);
}

}  // namespace cw
