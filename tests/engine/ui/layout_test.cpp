#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>

#include "engine/tween/tweens.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/ui_tweens.h"
#include "ui_fixture.h"

namespace cw::test {
namespace {

// Screen corners of an element's rectangle.
struct PxRect {
  Vec2 min, max;
};
PxRect ScreenRect(UiSystem& ui, GameObject* o) {
  const UiElement* e = ui.ElementOf(*o);
  if (!e) return {Vec2(-1), Vec2(-1)};
  return {e->toScreen.Apply(e->min), e->toScreen.Apply(e->min + e->size)};
}

void ExpectNear(Vec2 got, Vec2 want, const char* what) {
  EXPECT_NEAR(got.x, want.x, 0.05f) << what;
  EXPECT_NEAR(got.y, want.y, 0.05f) << what;
}

TEST(UiLayout, AnchorsAndScalingAtTwoScreenSizes) {
  struct Case {
    int w, h;
    float scale;  // half width, half height match, blended in log space
  };
  const Case cases[] = {{1280, 720, 1280.0f / 1920}, {2400, 1080, std::sqrt(2400.0f / 1920)}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.w << "x" << c.h);
    UiWorld u(c.w, c.h);
    GameObject* canvas = u.Canvas();
    // A button pinned 20 units in from the top-right corner.
    GameObject* corner = u.Box(canvas, "corner", {-20, 20}, {200, 100});
    Rect* cr = corner->GetComponent<Rect>();
    cr->SetAnchors({1, 0}, {1, 0});
    cr->SetPivot({1, 0});
    // A panel stretched over the screen with a 50-unit margin, and a box centred in it.
    GameObject* panel = u.Box(canvas, "panel", {0, 0}, {-100, -100});
    Rect* pr = panel->GetComponent<Rect>();
    pr->SetAnchors({0, 0}, {1, 1});
    GameObject* inner = u.Box(panel, "inner", {0, 100}, {300, 300});

    const float s = c.scale;
    const Vec2 screen(static_cast<float>(c.w), static_cast<float>(c.h));
    const PxRect cornerPx = ScreenRect(*u.ui, corner);
    ExpectNear(cornerPx.max, {screen.x - 20 * s, 20 * s + 100 * s}, "corner bottom-right");
    ExpectNear(cornerPx.min, {screen.x - 220 * s, 20 * s}, "corner top-left");
    const PxRect panelPx = ScreenRect(*u.ui, panel);
    ExpectNear(panelPx.min, Vec2(50 * s), "panel top-left");
    ExpectNear(panelPx.max, screen - 50 * s, "panel bottom-right");
    ExpectNear(u.Centre(inner), screen * 0.5f + Vec2(0, 100 * s), "inner centre");
  }
}

TEST(UiLayout, MatchWidthOrHeightPicksTheScale) {
  struct Case {
    float match, scale;
  };
  for (const Case c : {Case{0, 1.25f}, Case{1, 1.0f}, Case{0.5f, std::sqrt(1.25f)}}) {
    UiWorld u(2400, 1080);
    GameObject* canvas = u.Canvas();
    canvas->GetComponent<Canvas>()->matchWidthOrHeight = c.match;
    GameObject* box = u.Box(canvas, "box", {0, 0}, {100, 100});
    const PxRect r = ScreenRect(*u.ui, box);
    EXPECT_NEAR(r.max.x - r.min.x, 100 * c.scale, 1e-3f) << "match " << c.match;
  }
}

TEST(UiLayout, ChildrenStayInsideTheSafeArea) {
  UiWorld u(1920, 1080);
  u.world.screen().safeArea = {80, 0, 40, 30};  // left, top, right, bottom
  GameObject* canvas = u.Canvas();
  GameObject* bar = u.Box(canvas, "bar", {0, 0}, {0, 100});
  Rect* r = bar->GetComponent<Rect>();
  r->SetAnchors({0, 1}, {1, 1});
  r->SetPivot({0.5f, 1});
  const PxRect px = ScreenRect(*u.ui, bar);
  ExpectNear(px.min, {80, 1080 - 30 - 100}, "bar top-left");
  ExpectNear(px.max, {1920 - 40, 1080 - 30}, "bar bottom-right");
  // The canvas itself still covers the whole screen (backgrounds reach under the notch).
  ExpectNear(ScreenRect(*u.ui, canvas).max, {1920, 1080}, "canvas");
}

TEST(UiLayout, MovingTheTransformMovesTheAnchoredPosition) {
  UiWorld u(1280, 720);  // one canvas unit is 2/3 of a pixel
  GameObject* canvas = u.Canvas();
  GameObject* icon = u.Box(canvas, "icon", {100, 50}, {80, 80});
  u.ui->Elements();
  // World positions of UI objects are screen pixels: an icon dragged to the finger sits under it.
  icon->transform().SetPosition({300, 200, 0});
  ExpectNear(u.Centre(icon), {300, 200}, "centre after the move");
  Rect* r = icon->GetComponent<Rect>();
  ExpectNear(r->anchoredPosition(), Vec2(300, 200) * 1.5f - Vec2(960, 540), "anchored position after the move");
  // And setting the anchored position moves it back.
  r->SetAnchoredPosition({100, 50});
  ExpectNear(u.Centre(icon), (Vec2(960, 540) + Vec2(100, 50)) / 1.5f, "centre after setting it back");
}

// A panel with a button 150 units right of its centre, and another panel to the left. At 1280x720
// a canvas unit is 2/3 of a pixel and the canvas centre is at (640, 360).
struct TwoPanels {
  TwoPanels() { u.world.SetClock(std::make_unique<FixedClock>(1.0 / 60)); }
  Rect& RectOf(GameObject* o) { return *o->GetComponent<Rect>(); }

  UiWorld u{1280, 720};
  GameObject* canvas = u.Canvas();
  GameObject* panel = u.Box(canvas, "panel", {0, 0}, {600, 400}, false);
  GameObject* other = u.Box(canvas, "other", {-600, 0}, {300, 300}, false);
  GameObject* button = u.Box(panel, "button", {150, 0}, {100, 100});
};

TEST(UiLayout, ChangesAfterALayoutLandWhereTheyShowAndTakeTouchesThere) {
  struct Case {
    const char* change;
    std::function<void(TwoPanels&)> apply;
    Vec2 centre;  // where the button then is, in pixels
  };
  const Case cases[] = {
      {"its anchored position",
       [](TwoPanels& p) {
         p.RectOf(p.button).SetAnchoredPosition({300, 0});
       },
       {840, 360}},
      {"a tween of its anchored position",
       [](TwoPanels& p) {
         Tweens::AnchoredPosition(p.RectOf(p.button), {-150, 150}, 0.5f);
       },
       {540, 460}},
      {"its parent's rectangle",
       [](TwoPanels& p) {
         p.RectOf(p.panel).SetAnchoredPosition({0, -300});
       },
       {740, 160}},
      {"a tween of its parent's scale", [](TwoPanels& p) { Tweens::Scale(p.panel->transform(), 2, 0.5f); }, {840, 360}},
      {"a new parent", [](TwoPanels& p) { p.button->transform().SetParent(&p.other->transform(), false); }, {340, 360}},
      {"hidden, moved and shown again",
       [](TwoPanels& p) {
         p.button->SetActive(false);
         EXPECT_EQ(p.u.ui->HitTest({740, 360}), nullptr) << "hidden";
         p.RectOf(p.button).SetAnchoredPosition({0, 150});
         p.u.world.Step();
         p.button->SetActive(true);
       },
       {640, 460}},
      {"a larger screen",
       [](TwoPanels& p) {
         p.u.world.screen().width = 1920;
         p.u.world.screen().height = 1080;
       },
       {1110, 540}},
      {"the safe area alone",
       [](TwoPanels& p) {
         p.u.world.screen().safeArea = {200, 0, 0, 0};  // a notch at the left: the middle moves 100 px right
       },
       {840, 360}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.change);
    TwoPanels p;
    p.u.world.Step();
    ASSERT_EQ(p.u.ui->HitTest({740, 360}), p.button);
    c.apply(p);
    for (int frame = 0; frame < 40; ++frame) p.u.world.Step();
    ExpectNear(p.u.Centre(p.button), c.centre, "centre");
    EXPECT_EQ(p.u.ui->HitTest(c.centre), p.button);
    EXPECT_EQ(p.u.ui->HitTest({740, 360}), nullptr) << "where it was";
  }
}

TEST(UiLayout, GroupChangesAfterALayoutReachEverythingBelow) {
  TwoPanels p;
  CanvasGroup* group = p.panel->AddComponent<CanvasGroup>();
  p.u.world.Step();
  group->SetAlpha(0.5f);
  EXPECT_FLOAT_EQ(p.u.ui->ElementOf(*p.button)->tint.a, 0.5f);
  group->SetBlocksRaycasts(false);
  EXPECT_EQ(p.u.ui->HitTest({740, 360}), nullptr);
  group->SetBlocksRaycasts(true);
  EXPECT_EQ(p.u.ui->HitTest({740, 360}), p.button);
}

TEST(UiLayout, ComponentsAddedAndDestroyedAfterALayoutCountAtOnce) {
  UiWorld u(1280, 720);
  GameObject* canvas = u.Canvas();
  GameObject* box = u.Box(canvas, "box", {0, 0}, {200, 200}, false);
  const Vec2 centre = u.Centre(box);
  EXPECT_EQ(u.ui->HitTest(centre), nullptr);  // nothing drawn there yet
  Image* image = box->AddComponent<Image>();
  EXPECT_EQ(u.ui->HitTest(centre), box);
  CanvasGroup* group = box->AddComponent<CanvasGroup>();
  group->SetBlocksRaycasts(false);
  EXPECT_EQ(u.ui->HitTest(centre), nullptr);
  u.world.Destroy(group);
  u.world.Step();
  EXPECT_EQ(u.ui->HitTest(centre), box);
  u.world.Destroy(image);
  u.world.Step();
  EXPECT_EQ(u.ui->HitTest(centre), nullptr);
}

// Shows another object when it starts, as a level shows its icon screen.
class ShowOnStart : public Component {
 public:
  GameObject* target = nullptr;
  void Start() override { target->SetActive(true); }
};

// Reads its own position when it starts, as a draggable icon takes its home.
class HomeOnStart : public Component {
 public:
  void Start() override { home = Vec2(transform().localPosition()); }
  Vec2 home{-1};
};

TEST(UiLayout, StartSeesTheLaidOutPositionOfAnElementShownDuringStarts) {
  UiWorld u;
  GameObject* canvas = u.Canvas();
  GameObject* screen = u.Box(canvas, "screen", {0, 0}, {1000, 400}, false);
  screen->SetActive(false);
  GameObject* icon = u.Box(screen, "icon", {-300, 120}, {100, 100});
  auto* home = icon->AddComponent<HomeOnStart>();
  u.world.CreateObject("level")->AddComponent<ShowOnStart>()->target = screen;
  u.world.Step();
  ExpectNear(home->home, {-300, 120}, "home read in Start");
}

}  // namespace
}  // namespace cw::test
