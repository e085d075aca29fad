// Physics costs: trigger volumes crossed by transform-moved bodies (the crane hook, balloon and
// fairy case at scale), a driving vehicle, and ray casts into a busy scene.
#include <benchmark/benchmark.h>

#include "engine/core/world.h"
#include "engine/engine.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/raycast.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/vehicle.h"

namespace cw {
namespace {

constexpr int kColumns = 25, kRows = 20, kMovers = 100;
constexpr float kSpacing = 4;

// Counts every trigger enter and exit it hears.
class ContactCounter : public Component {
 public:
  explicit ContactCounter(long long& count) : count_(count) {}
  void OnTriggerEnter(Collider&) override { ++count_; }
  void OnTriggerExit(Collider&) override { ++count_; }

 private:
  long long& count_;
};

// Moves its object 0.2 m along +x before each physics step, wrapping round the grid.
class Mover : public Component {
 public:
  void FixedUpdate() override {
    Vec3 p = transform().localPosition();
    p.x = p.x > 104 ? -8 : p.x + 0.2f;
    transform().SetLocalPosition(p);
  }
};

GameObject* BoxObject(World& world, Vec3 position, Vec3 size, bool trigger) {
  GameObject* o = world.CreateObject(trigger ? "Trigger" : "Mover");
  o->transform().SetLocalPosition(position);
  auto* box = o->AddComponent<BoxCollider>();
  box->size = size;
  box->isTrigger = trigger;
  return o;
}

// A world stepping physics once per frame at 50 steps per second.
void SetUpWorld(World& world) {
  RegisterPhysicsComponents();
  world.SetClock(std::make_unique<FixedClock>(0.02));
  InstallPhysics(world, {});
}

// 500 static trigger boxes in a grid, crossed by 100 kinematic boxes moved by their transforms.
void TriggerGridCrossedByMovers(benchmark::State& state) {
  World world;
  SetUpWorld(world);
  long long contacts = 0;
  for (int r = 0; r < kRows; ++r)
    for (int c = 0; c < kColumns; ++c)
      BoxObject(world, {kSpacing * c, 0, kSpacing * r}, Vec3(2), true)->AddComponent<ContactCounter>(contacts);
  for (int i = 0; i < kMovers; ++i) {
    GameObject* o =
        BoxObject(world, {-8 + 22.4f * (i / kRows) + (i % kRows), 0, kSpacing * (i % kRows)}, Vec3(1), false);
    if (state.range(0)) o->AddComponent<Rigidbody>()->isKinematic = true;
    o->AddComponent<Mover>();
  }
  world.Step();
  contacts = 0;
  for (auto _ : state) world.Step();
  state.counters["contacts_per_s"] = benchmark::Counter(static_cast<double>(contacts), benchmark::Counter::kIsRate);
  state.counters["contacts_per_step"] = static_cast<double>(contacts) / static_cast<double>(state.iterations());
}
BENCHMARK(TriggerGridCrossedByMovers)->ArgName("kinematic")->Arg(1)->Arg(0)->Unit(benchmark::kMicrosecond);

// A wheel loader driving in circles on flat ground.
void DrivingVehicle(benchmark::State& state) {
  World world;
  SetUpWorld(world);
  BoxObject(world, {0, -0.5f, 0}, {400, 1, 400}, false);
  GameObject* loader = BoxObject(world, {0, 0.45f, 0}, {2, 1.5f, 3.5f}, false);
  loader->GetComponent<BoxCollider>()->center = {0, 0.85f, 0};
  loader->AddComponent<Rigidbody>()->mass = 500;
  auto* vehicle = loader->AddComponent<Vehicle>();
  for (Vec3 at : {Vec3(-0.9f, 0, 1.2f), Vec3(0.9f, 0, 1.2f), Vec3(-0.9f, 0, -1.2f), Vec3(0.9f, 0, -1.2f)}) {
    GameObject* wheel = world.CreateObject("Wheel", loader);
    wheel->transform().SetLocalPosition(at);
    (at.z > 0 ? vehicle->frontWheels : vehicle->rearWheels).push_back(&wheel->transform());
  }
  world.input().SetAxis("Vertical", 1);
  world.input().SetAxis("Horizontal", 0.5f);
  for (auto _ : state) world.Step();
}
BENCHMARK(DrivingVehicle)->Unit(benchmark::kMicrosecond);

// Ray casts across the trigger grid with solid boxes in it (the camera's wall-clip guard).
void RaycastsThroughAGrid(benchmark::State& state) {
  World world;
  SetUpWorld(world);
  for (int r = 0; r < kRows; ++r)
    for (int c = 0; c < kColumns; ++c) BoxObject(world, {kSpacing * c, 0, kSpacing * r}, Vec3(2), (r + c) % 2 == 0);
  world.Step();
  int i = 0;
  for (auto _ : state) {
    const float z = kSpacing * static_cast<float>(i++ % kRows);
    benchmark::DoNotOptimize(Raycast(world, {-10, 0, z}, {1, 0, 0}, 200));
  }
}
BENCHMARK(RaycastsThroughAGrid);

}  // namespace
}  // namespace cw

BENCHMARK_MAIN();
