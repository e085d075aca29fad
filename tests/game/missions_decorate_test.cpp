// The wall decoration: each pick shown on the current wall and stored at once, done and previous
// a wall at a time, the end after the fourth wall, and the decorated room shown again from the
// stored patterns.
#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "game/flow/game_manager.h"
#include "game/missions/decorate_walls.h"
#include "game/missions/decorated_complete.h"
#include "missions_fixture.h"

namespace cw::test {
namespace {

constexpr int kRenderersPerWall = 3;

class DecorateTest : public MissionsTest {
 protected:
  void Build() {
    SetLevel(6);
    Make("GameManager")->AddComponent<GameManager>();
    rig = Make("Rig");
    panel = Make("Panel");
    panel->SetActive(false);
    done = Make("Done", panel);
    pre = Make("Pre", panel);
    pre->SetActive(false);
    decorate = Make("Decorate")->AddComponent<DecorateWalls>();
    decorate->myCame = rig;
    decorate->decoratePanel = panel;
    decorate->btnDone = done;
    decorate->btnPre = pre;
    for (int w = 0; w < 4; ++w)
      for (int i = 0; i < kRenderersPerWall; ++i) {
        auto* r = Make("Wall" + std::to_string(w) + "_" + std::to_string(i))->AddComponent<MeshRenderer>();
        r->SetMaterial(LoadMaterial(world, "WallPlain"));
        Wall(w).push_back(r);
      }
    Steps(1);
  }

  std::vector<Ref<MeshRenderer>>& Wall(int w) {
    std::vector<Ref<MeshRenderer>>* walls[] = {&decorate->walls1, &decorate->walls2, &decorate->walls3,
                                               &decorate->walls4};
    return *walls[w];
  }
  // Every renderer of wall `w` (0..3) shows `material`.
  bool Shows(int w, const std::string& material) {
    for (auto& r : Wall(w))
      if (r->sharedMaterial()->name != material) return false;
    return true;
  }
  void Pick(const std::string& material) { decorate->ColoreWall(LoadMaterial(world, material)); }
  float Yaw() const { return rig->transform().eulerAngles().y; }

  GameObject *rig = nullptr, *panel = nullptr, *done = nullptr, *pre = nullptr;
  DecorateWalls* decorate = nullptr;
};

// The progress as a new run of the game reads it from the store.
std::string StoredPattern(PreferenceStore& store, int wall) {
  const Preferences p(store);
  const std::string* patterns[] = {&p.pattern1, &p.pattern2, &p.pattern3, &p.pattern4};
  return *patterns[wall - 1];
}

TEST_F(DecorateTest, EachPickShowsOnTheCurrentWallAndIsStoredAtOnce) {
  Build();
  EXPECT_TRUE(panel->activeSelf());
  EXPECT_FALSE(done->activeSelf());

  Pick("WallStars");
  EXPECT_TRUE(done->activeSelf());
  EXPECT_TRUE(Shows(0, "WallStars"));
  EXPECT_TRUE(Shows(1, "WallPlain"));
  EXPECT_EQ(StoredPattern(store, 1), "WallStars");
  EXPECT_EQ(LogCount("pattern1WallStars"), kRenderersPerWall) << "one line per renderer";

  // A second pick for the same wall replaces the first, on the wall and in the store.
  Pick("WallHearts");
  EXPECT_TRUE(Shows(0, "WallHearts"));
  EXPECT_EQ(StoredPattern(store, 1), "WallHearts");
  EXPECT_EQ(StoredPattern(store, 2), "mat");

  decorate->Done();
  Pick("WallDots");
  EXPECT_TRUE(Shows(1, "WallDots"));
  EXPECT_TRUE(Shows(0, "WallHearts"));
  EXPECT_EQ(StoredPattern(store, 2), "WallDots");
  EXPECT_EQ(LogCount("pattern2WallDots"), kRenderersPerWall);
}

TEST_F(DecorateTest, DoneAndPreviousTurnTheRigAWallAtATime) {
  Build();
  Pick("WallStars");
  decorate->Done();
  EXPECT_EQ(decorate->count, 1);
  EXPECT_TRUE(pre->activeSelf());
  EXPECT_FALSE(done->activeSelf());
  RunUntil(Now() + 1);
  EXPECT_GT(Yaw(), 10);
  EXPECT_LT(Yaw(), 89) << "still turning after 1 of 2 s";
  RunUntil(Now() + 1.05);
  ExpectAngle(90, Yaw());

  // Back to the first wall: the back button hides there, and the check waits for a new pick.
  decorate->Previous();
  EXPECT_EQ(decorate->count, 0);
  EXPECT_FALSE(pre->activeSelf());
  EXPECT_FALSE(done->activeSelf());
  RunUntil(Now() + 2.05);
  ExpectAngle(0, Yaw());
  EXPECT_EQ(StoredPattern(store, 1), "WallStars") << "going back keeps the stored pick";
  Pick("WallFlowers");
  EXPECT_TRUE(done->activeSelf());
}

TEST_F(DecorateTest, FourthDoneHidesThePanelSpinsTheRigAndCompletesTenSecondsLater) {
  Build();
  for (const char* m : {"WallStars", "WallDots", "WallChecks"}) {
    Pick(m);
    decorate->Done();
    RunUntil(Now() + 2.05);
  }
  EXPECT_TRUE(panel->activeSelf());
  Pick("WallFlowers");
  decorate->Done();
  const double end = Now();
  EXPECT_FALSE(panel->activeSelf());
  EXPECT_TRUE(decorate->rotate);

  // The turn to 360 runs alongside the spin for its 2 s, then the spin goes on at 25 degrees a second.
  RunUntil(end + 3);
  const float at3 = Yaw();
  RunUntil(end + 4);
  EXPECT_NEAR(DeltaAngle(at3, Yaw()), 25, 0.5f);

  RunUntil(end + 10.1);
  ASSERT_TRUE(LoggedAt("Level Complete"));
  EXPECT_NEAR(*LoggedAt("Level Complete") - end, 10, 0.05);
  EXPECT_EQ(StoredPattern(store, 4), "WallFlowers");
}

class DecoratedRoomTest : public DecorateTest {
 protected:
  // Four walls of five renderers, in the scene's plain look; only the first four children are painted.
  DecoratedComplete* BuildRoom() {
    auto* room = Make("Room")->AddComponent<DecoratedComplete>();
    for (int w = 0; w < 4; ++w) {
      GameObject* wall = Make("Wall" + std::to_string(w + 1), &room->gameObject());
      for (int i = 0; i < 5; ++i)
        Make("Panel" + std::to_string(i), wall)
            ->AddComponent<MeshRenderer>()
            ->SetMaterial(LoadMaterial(world, "WallPlain"));
      room->walls.push_back(wall);
    }
    for (const char* m : {"WallDots", "WallStars", "WallHearts"}) room->material.push_back(LoadMaterial(world, m));
    return room;
  }
  static std::string Look(const DecoratedComplete& room, int wall, int child) {
    return room.walls[wall]->children()[child]->GetComponent<MeshRenderer>()->sharedMaterial()->name;
  }
};

TEST_F(DecoratedRoomTest, RepaintsEachWallWithItsStoredPatternAfterARestart) {
  struct Case {
    const char* what;
    std::vector<std::string> stored, shown;
  };
  const Case cases[] = {
      {"one pattern on every wall",
       {"WallStars", "WallStars", "WallStars", "WallStars"},
       {"WallStars", "WallStars", "WallStars", "WallStars"}},
      {"no choice, and a name no material has",
       {"WallHearts", "mat", "WallDots", "Glitter"},
       {"WallHearts", "WallPlain", "WallDots", "WallPlain"}},
      {"names are case-sensitive",
       {"walldots", "WallDots", "WallStars", "WallHearts"},
       {"WallPlain", "WallDots", "WallStars", "WallHearts"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Preferences& p = Preferences::Of(world);
    p.Set(&Preferences::pattern1, c.stored[0]);
    p.Set(&Preferences::pattern2, c.stored[1]);
    p.Set(&Preferences::pattern3, c.stored[2]);
    p.Set(&Preferences::pattern4, c.stored[3]);
    Preferences::Of(world).Load();  // a new run reads them back from the store
    DecoratedComplete* room = BuildRoom();
    Steps(1);
    const bool unpainted[] = {room->pt1, room->pt2, room->pt3, room->pt4};
    for (int w = 0; w < 4; ++w) {
      EXPECT_EQ(unpainted[w], c.shown[w] == "WallPlain") << "wall " << w + 1;
      for (int i = 0; i < 4; ++i) EXPECT_EQ(Look(*room, w, i), c.shown[w]) << "wall " << w + 1 << " panel " << i;
      EXPECT_EQ(Look(*room, w, 4), "WallPlain") << "a fifth child keeps its look";
    }
    world.Destroy(&room->gameObject());
    Steps(1);
  }
}

TEST_F(DecoratedRoomTest, PicksInTheDecorationComeBackInTheRoomAfterARestart) {
  Build();
  Pick("WallStripes");
  Pick("WallStars");  // the second thought is the one kept
  decorate->Done();
  Pick("WallHearts");  // wall 2 picked but never confirmed: stored all the same
  Preferences::Of(world).Load();
  DecoratedComplete* room = BuildRoom();
  Steps(1);
  EXPECT_EQ(Look(*room, 0, 0), "WallStars");
  EXPECT_EQ(Look(*room, 1, 3), "WallHearts");
  EXPECT_EQ(Look(*room, 2, 0), "WallPlain");
}

}  // namespace
}  // namespace cw::test
