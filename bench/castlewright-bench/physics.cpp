// Trigger physics: rows of 25 static trigger boxes, each row crossed by 5 kinematic boxes that
// their transforms move along +x, one physics step per frame. 100 movers cross 20 rows (500
// triggers); more movers cross more rows, so the density stays the same.
#include <array>
#include <bit>
#include <cmath>
#include <cstdint>
#include <memory>
#include <ostream>
#include <string_view>

#include "bench/castlewright-bench/figures.h"
#include "bench/castlewright-bench/workloads.h"
#include "engine/core/registry.h"
#include "engine/core/time.h"
#include "engine/core/world.h"
#include "engine/engine.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/rigidbody.h"

namespace cw::bench {
namespace {

constexpr int kColumns = 25, kMoversPerRow = 5;
constexpr double kSpacing = 4;
constexpr double kStartX = -8, kTrackLength = 112, kStepAdvance = 0.2;
constexpr double kOverlapDistance = 1.5;  // trigger half extent 1 + mover half extent 0.5

struct ContactTally {
  long long enters = 0;
  long long exits = 0;
};

// Counts the enters and exits of its trigger.
class TriggerCounter : public Component {
 public:
  explicit TriggerCounter(ContactTally& tally) : tally_(tally) {}
  void OnTriggerEnter(Collider&) override { ++tally_.enters; }
  void OnTriggerExit(Collider&) override { ++tally_.exits; }

 private:
  ContactTally& tally_;
};

// Mover i of `rows` rows' x before physics step k (k = 0 is the placement at setup): 10 units a
// second along +x, wrapping from 104 back to -8, where no trigger is.
double MoverX(int i, int rows, int k) {
  const int row = i % rows, wave = i / rows;
  const double x0 = kStartX + 22.4 * wave + row;
  return kStartX + std::fmod(x0 + kStepAdvance * k - kStartX, kTrackLength);
}

// Sets its object to its place on the track before each physics step.
class TrackMover : public Component {
 public:
  TrackMover(int index, int rows) : index_(index), rows_(rows) {}
  void FixedUpdate() override {
    Vec3 p = transform().localPosition();
    p.x = static_cast<float>(MoverX(index_, rows_, ++step_));
    transform().SetLocalPosition(p);
  }

 private:
  int index_, rows_;
  int step_ = 0;
};

GameObject* CreateBox(World& world, Vec3 position, Vec3 size, bool trigger) {
  GameObject* o = world.CreateObject(trigger ? "Trigger" : "Mover");
  o->SetActive(false);  // fields are set before the physics sees the components
  o->transform().SetLocalPosition(position);
  auto* box = o->AddComponent<BoxCollider>();
  box->size = size;
  box->isTrigger = trigger;
  return o;
}

// The enters and exits the overlap rule gives for `steps` steps when changes are reported late
// (one step after they happen) or not, and when the overlaps at setup are seen or ignored.
ContactTally Expected(int movers, int steps, bool late, bool setupSeen) {
  ContactTally t;
  const int rows = movers / kMoversPerRow;
  for (int i = 0; i < movers; ++i) {
    auto overlaps = [&](int k) {  // one bit per trigger column of the mover's row
      uint32_t bits = 0;
      for (int c = 0; c < kColumns; ++c)
        if (std::abs(MoverX(i, rows, k) - kSpacing * c) < kOverlapDistance) bits |= 1u << c;
      return bits;
    };
    uint32_t prev = setupSeen ? 0 : overlaps(0);
    for (int k = 1; k <= steps - (late ? 1 : 0); ++k) {
      const uint32_t now = overlaps(k);
      t.enters += std::popcount(now & ~prev);
      t.exits += std::popcount(prev & ~now);
      prev = now;
    }
  }
  return t;
}

// Names the convention the engine's counts follow, or "unknown".
std::string_view Convention(const ContactTally& got, int movers, int steps) {
  struct Case {
    bool late, setupSeen;
    std::string_view name;
  };
  static constexpr std::array<Case, 4> kCases{{{false, true, "same_step,setup_overlaps_seen"},
                                               {false, false, "same_step,setup_overlaps_ignored"},
                                               {true, true, "one_step_late,setup_overlaps_seen"},
                                               {true, false, "one_step_late,setup_overlaps_ignored"}}};
  for (const Case& c : kCases) {
    const ContactTally e = Expected(movers, steps, c.late, c.setupSeen);
    if (e.enters == got.enters && e.exits == got.exits) return c.name;
  }
  return "unknown";
}

}  // namespace

int RunPhysics(int movers, int steps, int hz, std::ostream& out) {
  const int rows = movers / kMoversPerRow;
  Figure(out, "workload", "physics");
  Figure(out, "movers", static_cast<long long>(movers));
  Figure(out, "triggers", static_cast<long long>(rows * kColumns));
  Figure(out, "steps", static_cast<long long>(steps));
  Figure(out, "hz", static_cast<long long>(hz));

  const Span setup;
  Registry::Add<TriggerCounter>("TriggerCounter");
  Registry::Add<TrackMover>("TrackMover");
  World world;
  world.SetClock(std::make_unique<FixedClock>(1.0 / hz));
  world.time().SetFixedDeltaTime(1.0f / hz);  // one physics step per frame
  InstallEngine(world, EngineOptions{});

  ContactTally tally;
  for (int r = 0; r < rows; ++r)
    for (int c = 0; c < kColumns; ++c) {
      GameObject* o = CreateBox(world, Vec3(kSpacing * c, 0, kSpacing * r), Vec3(2), true);
      o->AddComponent<TriggerCounter>(tally);
      o->SetActive(true);
    }
  for (int i = 0; i < movers; ++i) {
    const Vec3 at(static_cast<float>(MoverX(i, rows, 0)), 0, static_cast<float>(kSpacing * (i % rows)));
    GameObject* o = CreateBox(world, at, Vec3(1), false);
    o->AddComponent<Rigidbody>()->isKinematic = true;
    o->AddComponent<TrackMover>(i, rows);
    o->SetActive(true);
  }
  const double setupMs = setup.wallMs();

  const Span loop;
  for (int k = 1; k <= steps; ++k) world.Step();
  const double loopMs = loop.wallMs();
  const double loopCpuMs = loop.cpuMs();

  Figure(out, "enters", tally.enters);
  Figure(out, "exits", tally.exits);
  Figure(out, "contact_convention", Convention(tally, movers, steps));
  Figure(out, "per_step_ms", loopMs / steps, 6);
  Figure(out, "per_step_cpu_ms", loopCpuMs / steps, 6);
  Figure(out, "setup_ms", setupMs);
  return 0;
}

}  // namespace cw::bench
