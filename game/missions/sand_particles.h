#pragma once
// The painting machine's spray: a part its particles hit loses its box collider (so it counts
// once), takes its paint if it is one of the castle's named parts, and is counted on the bar.
#include <memory>
#include <vector>

#include "engine/core/registry.h"
#include "engine/render/material.h"

namespace cw {

class SandParticles : public Component {
 public:
  // The paints; entries 0..7 and 9 are given to the named castle parts (8 is not used).
  std::vector<std::shared_ptr<Material>> mats;

  void OnParticleCollision(GameObject& other) override;

  // The entry of mats a castle part of that name is painted with, or -1.
  static int PaintFor(std::string_view partName);
  // The paint a castle part of that name is given; null for a part that is not painted.
  std::shared_ptr<Material> PaintOf(std::string_view partName) const;

  static void Describe(TypeBuilder<SandParticles>& t);
};

}  // namespace cw
