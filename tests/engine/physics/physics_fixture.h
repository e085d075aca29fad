#pragma once
// A world with physics stepping once per frame, and a component that records the contacts it hears.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/world.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/box_collider_2d.h"
#include "engine/physics/install.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/sphere_collider.h"

namespace cw::test {

// Writes each contact it hears as "enter Other", "exit Other", "hit Other", "hit2d Other", "particle Other".
using Strings = std::vector<std::string>;

class Recorder : public Component {
 public:
  std::vector<std::string> heard;
  void OnTriggerEnter(Collider& o) override { heard.push_back("enter " + o.gameObject().name()); }
  void OnTriggerExit(Collider& o) override { heard.push_back("exit " + o.gameObject().name()); }
  void OnCollisionEnter(Collider& o) override { heard.push_back("hit " + o.gameObject().name()); }
  void OnCollisionEnter2D(Collider2D& o) override { heard.push_back("hit2d " + o.gameObject().name()); }
  void OnParticleCollision(GameObject& o) override { heard.push_back("particle " + o.name()); }
};

class PhysicsTest : public ::testing::Test {
 protected:
  PhysicsTest() {
    RegisterPhysicsComponents();
    world.SetClock(std::make_unique<FixedClock>(0.02));  // one physics step per frame
    InstallPhysics(world, {});
  }

  // Runs `n` frames (= physics steps).
  void Steps(int n) {
    for (int i = 0; i < n; ++i) world.Step();
  }

  // An object at `position` with a box collider of `size` and a recorder.
  GameObject* Box(const std::string& name, Vec3 position, Vec3 size = Vec3(1), bool trigger = false) {
    GameObject* o = world.CreateObject(name);
    o->transform().SetPosition(position);
    auto* box = o->AddComponent<BoxCollider>();
    box->size = size;
    box->isTrigger = trigger;
    o->AddComponent<Recorder>();
    return o;
  }

  static std::vector<std::string>& Heard(GameObject* o) { return o->GetComponent<Recorder>()->heard; }

  World world;
};

}  // namespace cw::test
