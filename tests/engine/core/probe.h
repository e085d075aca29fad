/*
 * Supplies the core tests with a component whose fields cover the kinds a scene file can set, and
 * with the options that point a World at the fixture content. Lifecycle calls and Tick go as text
 * into one shared list, while the frame callbacks only raise counters. RegisterProbe has to run
 * before a scene that names the type is loaded.
 */
#pragma once
// A component that records its lifecycle calls, for the core tests.
#include <string>
#include <vector>

#include "engine/core/prefab.h"
#include "engine/core/registry.h"
#include "engine/core/world.h"

namespace cw::test {

// One list serves the whole test program and outlives each Probe, so it can be read after a
// destroy; fixtures that use it clear it first.
inline std::vector<std::string>& Calls() {
  static std::vector<std::string> calls;
  return calls;
}

enum class Mood { Calm, Busy, Sleepy };

class Probe : public Component {
 public:
  std::string label = "p";
  int counter = 0;
  float speed = 1;
  bool flag = false;
  Vec3 offset{0};
  Color tint{1, 1, 1, 1};
  Ref<GameObject> other;
  Ref<Transform> anchor;
  Ref<Probe> peer;
  std::vector<Ref<GameObject>> items;
  std::vector<int> numbers;
  Prefab spawn;
  Mood mood = Mood::Calm;
  Vec3 awakePosition{0};  // world position when Awake ran

  void Awake() override {
    awakePosition = transform().position();
    Note("Awake");
  }
  void OnEnable() override { Note("OnEnable"); }
  void Start() override { Note("Start"); }
  void Update() override { ++updates; }
  void FixedUpdate() override { ++fixedUpdates; }
  void OnDisable() override { Note("OnDisable"); }
  void OnDestroy() override { Note("OnDestroy"); }
  void Tick() {
    ++counter;
    Note("Tick");
  }
  void Add(int n) { counter += n; }

  static void Describe(TypeBuilder<Probe>& t) {
    t.Field("label", &Probe::label);
    t.Field("counter", &Probe::counter);
    t.Field("speed", &Probe::speed);
    t.Field("flag", &Probe::flag);
    t.Field("offset", &Probe::offset);
    t.Field("tint", &Probe::tint);
    t.Field("other", &Probe::other);
    t.Field("anchor", &Probe::anchor);
    t.Field("peer", &Probe::peer);
    t.Field("items", &Probe::items);
    t.Field("numbers", &Probe::numbers);
    t.Field("spawn", &Probe::spawn);
    t.Field("mood", &Probe::mood);
    // A second name for counter, limited to 0 to 100, so the range check can be tested while the
    // plain name stays unlimited.
    t.Field("budget", &Probe::counter, 0, 100);
    t.Operation("Tick", &Probe::Tick);
    t.Operation("Add", &Probe::Add);
  }

  // Left out of Describe, like awakePosition, so these are not fields a scene can set.
  int updates = 0;
  int fixedUpdates = 0;

 private:
  void Note(const char* what) { Calls().push_back(label + "." + what); }
};

inline void RegisterProbe() {
  Registry::Add<Probe>("Probe");
}

inline WorldOptions FixtureOptions() {
  WorldOptions o;
  o.contentDir = CW_FIXTURES_DIR "/core";
  return o;
}

}  // namespace cw::test

// The names follow the order of the enum's values, so a new Mood needs its name at the same
// position.
CW_ENUM_NAMES(cw::test::Mood, "Calm", "Busy", "Sleepy");
