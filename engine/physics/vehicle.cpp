#include "engine/physics/vehicle.h"

#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <cmath>

#include "engine/core/world.h"
#include "engine/physics/bullet_glue.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody.h"

namespace cw {
namespace {

// Suspension springs per unit of body mass (Bullet scales them by it): about 8 cm of sag at rest.
constexpr float kSuspensionStiffness = 30;
constexpr float kSuspensionCompression = 4.4f;
constexpr float kSuspensionRelaxation = 6.6f;
constexpr float kFrictionSlip = 2.5f;
// Side grip acts this much higher than the wheel's contact: low values keep the body from rolling.
constexpr float kRollInfluence = 0.05f;
constexpr float kSteerRate = 90;           // degrees per second the wheels turn towards the target
constexpr float kReverseThreshold = 0.5f;  // below this speed, "brake" becomes reverse (m/s)
constexpr float kFreeTilt = 0.35f;         // radians of tilt left to the suspension
constexpr float kUprightStrength = 12;     // righting spin per radian of tilt beyond that, per second
constexpr float kTippingSpinDamping = 3;   // per second, for spin about horizontal axes

// Wheel rays hit solid 3D colliders other than the vehicle's own body.
struct GroundRay : btVehicleRaycaster {
  btDynamicsWorld* world = nullptr;
  const btCollisionObject* chassis = nullptr;

  struct Callback : btCollisionWorld::ClosestRayResultCallback {
    using ClosestRayResultCallback::ClosestRayResultCallback;
    const btCollisionObject* skip = nullptr;
    bool needsCollision(btBroadphaseProxy* proxy) const override {
      const auto* o = static_cast<const btCollisionObject*>(proxy->m_clientObject);
      return ClosestRayResultCallback::needsCollision(proxy) && o != skip && o->hasContactResponse();
    }
  };

  void* castRay(const btVector3& from, const btVector3& to, btVehicleRaycasterResult& result) override {
    Callback cb(from, to);
    cb.skip = chassis;
    cb.m_collisionFilterGroup = kGroupDynamic;
    cb.m_collisionFilterMask = kGroupDynamic | kGroupFixed;
    world->rayTest(from, to, cb);
    if (!cb.hasHit()) return nullptr;
    result.m_hitPointInWorld = cb.m_hitPointWorld;
    result.m_hitNormalInWorld = cb.m_hitNormalWorld.normalized();
    result.m_distFraction = cb.m_closestHitFraction;
    return const_cast<btCollisionObject*>(cb.m_collisionObject);
  }
};

}  // namespace

struct Vehicle::Rig {
  btRigidBody* chassis = nullptr;
  GroundRay ground;
  btRaycastVehicle::btVehicleTuning tuning;
  std::unique_ptr<btRaycastVehicle> vehicle;
  std::vector<Transform*> wheels;  // front ones first
  std::vector<Quat> restRotation;  // each wheel's rotation relative to the body at rest
  std::vector<float> spin;         // degrees rolled so far
  size_t frontCount = 0;
};

Vehicle::Vehicle() = default;
Vehicle::~Vehicle() = default;

void Vehicle::OnEnable() {
  if (auto* physics = world().Get<PhysicsWorld>()) physics->Add(*this);
}

void Vehicle::OnDisable() {
  if (auto* physics = world().Get<PhysicsWorld>()) physics->Remove(*this);
}

void Vehicle::Attach(PhysicsWorld& physics) {
  Rigidbody* rb = GetComponent<Rigidbody>();
  btRigidBody* body = rb ? physics.BodyOf(*rb) : nullptr;
  if (!body || body->isStaticOrKinematicObject() || (frontWheels.empty() && rearWheels.empty())) return;
  auto rig = std::make_unique<Rig>();
  rig->chassis = body;
  rig->ground.world = &physics.dynamics();
  rig->ground.chassis = body;
  rig->tuning.m_suspensionStiffness = kSuspensionStiffness;
  rig->tuning.m_suspensionCompression = kSuspensionCompression;
  rig->tuning.m_suspensionDamping = kSuspensionRelaxation;
  rig->tuning.m_frictionSlip = kFrictionSlip;
  rig->tuning.m_maxSuspensionTravelCm = suspensionLength * 100;
  rig->tuning.m_maxSuspensionForce = 10 * rb->mass * 9.81f;
  rig->vehicle = std::make_unique<btRaycastVehicle>(rig->tuning, body, &rig->ground);
  rig->vehicle->setCoordinateSystem(0, 1, 2);

  // Each wheel hangs from a point one spring length above where it sits now.
  const btTransform toBody = body->getWorldTransform().inverse();
  const Quat bodyRotation = ToQuat(body->getWorldTransform().getRotation());
  auto add = [&](Transform* wheel, bool front) {
    if (!wheel) return;
    const btVector3 at = toBody * ToBt(wheel->position()) + btVector3(0, suspensionLength, 0);
    btWheelInfo& info = rig->vehicle->addWheel(at, btVector3(0, -1, 0), btVector3(-1, 0, 0), suspensionLength,
                                               wheelRadius, rig->tuning, front);
    info.m_rollInfluence = kRollInfluence;
    rig->wheels.push_back(wheel);
    rig->restRotation.push_back(glm::inverse(bodyRotation) * wheel->rotation());
    rig->spin.push_back(0);
  };
  for (auto& w : frontWheels) add(w.get(), true);
  rig->frontCount = rig->wheels.size();
  for (auto& w : rearWheels) add(w.get(), false);
  if (rig->wheels.empty()) return;
  rig_ = std::move(rig);
}

void Vehicle::Detach() {
  rig_.reset();
}

void Vehicle::BeforeStep(PhysicsWorld& physics, float dt) {
  Rigidbody* rb = GetComponent<Rigidbody>();
  btRigidBody* body = rb ? physics.BodyOf(*rb) : nullptr;
  if (rig_ && rig_->chassis != body) Detach();
  if (!rig_) Attach(physics);
  if (!rig_) return;
  const btTransform& pose = rig_->chassis->getWorldTransform();
  forwardSpeed_ = rig_->chassis->getLinearVelocity().dot(pose.getBasis().getColumn(2));
  Drive(dt);
  // The wheels push before the step rather than after it (as a Bullet action would), so that
  // their push and gravity meet in the same step and the body's drag does not eat the push.
  rig_->vehicle->updateVehicle(dt);
  KeepUpright(dt);
}

void Vehicle::Drive(float dt) {
  Input& input = world().input();
  const float throttle = canControl ? std::clamp(input.GetAxis("Vertical"), -1.0f, 1.0f) : 0.0f;
  const float steerInput = canControl ? std::clamp(input.GetAxis("Horizontal"), -1.0f, 1.0f) : 0.0f;

  // Throttle against the motion brakes; once nearly stopped it drives that way, up to the top speed.
  float engine = 0, brake = 0;
  const float v = forwardSpeed_;
  if (throttle > 0) {
    if (v < -kReverseThreshold)
      brake = brakeForce * throttle;
    else if (v < maxSpeed)
      engine = motorForce * throttle;
  } else if (throttle < 0) {
    if (v > kReverseThreshold)
      brake = -brakeForce * throttle;
    else if (v > -0.5f * maxSpeed)
      engine = motorForce * throttle;
  }
  // Not driven: the rolling resistance, and the engine's braking as far as the pedal is let off.
  // (Bullet's brake holds the wheels without ever pushing them backwards, so it stops at rest.)
  if (engine == 0 && brake == 0) {
    const float weight = rig_->chassis->getMass() * 9.81f;
    brake = rollingResistance * weight + (canControl ? engineBraking * (1 - std::abs(throttle)) : 0.0f);
  }

  // Steering eases towards its target, and narrows with speed so that fast turns stay wide.
  const float speedShare = std::min(1.0f, std::abs(v) / std::max(maxSpeed, 0.1f));
  const float target = steerInput * maxSteerAngle * (1 - 0.4f * speedShare);
  const float step = kSteerRate * dt;
  steer_ += std::clamp(target - steer_, -step, step);

  btRaycastVehicle& car = *rig_->vehicle;
  const int n = car.getNumWheels();
  for (int i = 0; i < n; ++i) {
    car.applyEngineForce(engine / n, i);
    car.setBrake(brake * dt / n, i);  // Bullet takes the brake as an impulse per step
    car.setSteeringValue(static_cast<size_t>(i) < rig_->frontCount ? glm::radians(steer_) : 0.0f, i);
  }
}

void Vehicle::KeepUpright(float dt) {
  btRigidBody& body = *rig_->chassis;
  const btVector3 up = body.getWorldTransform().getBasis().getColumn(1);
  const btVector3 worldUp(0, 1, 0);
  btVector3 spin = body.getAngularVelocity();
  // Past a small tilt, turn back towards upright.
  const btVector3 axis = up.cross(worldUp);
  const float tilt = std::atan2(axis.length(), up.dot(worldUp));
  if (tilt > kFreeTilt) {
    const btVector3 dir = axis.length() > 1e-4f ? axis.normalized() : body.getWorldTransform().getBasis().getColumn(2);
    spin += dir * (kUprightStrength * (tilt - kFreeTilt) * dt);
  }
  // Damp tipping spin (about horizontal axes); turning about the vertical is left alone.
  const btVector3 tipping = spin - worldUp * spin.dot(worldUp);
  spin -= tipping * std::min(1.0f, kTippingSpinDamping * dt);
  body.setAngularVelocity(spin);
}

void Vehicle::AfterStep(float dt) {
  if (!rig_) return;
  btRaycastVehicle& car = *rig_->vehicle;
  const Quat bodyRotation = ToQuat(rig_->chassis->getWorldTransform().getRotation());
  const float rolled = glm::degrees(forwardSpeed_ * dt / std::max(wheelRadius, 0.01f));
  for (size_t i = 0; i < rig_->wheels.size(); ++i) {
    car.updateWheelTransform(static_cast<int>(i), false);
    Transform& wheel = *rig_->wheels[i];
    wheel.SetPosition(ToVec(car.getWheelTransformWS(static_cast<int>(i)).getOrigin()));
    rig_->spin[i] = Repeat(rig_->spin[i] + rolled, 360);
    const float steer = i < rig_->frontCount ? steer_ : 0.0f;
    wheel.SetRotation(bodyRotation * AngleAxis(steer, kUp) * AngleAxis(rig_->spin[i], kRight) * rig_->restRotation[i]);
  }
}

void Vehicle::Describe(TypeBuilder<Vehicle>& t) {
  t.Field("frontWheels", &Vehicle::frontWheels);
  t.Field("rearWheels", &Vehicle::rearWheels);
  t.Field("wheelRadius", &Vehicle::wheelRadius);
  t.Field("suspensionLength", &Vehicle::suspensionLength);
  t.Field("motorForce", &Vehicle::motorForce);
  t.Field("brakeForce", &Vehicle::brakeForce);
  t.Field("engineBraking", &Vehicle::engineBraking);
  t.Field("rollingResistance", &Vehicle::rollingResistance);
  t.Field("maxSteerAngle", &Vehicle::maxSteerAngle);
  t.Field("maxSpeed", &Vehicle::maxSpeed);
  t.Field("canControl", &Vehicle::canControl);
}

}  // namespace cw
