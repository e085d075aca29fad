// Every scene and card on every screen shape from 4:3 to 21:9: each control lies inside the safe
// area, nothing covers it (unless a card's veil covers the whole screen), and it is big enough for
// a small finger (48 dp, about 9 % of the screen height on the 1920 x 1080 reference canvas).
#include <fmt/format.h>

#include "engine/adservices/ad_services.h"
#include "engine/ui/graphic.h"
#include "engine/ui/selectable.h"
#include "engine/ui/stick.h"
#include "game/flow/game_manager.h"
#include "game/flow/grown_up_gate.h"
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
      Vec2 lo(1e9f), hi(-1e9f);
      for (Vec2 corner : {e.min, e.min + Vec2(e.size.x, 0), e.min + Vec2(0, e.size.y), e.min + e.size}) {
        const Vec2 p = e.toScreen.Apply(corner);
        lo = glm::min(lo, p);
        hi = glm::max(hi, p);
      }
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

  GameManager& gm() { return *Get<GameManager>("/Game Manager"); }
  void OpenLevel(int level) {
    Store(level, 10);
    Open("GamePlay");
  }
  void CheckGate(const std::string& state) {
    GrownUpGate::Ask([] {});
    world().Step();
    Check(state + " with the grown-up gate", 5);
    GrownUpGate::CancelIfOpen();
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

INSTANTIATE_TEST_SUITE_P(Shapes, LayoutTest, ::testing::ValuesIn(kShapes),
                         [](const ::testing::TestParamInfo<Shape>& info) {
                           return std::string("s") + info.param.name;
                         });

}  // namespace
}  // namespace cw::test
