#pragma once
// The vehicle kit: a drivable car-like body on ray-cast wheels, for the toy wheel loader and the
// painting machine. It sits on an object with a dynamic Rigidbody (and its colliders); the wheels
// are child objects without colliders, which it turns (front wheels) and spins.
// It reads the input axes "Vertical" (+1 throttle, -1 brake and then reverse) and "Horizontal"
// (steering, +1 right) each physics step while canControl is set; otherwise it lets the body roll
// out under its drag and rolling resistance. With the pedals released the engine brakes it to rest
// within a few metres. A righting spring and spin damping keep it from tipping over.
//   {"type": "Vehicle", "frontWheels": ["/Loader/WheelFL", "/Loader/WheelFR"],
//    "rearWheels": ["/Loader/WheelRL", "/Loader/WheelRR"], "wheelRadius": 0.45, "maxSpeed": 8}
#include <memory>
#include <vector>

#include "engine/core/registry.h"

namespace cw {

class PhysicsWorld;

class Vehicle : public Component {
 public:
  Vehicle();
  ~Vehicle() override;  // out of line: the rig is private to the source

  std::vector<Ref<Transform>> frontWheels;  // steer and drive
  std::vector<Ref<Transform>> rearWheels;   // drive
  float wheelRadius = 0.45f;
  float suspensionLength = 0.3f;    // rest length of each wheel's spring, metres
  float motorForce = 6000;          // newtons at full throttle, shared by the wheels
  float brakeForce = 8000;          // newtons at full brake, shared by the wheels
  float engineBraking = 4000;       // newtons that slow it while no pedal is pressed
  float rollingResistance = 0.02f;  // share of its weight that always slows it while it rolls
  float maxSteerAngle = 30;         // degrees
  float maxSpeed = 8;               // metres per second forwards; half of it in reverse
  bool canControl = true;           // false: the controls are ignored

  // Signed speed along the body's forward axis, metres per second.
  float forwardSpeed() const { return forwardSpeed_; }
  // Current steering angle of the front wheels, degrees (+ is right).
  float steerAngle() const { return steer_; }

  // Takes part in the physics steps while enabled.
  void OnEnable() override;
  void OnDisable() override;

  static void Describe(TypeBuilder<Vehicle>& t);

 private:
  friend class PhysicsWorld;
  struct Rig;
  // Called by the physics world around each step.
  void BeforeStep(PhysicsWorld& physics, float dt);
  void AfterStep(float dt);
  void Detach();
  void Attach(PhysicsWorld& physics);
  void Drive(float dt);
  void KeepUpright(float dt);

  std::unique_ptr<Rig> rig_;
  float steer_ = 0;
  float forwardSpeed_ = 0;
};

}  // namespace cw
