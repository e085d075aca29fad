#pragma once
// A perspective camera looking along its object's forward axis. The main camera is the one on
// the object tagged "MainCamera" (else the first camera found).
//   {"type": "Camera", "fov": 50, "near": 0.3, "far": 500, "skyTop": "#5aa8f0",
//    "skyHorizon": "#cfe8ff", "skyBottom": "#e8f4ff", "fogStart": 60, "fogEnd": 260}
// "sky": false clears to "background" instead of the gradient; "fog": false turns fog off.
// Fog fades to the horizon colour, so far things melt into the sky.
#include "engine/core/component.h"
#include "engine/core/registry.h"

namespace cw {

class Camera : public Component {
 public:
  static void Describe(TypeBuilder<Camera>& t);

  float fov = 50;  // vertical field of view in degrees
  float nearClip = 0.3f;
  float farClip = 500;
  bool sky = true;
  Color background{0.55f, 0.75f, 0.95f, 1};
  Color skyTop{0.35f, 0.62f, 0.95f, 1};
  Color skyHorizon{0.82f, 0.91f, 1.0f, 1};
  Color skyBottom{0.9f, 0.95f, 1.0f, 1};
  bool fog = true;
  float fogStart = 60;
  float fogEnd = 260;

  // The main camera of `world`, or nullptr.
  static Camera* Main(const World& world);

  // World to camera space (left-handed, looking along +z).
  Mat4 ViewMatrix() const;
  // Camera space to GL clip space for a width / height ratio.
  Mat4 ProjectionMatrix(float aspect) const;
  // Pixels from the top-left of the screen (world().screen()); z is the distance in front.
  Vec3 WorldToScreenPoint(Vec3 world) const;
  // The ray from the camera through a screen pixel.
  void ScreenPointToRay(Vec2 pixel, Vec3& origin, Vec3& direction) const;

 private:
  Mat4 ViewProjection() const;
};

}  // namespace cw
