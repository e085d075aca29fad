/*
 * Waits for the game manager to report a level completed and not over, then runs its work once.
 * Update stops the spray and hands its SandParticles to a routine. That routine collects the parts
 * still lacking their paint and recolours them one at a time.
 */
#include "game/missions/finishing_coat.h"

#include "engine/core/world.h"
#include "engine/particles/particle_system.h"
#include "engine/render/mesh_renderer.h"
#include "game/flow/game_manager.h"
#include "game/missions/painting_machine.h"
#include "game/missions/sand_particles.h"

namespace cw {
namespace {

// The renderers of `root` and everything below it whose object's name has a paint other than the one it wears.
void Unpainted(GameObject& root, const SandParticles& spray, std::vector<Ref<MeshRenderer>>& out) {
  // Parts whose name has no paint are passed over, but their children are still searched.
  if (auto* renderer = root.GetComponent<MeshRenderer>())
    if (auto paint = spray.PaintOf(root.name()); paint && renderer->sharedMaterial() != paint) out.push_back(renderer);
  for (GameObject* child : root.children()) Unpainted(*child, spray, out);
}

}  // namespace

void FinishingCoat::Start() {
  gameManager_ = world().FindObjectOfType<GameManager>();
}

void FinishingCoat::Update() {
  if (finished_ || !gameManager_ || !gameManager_->isCompleted || gameManager_->isOver) return;
  // Set before the lookups, so a level without a machine or spray is tried once and not searched
  // every frame.
  finished_ = true;
  auto* machine = world().FindObjectOfType<PaintingMachine>();
  GameObject* sprayObject = machine ? machine->paintingParticles.get() : nullptr;
  if (!sprayObject) return;
  if (auto* particles = sprayObject->GetComponent<ParticleSystem>()) particles->Stop();
  StartRoutine(PaintTheRest(sprayObject->GetComponent<SandParticles>()));
}

Routine FinishingCoat::PaintTheRest(Ref<SandParticles> spray) {
  if (!spray || !castle) co_return;
  std::vector<Ref<MeshRenderer>> parts;
  Unpainted(*castle, *spray, parts);
  for (const Ref<MeshRenderer>& part : parts) {
    co_await Wait(kInterval);
    // Both are tested again because the scene can change during the waits.
    if (part && spray) part->SetMaterial(spray->PaintOf(part->gameObject().name()));
  }
}

void FinishingCoat::Describe(TypeBuilder<FinishingCoat>& t) {
  t.Field("castle", &FinishingCoat::castle);
}

}  // namespace cw
