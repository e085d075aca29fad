#pragma once
// A level's own framing for the shared follow camera: how far above the target it looks down from
// and how far back it stands, set when the level starts (the level chooses target and yaw itself).
//   {"type": "RigFraming", "rig": "/FreeRegCam", "pitch": 30, "distance": 40}
#include "engine/core/registry.h"

namespace cw {

class RigFraming : public Component {
 public:
  Ref<GameObject> rig;
  float pitch = 22;
  float distance = 14;

  void Start() override;

  static void Describe(TypeBuilder<RigFraming>& t);
};

}  // namespace cw
