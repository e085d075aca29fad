/*
 * Loads scenes and prefabs through World and checks what stands in it afterwards: objects by path,
 * Probe fields, references, or the text of loadError(). The Scenes fixture reads prepared files,
 * while HostileScenes first writes its own to a temporary folder. LoadSceneNow switches within the
 * call; LoadScene checks the files within the call but switches in the next Step; LoadSceneAsync
 * waits for permission to switch. Probe is registered before a scene that uses it is loaded, and
 * its call list is shared between tests.
 */
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>

#include "engine/core/log.h"
#include "engine/core/scene_switch.h"
#include "probe.h"

namespace cw {
namespace {
using test::Probe;

class Scenes : public ::testing::Test {
 protected:
  // The world member already exists when this runs, so Probe is registered after the world is made
  // but before a test loads a scene. The call list outlives a test and must start empty.
  void SetUp() override {
    test::RegisterProbe();
    test::Calls().clear();
  }
  World world{test::FixtureOptions()};
  // Find gives null for an unknown path and the result is used unchecked, so pass the path of an
  // object known to exist.
  Probe* ProbeOn(const char* path) { return world.Find(path)->GetComponent<Probe>(); }
};

TEST_F(Scenes, LoadsObjectsFieldsReferencesAndPrefabOverrides) {
  ASSERT_TRUE(world.LoadSceneNow("village")) << world.loadError();
  EXPECT_EQ(world.activeScene(), "village");
  GameObject* square = world.Find("/Square");
  ASSERT_NE(square, nullptr);
  EXPECT_EQ(square->tag(), "Seed");
  EXPECT_EQ(square->transform().localPosition(), Vec3(1, 2, 3));
  EXPECT_NEAR(square->transform().eulerAngles().y, 90, 1e-3);
  EXPECT_EQ(square->transform().localScale(), Vec3(2));

  Probe* p = ProbeOn("/Square");
  EXPECT_EQ(p->label, "square");
  EXPECT_EQ(p->counter, 3);
  EXPECT_FLOAT_EQ(p->speed, 2.5f);
  EXPECT_TRUE(p->flag);
  EXPECT_EQ(p->offset, Vec3(1, 0, 0));
  EXPECT_NEAR(p->tint.g, 128 / 255.0f, 1e-6);
  EXPECT_EQ(p->other, world.Find("/Keeper"));
  EXPECT_EQ(p->anchor, &world.Find("/Square/Well")->transform());
  EXPECT_EQ(p->peer, ProbeOn("/Keeper"));
  EXPECT_EQ(p->items, (std::vector<Ref<GameObject>>{world.Find("/Keeper"), world.Find("/Square/Well"), nullptr}));
  EXPECT_EQ(p->numbers, (std::vector<int>{1, 2, 3}));
  EXPECT_FALSE(world.Find("/Square/Well")->activeSelf());

  // The prefab instance: renamed, placed, its own relative references, overrides from the scene.
  GameObject* cart = world.Find("/BlueCart");
  ASSERT_NE(cart, nullptr);
  EXPECT_EQ(cart->transform().position(), Vec3(5, 0, 0));
  Probe* cp = cart->GetComponent<Probe>();
  EXPECT_EQ(cp->label, "blue cart");
  // An override in the scene can name an object outside the instance, while the anchor checked
  // next resolves to the wheel of this very instance.
  EXPECT_EQ(cp->other, square);
  EXPECT_EQ(cp->anchor, &world.Find("/BlueCart/Wheel")->transform());
  GameObject* wheel = world.Find("/BlueCart/Wheel");
  EXPECT_FALSE(wheel->activeSelf());
  EXPECT_FLOAT_EQ(wheel->GetComponent<Probe>()->speed, 9);
  EXPECT_EQ(wheel->GetComponent<Probe>()->other, cart);
}

TEST_F(Scenes, EachKindOfErrorNamesFileObjectAndField) {
  // Every string in parts must occur in loadError(), in whatever order. For an error inside a
  // prefab that a field names, the message carries the chain: scene file, field, prefab file and
  // the prefab's own field.
  struct Case {
    const char* scene;
    std::vector<std::string> parts;
  } cases[] = {
      {"bad_json", {"scenes/bad_json.json", "not valid JSON"}},
      {"bad_type", {"scenes/bad_type.json", "'/A/B'", "unknown component type 'Wizard'"}},
      {"bad_field", {"scenes/bad_field.json", "'/A'", "Probe.colour", "no such field"}},
      {"bad_value", {"scenes/bad_value.json", "'/A'", "Probe.speed", "expected a number"}},
      {"bad_position", {"scenes/bad_position.json", "/A/B.position", "expected [x, y, z]"}},
      {"bad_vector", {"scenes/bad_vector.json", "'/A'", "Probe.offset", "expected [x, y, z]"}},
      {"bad_ref", {"scenes/bad_ref.json", "'/A'", "Probe.other", "no object at path '/Nowhere/Gate'"}},
      {"bad_key", {"scenes/bad_key.json", "'/A'", "unknown key 'colour'"}},
      {"bad_prefab", {"prefabs/no_such_prefab.json", "cannot open"}},
      {"bad_spawn", {"scenes/bad_spawn.json", "'/A'", "Probe.spawn", "prefabs/no_such_egg.json", "cannot open"}},
      {"bad_spawn_content", {"scenes/bad_spawn_content.json", "Probe.spawn", "prefabs/cracked.json", "Probe.colour"}},
      {"missing_scene", {"scenes/missing_scene.json", "cannot open"}},
  };
  ASSERT_TRUE(world.LoadSceneNow("meadow"));
  for (const auto& c : cases) {
    LogCapture log;
    // LoadScene refuses at the call, not at the end of the frame: the files, with the prefabs they
    // name, are checked before a switch is due.
    EXPECT_FALSE(world.LoadScene(c.scene)) << c.scene;
    for (const auto& part : c.parts) EXPECT_NE(world.loadError().find(part), std::string::npos) << world.loadError();
    EXPECT_EQ(log.Count("cannot load scene"), 1);
    world.Step();
    EXPECT_EQ(world.activeScene(), "meadow");  // a failed load leaves the scene running
    EXPECT_NE(world.Find("/Meadow"), nullptr);
  }
}

// Hostile or damaged scene files fail the load quickly, with the file named, instead of hanging,
// taking all memory or loading nonsense.
TEST(HostileScenes, FailFastNamingTheFile) {
  // mkdtemp replaces the six X's in place, so the pattern must be a writable array and not a
  // pointer to a literal.
  char pattern[] = "/tmp/cw_scenes_XXXXXX";
  const std::filesystem::path dir = mkdtemp(pattern);
  std::filesystem::create_directories(dir / "scenes");
  std::filesystem::create_directories(dir / "prefabs");
  const auto write = [&](const std::string& file, const std::string& text) { std::ofstream(dir / file) << text; };
  const auto probe = [](const std::string& fields) {
    return R"({"objects": [{"name": "A", "components": [{"type": "Probe", )" + fields + "}]}]}";
  };
  // A scene of `levels` objects, each the only child of the one before; the deepest is `deepest`.
  const auto nested = [](int levels, std::string deepest = R"({"name": "N"})") {
    // Wraps levels - 1 times, so the count includes the deepest: nested(201) puts one object past
    // the limit of 200. A deepest object with children of its own adds further levels.
    for (int i = 1; i < levels; ++i) deepest = R"({"name": "N", "children": [)" + deepest + "]}";
    return R"({"objects": [)" + deepest + "]}";
  };
  // Each prefab holds three of the one below it: 3^11 objects from a few small files.
  write("prefabs/p0.json", R"({"name": "Leaf"})");
  // One p11 comes to 1 + 3 + 9 + ... + 3^11 = 265720 objects, well past the limit of 100000,
  // though only twelve files are written.
  for (int i = 1; i <= 11; ++i) {
    const std::string below = R"({"prefab": "p)" + std::to_string(i - 1) + R"("})";
    write("prefabs/p" + std::to_string(i) + ".json",
          R"({"name": "P", "children": [)" + below + "," + below + "," + below + "]}");
  }

  struct Case {
    const char* scene;
    std::string text;
    std::vector<std::string> parts;
  };
  // 1e400 overflows a double, so it fails as JSON; 1e39 fits a double but not a float, whose
  // largest value is about 3.4e38; 4294967297 is 2^32 + 1 and would turn into 1 if cut to 32 bits.
  // In deep_prefab, p1 stands at level 200 and its child p0 at 201, so the message names p0.
  const Case cases[] = {
      {"deep", nested(201), {"scenes/deep.json", "nest deeper than 200 levels"}},
      {"deep_prefab", nested(200, R"({"prefab": "p1"})"), {"prefabs/p0.json", "nest deeper than 200 levels"}},
      {"many", R"({"objects": [{"prefab": "p11"}]})", {"prefabs/p", "more than 100000 objects in one load"}},
      {"name_number", R"({"objects": [{"name": 5}]})", {"scenes/name_number.json", "\"name\" is a string"}},
      {"huge_number", probe(R"("speed": 1e400)"), {"scenes/huge_number.json", "not valid JSON"}},
      {"infinite_position",
       R"({"objects": [{"name": "A", "position": [0, 1e39, 0]}]})",
       {"scenes/infinite_position.json", "/A.position", "out of range"}},
      {"float_too_big", probe(R"("speed": 1e39)"), {"Probe.speed", "out of range"}},
      {"int_too_big", probe(R"("counter": 4294967297)"), {"Probe.counter", "out of range"}},
      {"enum_out_of_range", probe(R"("mood": 99)"), {"Probe.mood", "no value numbered 99"}},
      {"enum_negative", probe(R"("mood": -1)"), {"Probe.mood", "no value numbered -1"}},
      {"bounded", probe(R"("budget": 1000)"), {"Probe.budget", "must be from 0 to 100"}},
      {"root_path", probe(R"("other": "/")"), {"Probe.other", "'/' names no object"}},
  };
  World world(WorldOptions{dir.string()});
  test::RegisterProbe();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.scene);
    write(std::string("scenes/") + c.scene + ".json", c.text);
    LogCapture log;
    EXPECT_FALSE(world.LoadSceneNow(c.scene));
    for (const auto& part : c.parts) EXPECT_NE(world.loadError().find(part), std::string::npos) << world.loadError();
  }
  // The accepted side of the same limits: the largest 32-bit int, the top of the budget range, and
  // a float just inside the lowest finite value.
  write("scenes/fine.json", probe(R"("counter": 2147483647, "mood": 2, "budget": 100, "speed": -3.4e38)"));
  EXPECT_TRUE(world.LoadSceneNow("fine")) << world.loadError();
  // Exactly as deep as allowed, a prefab instance (one object) the deepest.
  for (const std::string& deepest : {std::string(R"({"name": "N"})"), std::string(R"({"prefab": "p0"})")}) {
    write("scenes/deepest.json", nested(200, deepest));
    EXPECT_TRUE(world.LoadSceneNow("deepest")) << world.loadError();
  }
  std::filesystem::remove_all(dir);
}

TEST_F(Scenes, ReplacingASceneKeepsPersistentObjects) {
  ASSERT_TRUE(world.LoadSceneNow("village"));
  GameObject* keeper = world.Find("/Keeper");
  world.DontDestroyOnLoad(keeper);
  ASSERT_TRUE(world.LoadScene("meadow"));
  EXPECT_EQ(world.activeScene(), "village");  // switches at the end of the frame
  world.Step();
  EXPECT_EQ(world.activeScene(), "meadow");
  EXPECT_EQ(world.Find("/Square"), nullptr);
  EXPECT_EQ(world.Find("/Keeper"), keeper);
  EXPECT_TRUE(keeper->persistent());
  EXPECT_NE(world.Find("/Meadow"), nullptr);
  // Exactly one more update in a step shows that the switch neither dropped the keeper from the
  // updates nor entered it twice.
  const int updates = keeper->GetComponent<Probe>()->updates;
  world.Step();
  EXPECT_EQ(keeper->GetComponent<Probe>()->updates, updates + 1);
}

TEST_F(Scenes, BackgroundLoadHoldsAtNinetyPercentUntilAllowed) {
  ASSERT_TRUE(world.LoadSceneNow("meadow"));
  auto load = world.LoadSceneAsync("village");
  // Ten frames are given to the load; with allowSceneActivation not yet set it stops at 0.9 and
  // the old scene stays active.
  for (int i = 0; i < 10; ++i) world.Step();
  EXPECT_FLOAT_EQ(load->progress, 0.9f);
  EXPECT_FALSE(load->isDone);
  EXPECT_EQ(world.activeScene(), "meadow");
  load->allowSceneActivation = true;
  world.Step();
  EXPECT_TRUE(load->isDone);
  EXPECT_EQ(world.activeScene(), "village");
  EXPECT_NE(world.Find("/Square"), nullptr);
}

TEST_F(Scenes, InstantiatesPrefabsAtRunTime) {
  ASSERT_TRUE(world.LoadSceneNow("meadow"));
  GameObject* cart = world.Instantiate("cart", world.Find("/Meadow"));
  ASSERT_NE(cart, nullptr);
  EXPECT_EQ(world.Find("/Meadow/Cart"), cart);
  EXPECT_EQ(cart->GetComponent<Probe>()->anchor, &world.Find("/Meadow/Cart/Wheel")->transform());
  EXPECT_TRUE(cart->activeInHierarchy());
  LogCapture log;
  EXPECT_EQ(world.Instantiate("no_such_prefab"), nullptr);
  EXPECT_EQ(log.Count("cannot open"), 1);
}

TEST_F(Scenes, AnOverriddenListOfReferencesReplacesThePrefabsOwn) {
  ASSERT_TRUE(world.LoadSceneNow("depot")) << world.loadError();
  // /Local keeps the prefab's list of one, resolved to its own engine. /Express ends with exactly
  // six entries: appending to the prefab's list would give seven.
  EXPECT_EQ(ProbeOn("/Local")->items, (std::vector<Ref<GameObject>>{world.Find("/Local/Engine")}));
  EXPECT_EQ(ProbeOn("/Express")->items, std::vector<Ref<GameObject>>(6, world.Find("/Local")));
}

TEST_F(Scenes, SpawnsAPrefabFieldAtAWorldPoseUnderAParent) {
  ASSERT_TRUE(world.LoadSceneNow("nest")) << world.loadError();  // the egg names itself: checked once
  const Prefab& egg = ProbeOn("/Hen")->spawn;
  EXPECT_EQ(egg.name, "egg");
  EXPECT_TRUE(ProbeOn("/Empty")->spawn.empty());

  GameObject* nest = world.Find("/Nest");
  const Quat turned = Euler({0, 45, 0});
  GameObject* copy = world.Instantiate(egg, {12, 1, 3}, turned, nest);
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->parent(), nest);
  // Under a parent the world pose has to be turned into one local to the nest, so it is compared
  // within a tolerance; the loose copy below has no parent and must match exactly.
  EXPECT_LT(glm::distance(copy->transform().position(), Vec3(12, 1, 3)), 1e-4f);
  EXPECT_LT(AngleBetween(copy->transform().rotation(), turned), 0.01f);
  EXPECT_LT(glm::distance(copy->GetComponent<Probe>()->awakePosition, Vec3(12, 1, 3)), 1e-4f) << "placed before Awake";

  GameObject* loose = world.Instantiate(egg, {1, 2, 3}, Quat(1, 0, 0, 0));
  ASSERT_NE(loose, nullptr);
  EXPECT_EQ(loose->parent(), nullptr);
  EXPECT_EQ(loose->transform().localPosition(), Vec3(1, 2, 3));
  EXPECT_EQ(world.Instantiate(ProbeOn("/Empty")->spawn, {0, 0, 0}, Quat(1, 0, 0, 0)), nullptr);
}

}  // namespace
}  // namespace cw
