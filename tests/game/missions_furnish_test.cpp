// The drag-and-drop furnishing: icons that follow the finger and glide home, spots that take only
// their own icon, the views passed at 3/7/8 (level 7) and 2/5/8 (level 8), the end tilt and the
// completion, and the hand pointer's sweeps.
#include "engine/tween/tweens.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect.h"
#include "engine/ui/ui_system.h"
#include "game/flow/game_manager.h"
#include "game/missions/counter.h"
#include "game/missions/draggable.h"
#include "game/missions/drop_zone.h"
#include "missions_fixture.h"

namespace cw::test {
namespace {

constexpr int kPieces = 8;

// The rooms as the two levels set them up: where the camera moves on, whether the moves are logged,
// and whether the first spot runs the hand demonstration.
struct Room {
  std::vector<int> viewChanges;
  bool logCounts, hand;
};
const Room kBedroom{{3, 7, 8}, false, true};     // level 7
const Room kDiningRoom{{2, 5, 8}, true, false};  // level 8

class FurnishTest : public MissionsTest {
 protected:
  // A room's panel of eight icons (all on one screen) and eight spots; the spot of the first
  // icon runs the hand demonstration where the room has it.
  void Build(const Room& room) {
    Make("GameManager")->AddComponent<GameManager>();
    cam = Make("Cam", nullptr, {0, 5, -10});
    for (int k = 0; k < 3; ++k) {
      views.push_back(Make("View" + std::to_string(k), nullptr, {k * 10.0f, 6, 3}));
      views.back()->transform().SetEulerAngles({40, 90.0f * k, 0});
    }
    GameObject* canvas = Make("Canvas");
    canvas->AddComponent<Canvas>();
    screen = Box(canvas, "Screen", {0, 0}, {1920, 1080}, false);
    screen->SetActive(false);
    panel = Box(screen, "Panel", {-700, 0}, {400, 1000}, false);
    for (int k = 0; k < 3; ++k) screens.push_back(Box(panel, "Screen" + std::to_string(k), {0, 0}, {400, 1000}, false));
    screens[1]->SetActive(false);
    screens[2]->SetActive(false);
    hand = Box(screen, "Hand", {-500, -200}, {100, 100});
    hand->SetActive(false);

    counter = Make("Counter")->AddComponent<Counter>();
    counter->myCam = cam;
    counter->screen = screen;
    counter->viewChanges = room.viewChanges;
    counter->logCounts = room.logCounts;
    for (int i = 0; i < kPieces; ++i) {
      GameObject* icon = Box(screens[0], "Piece" + std::to_string(i), {0, -420.0f + 120 * i}, {100, 100}, false);
      GameObject* picture = Box(icon, "Picture", {0, 0}, {100, 100});
      icon->AddComponent<Draggable>()->Sprite = {picture};
      icons.push_back(icon);
      GameObject* furniture = Make("Furniture" + std::to_string(i));
      furniture->SetActive(false);
      GameObject* spot = Make("Spot" + std::to_string(i));
      auto* zone = spot->AddComponent<DropZone>();
      zone->dragObj = icon;
      zone->activeObject = furniture;
      zone->myCam = cam;
      zone->hand = hand;
      zone->counter = counter;
      zone->positions = {&views[0]->transform(), &views[1]->transform(), &views[2]->transform()};
      zone->screens = {screens[0], screens[1], screens[2]};
      zone->isFirst = room.hand && i == 0;
      zone->panle = panel;
      spots.push_back(spot);
    }
    Steps(1);
  }

  GameObject* Box(GameObject* parent, const std::string& name, Vec2 pos, Vec2 size, bool image = true) {
    GameObject* o = Make(name, parent);
    Rect* r = o->AddComponent<Rect>();
    r->SetAnchoredPosition(pos);
    r->SetSizeDelta(size);
    if (image) o->AddComponent<Image>();
    return o;
  }

  // Lets the icon go over the spot, as the pointer system does: the spot hears of the drop first,
  // then the icon (if still shown) that its drag has ended.
  void Release(int icon, GameObject* over) {
    PointerEvent e;
    e.dragged = icons[icon];
    if (over) over->GetComponent<DropZone>()->OnDrop(e);
    if (icons[icon]->activeInHierarchy()) icons[icon]->GetComponent<Draggable>()->OnEndDrag(e);
  }

  Vec2 Home(int icon) { return Picture(icon)->GetComponent<Rect>()->anchoredPosition(); }
  GameObject* Picture(int icon) { return icons[icon]->children()[0]; }
  UiSystem& Ui() { return *UiSystem::Of(world); }
  void PlaceAll(const Room& room, const std::vector<int>& thresholds, const std::vector<std::string>& logged);
  // A finger from the icon's picture to `to`, let go there over `over` (a spot, or nothing).
  void Drag(int icon, Vec2 to, GameObject* over) {
    Ui().SetScenePicker([over](Vec2) { return over; });
    const Vec2 from = Ui().ScreenCentre(*Picture(icon)).value();
    Ui().InjectPointer(1, PointerPhase::Down, from);
    for (int i = 1; i <= 4; ++i) Ui().InjectPointer(1, PointerPhase::Move, from + (to - from) * (i / 4.0f));
    Ui().InjectPointer(1, PointerPhase::Up, to);
    world.Step();
  }

  GameObject *cam = nullptr, *screen = nullptr, *panel = nullptr, *hand = nullptr;
  Counter* counter = nullptr;
  std::vector<GameObject*> views, screens, icons, spots;
};

// Places the eight pieces in order and checks the views, the screens, the log, the end tilt and
// the completion.
void FurnishTest::PlaceAll(const Room& room, const std::vector<int>& thresholds,
                           const std::vector<std::string>& logged) {
  Build(room);
  EXPECT_TRUE(screen->activeSelf());
  int view = 0;
  double last = 0;
  for (int i = 0; i < kPieces; ++i) {
    Release(i, spots[i]);
    EXPECT_EQ(counter->count, i + 1);
    const bool threshold = std::find(thresholds.begin(), thresholds.end(), i + 1) != thresholds.end();
    view += threshold;
    EXPECT_EQ(counter->camPosCount, view) << "after piece " << i + 1;
    if (threshold && view < 3) {
      for (int k = 0; k < 3; ++k) EXPECT_EQ(screens[k]->activeSelf(), k == view) << "screen " << k;
      RunUntil(Now() + 2.05);
      EXPECT_LT(glm::distance(cam->transform().position(), views[view]->transform().position()), 1e-3f);
      EXPECT_LT(AngleBetween(cam->transform().rotation(), views[view]->transform().rotation()), 0.05f);
    }
    last = Now();
  }
  EXPECT_FALSE(panel->activeSelf());
  for (const char* line : {"Count: 2", "Count: 5", "Count: 8", "Count: 3", "Count: 7"})
    EXPECT_EQ(LogCount(line), std::count(logged.begin(), logged.end(), line)) << line;

  // The camera tilts to (30, 0, 0) over 7 s where it stands; the level completes 10 s after the last piece.
  const Vec3 standing = cam->transform().position();
  RunUntil(last + 7.05);
  EXPECT_LT(AngleBetween(cam->transform().rotation(), Quat(glm::radians(Vec3(30, 0, 0)))), 0.05f);
  EXPECT_EQ(cam->transform().position(), standing);
  EXPECT_FALSE(LoggedAt("Level Complete"));
  RunUntil(last + 10.1);
  ASSERT_TRUE(LoggedAt("Level Complete"));
  EXPECT_NEAR(*LoggedAt("Level Complete") - last, 10, 0.05);
}

TEST_F(FurnishTest, LevelSevenMovesOnAtThreeSevenAndEightAndLogsNothing) {
  PlaceAll(kBedroom, {3, 7, 8}, {});
}

TEST_F(FurnishTest, LevelEightMovesOnAtTwoFiveAndEightAndLogsEachCount) {
  PlaceAll(kDiningRoom, {2, 5, 8}, {"Count: 2", "Count: 5", "Count: 8"});
}

TEST_F(FurnishTest, TheRightIconOnItsSpotPlacesThePieceWithAShakeAndNeverFliesBack) {
  Build(kBedroom);
  // A real finger: down on the icon, along the screen, up over the spot (past x 900 on screen).
  Ui().SetScenePicker([&](Vec2 px) { return px.x > 900 ? spots[0] : nullptr; });
  const Vec2 from = Ui().ScreenCentre(*Picture(0)).value();
  Ui().InjectPointer(1, PointerPhase::Down, from);
  for (int i = 1; i <= 4; ++i) Ui().InjectPointer(1, PointerPhase::Move, from + (Vec2(1000, 300) - from) * (i / 4.0f));
  world.Step();
  EXPECT_NEAR(glm::distance(Ui().ScreenCentre(*Picture(0)).value(), Vec2(1000, 300)), 0, 0.5f) << "under the finger";
  EXPECT_FALSE(Picture(0)->GetComponent<Image>()->raycastTarget) << "lets the release through to the spot";
  Ui().InjectPointer(1, PointerPhase::Up, {1000, 300});
  world.Step();

  EXPECT_FALSE(icons[0]->activeSelf());
  EXPECT_FALSE(spots[0]->activeSelf());
  GameObject* furniture = spots[0]->GetComponent<DropZone>()->activeObject.get();
  EXPECT_TRUE(furniture->activeSelf());
  EXPECT_EQ(counter->count, 1);
  float shaken = 0;
  for (int i = 0; i < 6; ++i) {
    world.Step();
    shaken = std::max(shaken, AngleBetween(furniture->transform().rotation(), Quat(1, 0, 0, 0)));
  }
  EXPECT_GT(shaken, 1) << "a short shake";
  RunUntil(Now() + 0.2);
  EXPECT_LT(AngleBetween(furniture->transform().rotation(), Quat(1, 0, 0, 0)), 1e-3f) << "and back straight";
  EXPECT_FALSE(Tweens::KillAll(*Picture(0))) << "no flight home for a placed icon";
}

TEST_F(FurnishTest, AnIconLetGoOffItsSpotGlidesHomeAndCannotBeGrabbedOnTheWay) {
  Build(kBedroom);
  struct Case {
    const char* what;
    int spot;  // -1: over no spot at all
  };
  for (const Case c : {Case{"over empty space", -1}, Case{"over another piece's spot", 3}}) {
    SCOPED_TRACE(c.what);
    const Vec2 home = Ui().ScreenCentre(*Picture(1)).value(), away(1100, 200);
    Drag(1, away, c.spot < 0 ? nullptr : spots[c.spot]);
    const double released = Now();
    EXPECT_EQ(counter->count, 0);
    EXPECT_TRUE(icons[1]->activeSelf());
    EXPECT_TRUE(spots[c.spot < 0 ? 1 : c.spot]->activeSelf());
    // Frame by frame until it is home: even steps (a linear ease), never grabbable on the way.
    std::vector<float> steps;
    Vec2 at = Ui().ScreenCentre(*Picture(1)).value();
    while (glm::distance(at, home) > 0.01f && Now() < released + 1) {
      EXPECT_NE(Ui().HitTest(at), Picture(1)) << "grabbable on the way at " << Now() - released;
      world.Step();
      const Vec2 next = Ui().ScreenCentre(*Picture(1)).value();
      steps.push_back(glm::distance(next, at));
      at = next;
    }
    EXPECT_NEAR(Now() - released, 0.5, 0.021) << "0.5 s to fly home";
    ASSERT_GT(steps.size(), 4u);
    for (size_t i = 1; i + 1 < steps.size(); ++i) EXPECT_NEAR(steps[i], steps[1], 0.5f) << "step " << i;
    EXPECT_EQ(Ui().HitTest(home), Picture(1));
  }
}

TEST_F(FurnishTest, IconsTakeTheirHomeFromTheLaidOutScreen) {
  Build(kDiningRoom);  // the screen was shown by the counter's start, in the same frame as the icons' starts
  PointerEvent e;
  e.position = {1000, 100};
  icons[5]->GetComponent<Draggable>()->OnBeginDrag(e);
  Release(5, nullptr);
  RunUntil(Now() + 0.55);
  EXPECT_NEAR(glm::distance(Ui().ScreenCentre(*Picture(5)).value(), Ui().ScreenCentre(*icons[5]).value()), 0, 0.01f)
      << "back on its slot, not at the panel's corner";
}

TEST_F(FurnishTest, TheHandSweepsFiveTimesInLevelSevenThenHides) {
  Build(kBedroom);
  EXPECT_TRUE(hand->activeSelf());
  int sweeps = 0;
  float lastX = hand->transform().localPosition().x;
  const double t0 = Now();
  while (hand->activeSelf() && Now() < t0 + 8) {
    world.Step();
    const float x = hand->transform().localPosition().x;
    if (x < lastX - 500) {
      EXPECT_NEAR(lastX, 288, 1);
      EXPECT_NEAR(x, -827.8f, 1e-3f);
      ++sweeps;
    }
    lastX = x;
  }
  EXPECT_FALSE(hand->activeSelf());
  EXPECT_EQ(sweeps, 5);
  EXPECT_NEAR(Now() - t0, 5, 0.2) << "five one-second sweeps";
}

TEST_F(FurnishTest, LevelEightShowsNoHand) {
  Build(kDiningRoom);
  RunUntil(Now() + 1);
  EXPECT_FALSE(hand->activeSelf());
}

// The shipped rooms: only the bedroom's first spot runs the hand, and each room shows its own screen.
TEST_F(FurnishTest, ShippedRoomsShowTheHandInLevelSevenOnly) {
  for (int level : {7, 8}) {
    SCOPED_TRACE(level);
    SetLevel(level);
    ASSERT_TRUE(world.LoadSceneNow("GamePlay")) << world.loadError();
    RunUntil(Now() + 1);
    const std::string room = "/Levels/Level" + std::to_string(level);
    EXPECT_TRUE(At(room + "/UI/Screen")->activeSelf());
    EXPECT_EQ(At(room + "/UI/Screen/Hands/Hand")->activeSelf(), level == 7);
  }
}

}  // namespace
}  // namespace cw::test
