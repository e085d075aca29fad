#pragma once
// Shows the fairy the way to the next piece of magic: its object flies again and again from the
// fairy (`from`) to the first piece still there among `pieces`' children, and its particle system,
// emitting in world space, leaves a trail of sparkles along the way. With no piece left it stops.
//   {"type": "SparkleTrail", "from": "Fairy", "pieces": "MagicPieces"}, {"type": "ParticleSystem", ...}
#include "engine/core/registry.h"

namespace cw {

class SparkleTrail : public Component {
 public:
  Ref<Transform> from;
  Ref<GameObject> pieces;

  void Update() override;

  static void Describe(TypeBuilder<SparkleTrail>& t);

  static constexpr float kFlightTime = 1.3f;  // seconds from the fairy to the piece
  static constexpr float kHeadStart = 0.6f;   // the trail starts this far out from the fairy

 private:
  float phase_ = 0;  // 0 at the fairy, 1 at the piece
};

}  // namespace cw
