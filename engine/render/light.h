#pragma once
// The sun: a directional light shining along its object's forward axis, with a shadow map,
// and the hemisphere ambient light of the scene. With several, the one enabled last shines.
//   {"type": "Light", "color": "#fff2d8", "intensity": 1.1, "shadows": true,
//    "skyAmbient": "#b8d8ff", "groundAmbient": "#d8c8a8", "ambient": 0.55}
#include "engine/core/component.h"
#include "engine/core/registry.h"

namespace cw {

class Light : public Component {
 public:
  static void Describe(TypeBuilder<Light>& t);
  void OnEnable() override;
  void OnDisable() override;

  Color color{1.0f, 0.95f, 0.85f, 1};
  float intensity = 1;
  bool shadows = true;
  float shadowDistance = 40;                    // shadows are drawn within this radius of the camera's focus
  Color skyAmbient{0.72f, 0.84f, 1.0f, 1};      // ambient light from above
  Color groundAmbient{0.85f, 0.78f, 0.66f, 1};  // ambient light from below
  float ambient = 0.55f;                        // strength of the ambient light

  // World direction the light travels in.
  Vec3 Direction() const;
};

}  // namespace cw
