#pragma once
// A camera's view distance and fog for one part of a scene (a level much bigger than the others):
// while this object is active the camera takes these values, and it gets its own back after.
//   {"type": "CameraLook", "camera": "/FreeRegCam", "far": 1600, "fogStart": 350, "fogEnd": 1400}
#include "engine/core/component.h"
#include "engine/core/registry.h"

namespace cw {

class Camera;

class CameraLook : public Component {
 public:
  static void Describe(TypeBuilder<CameraLook>& t);

  Ref<Camera> camera;
  float farClip = 500;
  float fogStart = 60;
  float fogEnd = 260;

  void OnEnable() override;
  void OnDisable() override;

 private:
  struct Values {
    float farClip, fogStart, fogEnd;
  };
  static Values Read(const Camera& c);
  static void Write(Camera& c, Values v);
  Values saved_{};  // the camera's own values while it holds this look
  bool applied_ = false;
};

}  // namespace cw
