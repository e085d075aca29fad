// Every scene and card on every screen shape from 4:3 to 21:9: each control lies inside the safe
// area, nothing covers it (unless a card's veil covers the whole screen), and it is big enough for
// a small finger (48 dp, about 9 % of the screen height on the 1920 x 1080 reference canvas). In
// the furnishing levels no control covers a spot, an icon or a placed piece in any camera view.
#include <fmt/format.h>

#include "engine/adservices/ad_services.h"
#include "engine/render/camera.h"
#include "engine/render/mesh_renderer.h"
#include "engine/ui/graphic.h"
#include "engine/ui/selectable.h"
#include "engine/ui/stick.h"
#include "game/flow/game_manager.h"
#include "game/flow/grown_up_gate.h"
#include "game/missions/counter.h"
#include "game/missions/draggable.h"
#include "game/missions/drop_zone.h"
#include "tests/game/flow_fixture.h"

namespace cw::test {
namespace {

struct Shape {
  const char* name;
  int width, height;
  Vec4 safeArea;  // left, top, right, bottom insets in pixels
};

// A tablet (its home bar below), a desktop window, and two phones in landscape with a notch and
// rounded corners at the sides and a gesture bar below.
const Shape kShapes[] = {
    {"1024x768", 1024, 768, {0, 0, 0, 20}},
    {"1280x720", 1280, 720, {0, 0, 0, 0}},
    {"2340x1080", 2340, 1080, {90, 0, 90, 40}},
    {"2960x1440", 2960, 1440, {110, 0, 110, 50}},
};

void PrintTo(const Shape& s, std::ostream* os) {
  *os << s.name;
}

constexpr float kMinShare = 0.09f;

struct Box2 {
  Vec2 lo, hi;
  bool Contains(Vec2 p) const { return p.x >= lo.x && p.y >= lo.y && p.x <= hi.x && p.y <= hi.y; }
};

// Where an element lies on the screen, in pixels.
Box2 ScreenBox(const UiElement& e) {
  Box2 b{Vec2(1e9f), Vec2(-1e9f)};
  for (Vec2 corner : {e.min, e.min + Vec2(e.size.x, 0), e.min + Vec2(0, e.size.y), e.min + e.size}) {
    const Vec2 p = e.toScreen.Apply(corner);
    b.lo = glm::min(b.lo, p);
    b.hi = glm::max(b.hi, p);
  }
  return b;
}

// The centre of every mesh below `o`, shown or not.
void MeshCentres(GameObject& o, std::vector<Vec3>& out) {
  for (MeshRenderer* m : o.GetComponents<MeshRenderer>()) out.push_back(Vec3(m->ModelMatrix() * Vec4(0, 0, 0, 1)));
  for (GameObject* c : o.children()) MeshCentres(*c, out);
}

class LayoutTest : public FlowTest, public ::testing::WithParamInterface<Shape> {
 protected:
  void SetUp() override {
    FlowTest::SetUp();
    Screen& s = world().screen();
    s.width = GetParam().width;
    s.height = GetParam().height;
    s.safeArea = GetParam().safeArea;
    // Test ads are in at once, so the banner is checked with everything else on screen.
    AdServices::Of(world())->SetLoadDelay(0);
  }

  // Checks every control on screen now; `state` names what is showing in messages. Returns how
  // many controls a finger can reach.
  int Check(const std::string& state, int atLeast = 1) {
    // A full-screen test ad is closed with its own cross first: the card under it is what is checked.
    if (AdServices* ads = AdServices::Of(world()); ads && ads->fullScreenOpen()) {
      ads->CloseFullScreen();
      world().Step();
    }
    UiSystem& ui = *UiSystem::Of(world());
    const Screen& s = world().screen();
    const Vec2 safeMin(s.safeArea.x, s.safeArea.y);
    const Vec2 safeMax(s.width - s.safeArea.z, s.height - s.safeArea.w);
    const float minSide = kMinShare * static_cast<float>(s.height);
    std::vector<std::string> faults;
    int controls = 0;
    const std::vector<UiElement> elements = ui.Elements();
    const int veil = TopVeil(elements);
    for (int i = veil + 1; i < static_cast<int>(elements.size()); ++i) {
      const UiElement& e = elements[i];
      GameObject* o = e.object;
      if (!o->GetComponent<Selectable>() && !o->GetComponent<Stick>()) continue;
      if (e.tint.a <= 0) continue;  // fully transparent (the promo icon before its picture is in)
      ++controls;
      const auto [lo, hi] = ScreenBox(e);
      const std::string path = o->Path();
      if (lo.x < safeMin.x - 1 || lo.y < safeMin.y - 1 || hi.x > safeMax.x + 1 || hi.y > safeMax.y + 1)
        faults.push_back(fmt::format("{}: spans ({:.0f}, {:.0f})-({:.0f}, {:.0f}), outside the safe area", path, lo.x,
                                     lo.y, hi.x, hi.y));
      const Vec2 size = hi - lo;
      if (std::min(size.x, size.y) < minSide - 0.5f)
        faults.push_back(fmt::format("{}: {:.0f} x {:.0f} px, smaller than {:.0f} px", path, size.x, size.y, minSide));
      const Vec2 c = (lo + hi) * 0.5f;
      for (Vec2 at : {c, c + size * Vec2(-0.3f, -0.3f), c + size * Vec2(0.3f, -0.3f), c + size * Vec2(-0.3f, 0.3f),
                      c + size * Vec2(0.3f, 0.3f)}) {
        GameObject* hit = PointerHandlerObject(ui.HitTest(at));
        if (hit == o) continue;
        faults.push_back(fmt::format("{}: a touch at ({:.0f}, {:.0f}) reaches {}", path, at.x, at.y,
                                     hit ? hit->Path() : std::string("nothing")));
        break;
      }
    }
    EXPECT_GE(controls, atLeast) << state;
    std::string all;
    for (const std::string& f : faults) all += "\n  " + f;
    EXPECT_TRUE(faults.empty()) << GetParam().name << ", " << state << ":" << all;
    return controls;
  }

  // The last veil over the whole screen in drawing order: controls drawn before it wait under a
  // card; -1 when there is none.
  int TopVeil(const std::vector<UiElement>& elements) {
    const Screen& s = world().screen();
    int top = -1;
    for (size_t i = 0; i < elements.size(); ++i) {
      const UiElement& e = elements[i];
      if (!e.graphic || !e.graphic->raycastTarget || !e.blocksRaycasts) continue;
      const Vec2 a = e.toScreen.Apply(e.min), b = e.toScreen.Apply(e.min + e.size);
      if (glm::min(a, b).x <= s.safeArea.x && glm::min(a, b).y <= s.safeArea.y &&
          glm::max(a, b).x >= s.width - s.safeArea.z && glm::max(a, b).y >= s.height - s.safeArea.w)
        top = static_cast<int>(i);
    }
    return top;
  }

  // In a furnishing level: no control (nor an icon) lies over a point of a spot still to fill, of
  // a piece already placed, and no control over an icon of the view.
  void CheckFurnishingView(const std::string& state, const std::vector<DropZone*>& open,
                           const std::vector<DropZone*>& placed) {
    const Camera* cam = Camera::Main(world());
    ASSERT_NE(cam, nullptr);
    const Screen& s = world().screen();
    std::vector<std::pair<std::string, Box2>> controls, icons;
    for (const UiElement& e : UiSystem::Of(world())->Elements()) {
      if (e.tint.a <= 0) continue;
      GameObject* o = e.object;
      if (o->GetComponent<Selectable>() || o->GetComponent<Stick>()) controls.emplace_back(o->Path(), ScreenBox(e));
      if (o->GetComponent<Draggable>()) icons.emplace_back(o->Path(), ScreenBox(e));
    }
    std::vector<std::string> faults;
    auto under = [&](const std::string& what, Vec3 world, bool byIcons) {
      const Vec3 p = cam->WorldToScreenPoint(world);
      if (p.z <= 0 || p.x < 0 || p.y < 0 || p.x > s.width || p.y > s.height) return;
      for (const auto* list : {&controls, byIcons ? &icons : nullptr}) {
        if (!list) continue;
        for (const auto& [path, box] : *list)
          if (box.Contains(Vec2(p)))
            faults.push_back(fmt::format("{} at ({:.0f}, {:.0f}) is under {}", what, p.x, p.y, path));
      }
    };
    for (DropZone* z : open) {
      const Vec3 c = z->transform().position();
      under(z->gameObject().name(), c, true);
      for (GameObject* part : z->gameObject().children())
        under(z->gameObject().name() + "/" + part->name(), (c + part->transform().position()) * 0.5f, true);
    }
    for (DropZone* z : placed) {
      std::vector<Vec3> centres;
      MeshCentres(*z->activeObject, centres);
      for (Vec3 c : centres) under(z->activeObject->name(), c, true);
    }
    for (const auto& [path, icon] : icons)
      for (const auto& [control, box] : controls)
        if (box.Contains((icon.lo + icon.hi) * 0.5f)) faults.push_back(path + " is under " + control);
    std::string all;
    for (const std::string& f : faults) all += "\n  " + f;
    EXPECT_TRUE(faults.empty()) << GetParam().name << ", " << state << ":" << all;
  }

  // Lets an icon go over its spot as a finger would: pressed on the icon, moved, lifted on the spot.
  void DragOnto(DropZone& z) {
    UiSystem& ui = *UiSystem::Of(world());
    const std::optional<Vec2> from = ui.ScreenCentre(*z.dragObj);
    ASSERT_TRUE(from) << z.dragObj->Path() << " is not on screen";
    const Vec2 to(Camera::Main(world())->WorldToScreenPoint(z.transform().position()));
    ui.InjectPointer(1, PointerPhase::Down, *from);
    world().Step();
    ui.InjectPointer(1, PointerPhase::Move, (*from + to) * 0.5f);
    world().Step();
    ui.InjectPointer(1, PointerPhase::Move, to);
    world().Step();
    ui.InjectPointer(1, PointerPhase::Up, to);
    world().Step();
  }

  GameManager& gm() { return *Get<GameManager>("/Game Manager"); }
  void OpenLevel(int level) {
    Store(level, 10);
    Open("GamePlay");
  }
  void CheckGate(const std::string& state) {
    GrownUpGate::Ask(world(), [] {});
    world().Step();
    Check(state + " with the grown-up gate", 5);
    GrownUpGate::CancelIfOpen(world());
    world().Step();
  }
};

TEST_P(LayoutTest, MenuScenes) {
  Store(1, 10);
  Open("Start");
  Check("start", 0);
  Open("MainMenu");
  Check("main menu", 6);
  CheckGate("main menu");
  Tap("/Canvas/MainMenu/btnHelp");
  Check("help");
  Tap("/Canvas/HelpScreen/Card/btnClose");
  Tap("/Canvas/MainMenu/GrownUps/btnExit");
  Check("exit question", 2);
  Tap("/Canvas/ExitPanel/btnExitNo");
  Tap("/Canvas/MainMenu/btnPlay");
  Run(2.1);
  Check("level map", 11);
  Open("LoadingScene");
  Check("loading", 0);
}

TEST_P(LayoutTest, EveryLevelAndItsCards) {
  for (int level = 1; level <= 10; ++level) {
    SCOPED_TRACE("level " + std::to_string(level));
    const std::string name = "level " + std::to_string(level);
    OpenLevel(level);
    if (Active("/Canvas/MissionPanel")) {
      Run(1.2);  // the briefing has slid in
      Check(name + " briefing");
      Tap("/Canvas/MissionPanel/Card/btnClose");
      ASSERT_TRUE(RunUntil([&] { return !Active("/Canvas/MissionPanel"); }, 2));
    }
    Check(name + " in play");  // the pause button at least, in every level
    Tap(kPauseButton);
    Check(name + " paused", 3);
    CheckGate(name + " paused");
    Tap("/Overlay/pnPause/btnResume");
    gm().LevelComplete();
    world().Step();
    Check(name + " complete", level < 10 ? 3 : 2);

    OpenLevel(level);
    gm().GameOver();
    world().Step();
    Check(name + " game over", 2);
    // The wait view covers the whole screen: no card's button shows through it.
    Tap("/Canvas/pnGameOver/btnMainMenu");
    EXPECT_EQ(Check(name + " waiting", 0), 0);
  }
}

TEST_P(LayoutTest, FurnishingViewsLeaveSpotsIconsAndPiecesInSight) {
  for (int level : {7, 8}) {
    const std::string name = "level " + std::to_string(level);
    SCOPED_TRACE(name);
    OpenLevel(level);
    Run(1.2);
    Tap("/Canvas/MissionPanel/Card/btnClose");
    ASSERT_TRUE(RunUntil([&] { return !Active("/Canvas/MissionPanel"); }, 2));
    std::vector<DropZone*> placed;
    for (int view = 0; view < DropZone::kViews; ++view) {
      Run(DropZone::kViewTime + 0.2);  // the camera has glided to the view
      std::vector<DropZone*> open;
      for (DropZone* z : world().FindObjectsOfType<DropZone>())
        if (z->gameObject().activeInHierarchy() && z->dragObj && z->dragObj->activeInHierarchy()) open.push_back(z);
      ASSERT_FALSE(open.empty()) << name << " view " << view;
      CheckFurnishingView(name + " view " + std::to_string(view), open, placed);
      for (DropZone* z : open) {
        placed.push_back(z);
        DragOnto(*z);
      }
    }
    Run(Counter::kEndTiltTime + 0.2f);  // the room is finished and the camera has tilted to its end pose
    CheckFurnishingView(name + " finished", {}, placed);
  }
}

INSTANTIATE_TEST_SUITE_P(Shapes, LayoutTest, ::testing::ValuesIn(kShapes),
                         [](const ::testing::TestParamInfo<Shape>& info) {
                           return std::string("s") + info.param.name;
                         });

}  // namespace
}  // namespace cw::test
