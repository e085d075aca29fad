#include "engine/physics/vehicle.h"

#include <algorithm>

#include "physics_fixture.h"

namespace cw::test {
namespace {

// A toy wheel loader, 2 x 1.5 x 3.5 m, on a large flat ground; wheel centres at the object's origin.
class Driving : public PhysicsTest {
 protected:
  Driving() {
    Box("Ground", {0, -0.5f, 0}, {400, 1, 400});
    loader = world.CreateObject("Loader");
    loader->transform().SetPosition({0, 0.45f, 0});
    body = loader->AddComponent<Rigidbody>();
    body->mass = 500;
    auto* box = loader->AddComponent<BoxCollider>();
    box->size = Vec3(2, 1.5f, 3.5f);
    box->center = Vec3(0, 0.85f, 0);
    for (Vec3 at : {Vec3(-0.9f, 0, 1.2f), Vec3(0.9f, 0, 1.2f), Vec3(-0.9f, 0, -1.2f), Vec3(0.9f, 0, -1.2f)})
      world.CreateObject("Wheel", loader)->transform().SetLocalPosition(at);
    vehicle = loader->AddComponent<Vehicle>();
    vehicle->frontWheels = {&loader->children()[0]->transform(), &loader->children()[1]->transform()};
    vehicle->rearWheels = {&loader->children()[2]->transform(), &loader->children()[3]->transform()};
    Steps(50);  // settle on the springs
  }

  void Controls(float vertical, float horizontal) {
    world.input().SetAxis("Vertical", vertical);
    world.input().SetAxis("Horizontal", horizontal);
  }
  Vec3 Position() const { return loader->transform().position(); }
  float Upright() const { return loader->transform().up().y; }
  // Runs `n` steps and returns the least upright the loader was meanwhile.
  float StepsWatchingTilt(int n) {
    float least = 1;
    for (int i = 0; i < n; ++i) {
      Steps(1);
      least = std::min(least, Upright());
    }
    return least;
  }

  GameObject* loader = nullptr;
  Rigidbody* body = nullptr;
  Vehicle* vehicle = nullptr;
};

TEST_F(Driving, FullThrottleReachesAPoint20mAheadAndSteeringTurnsWithoutTipping) {
  EXPECT_GT(Upright(), 0.999f);
  EXPECT_NEAR(Position().y, 0.45f, 0.15f);  // resting on its springs
  Controls(1, 0);
  int steps = 0;
  float least = 1;
  while (Position().z < 20 && steps < 500) steps += 10, least = std::min(least, StepsWatchingTilt(10));
  EXPECT_LT(steps, 400) << "took " << steps * 0.02f << " s";
  EXPECT_NEAR(Position().x, 0, 0.3f);
  EXPECT_GT(least, 0.97f);
  EXPECT_LE(vehicle->forwardSpeed(), vehicle->maxSpeed + 0.5f);

  // Full right at full speed: it turns right and stays on its wheels.
  Controls(1, 1);
  const Vec3 before = Position();
  EXPECT_GT(StepsWatchingTilt(50), 0.9f);
  EXPECT_GT(Position().x, before.x + 2);
  EXPECT_GT(SignedAngle(loader->transform().eulerAngles().y), 30);
  // The front wheels show the steering, every wheel has rolled.
  const Transform& front = *vehicle->frontWheels[0];
  const Vec3 wheelAxle = glm::inverse(loader->transform().rotation()) * front.right();
  EXPECT_GT(vehicle->steerAngle(), 10);
  EXPECT_NEAR(glm::degrees(std::atan2(-wheelAxle.z, wheelAxle.x)), vehicle->steerAngle(), 1);
  EXPECT_LT(std::abs(vehicle->rearWheels[0]->up().y), 0.9999f);
  // Circling at full lock for long: still on its wheels.
  EXPECT_GT(StepsWatchingTilt(500), 0.9f);
}

TEST_F(Driving, BrakeStopsItThenReverses) {
  Controls(1, 0);
  Steps(150);
  Controls(-1, 0);
  int steps = 0;
  while (vehicle->forwardSpeed() > 0.1f && steps < 300) Steps(1), ++steps;
  EXPECT_LT(steps, 150);
  Steps(100);
  EXPECT_LT(vehicle->forwardSpeed(), -1);
}

TEST_F(Driving, ReleasedPedalsBringItToRestInAFewMetres) {
  Controls(1, 0);
  Steps(300);
  ASSERT_GT(vehicle->forwardSpeed(), 0.9f * vehicle->maxSpeed);
  const float from = Position().z;
  Controls(0, 0);
  int steps = 0;
  while (vehicle->forwardSpeed() > 0.01f && steps < 500) Steps(1), ++steps;
  EXPECT_LT(steps, 100) << "still rolling after " << steps * 0.02f << " s";
  EXPECT_LT(Position().z - from, 5) << "a child cannot stop short of a spot";
  EXPECT_GT(Position().z - from, 1.5f) << "it stops smoothly, not dead";
  // At rest it stays there: the engine braking never pushes it backwards.
  const Vec3 rest = Position();
  Steps(100);
  EXPECT_LT(glm::distance(Position(), rest), 0.02f);
}

TEST_F(Driving, Drag200BringsItToRestFromFullSpeedWithinAFewSteps) {
  Controls(1, 0);
  Steps(300);
  EXPECT_GT(vehicle->forwardSpeed(), 0.9f * vehicle->maxSpeed);
  // What the parking trigger does.
  body->drag = 200;
  vehicle->canControl = false;
  Steps(5);
  EXPECT_LT(glm::length(body->velocity()), 0.1f);
  EXPECT_GT(StepsWatchingTilt(50), 0.98f);
}

TEST_F(Driving, WithoutPlayerControlItIgnoresTheControlsAndRollsOut) {
  vehicle->canControl = false;
  Controls(1, 1);
  Steps(100);
  EXPECT_LT(glm::length(Position() - Vec3(0, Position().y, 0)), 0.05f);
  EXPECT_NEAR(vehicle->steerAngle(), 0, 1e-3f);

  // Moving, it is not braked by the brake control either: only its drag and rolling resistance
  // slow it.
  vehicle->canControl = true;
  Controls(1, 0);
  Steps(150);
  const float speed = vehicle->forwardSpeed();
  vehicle->canControl = false;
  Controls(-1, 0);
  Steps(50);
  EXPECT_GT(vehicle->forwardSpeed(), 0.9f * speed);
}

TEST_F(Driving, LandsTiltedAndRightsItselfGently) {
  loader->transform().SetPosition({0, 1.5f, 0});
  loader->transform().SetEulerAngles({0, 0, 35});  // dropped rolled over on one side
  body->SetAngularVelocity(Vec3(0));
  body->SetVelocity(Vec3(0));
  Steps(150);
  EXPECT_GT(Upright(), 0.99f);
  EXPECT_LT(glm::length(body->angularVelocity()), 0.2f);
}

}  // namespace
}  // namespace cw::test
