/*
 * Drives sticks, hold buttons and sliders with injected pointers and keys, and checks what reaches
 * the input axes and the bound operations. A press is injected in screen pixels, a world step lets
 * the UI handle it, and the results are then read from the input, the control or a small recording
 * component. Much of the attention goes to letting go: with several fingers, off the control, or
 * when the control is hidden or disabled while held. Most checks need a step after the injection,
 * but hiding a stick frees its axes at once.
 */
#include <gtest/gtest.h>

#include "engine/ui/canvas_group.h"
#include "engine/ui/hold_button.h"
#include "engine/ui/slider.h"
#include "engine/ui/stick.h"
#include "ui_fixture.h"

namespace cw::test {
namespace {

// Records the calls that controls make. The log keeps their order, so "DU" means one press
// followed by one release, and an extra or missing call changes the string.
class Rope : public Component {
 public:
  // Bindings such as onDown name an operation as text, so the methods have to be registered here
  // under those names.
  static void Describe(TypeBuilder<Rope>& t) {
    t.Operation("Down", &Rope::Down);
    t.Operation("Up", &Rope::Up);
    t.Operation("Volume", &Rope::Volume);
  }
  void Down() { log += "D"; }
  void Up() { log += "U"; }
  void Volume(float v) { volume = v; }
  std::string log;
  // Outside the slider's range of 0 to 1, so a call that never came cannot pass for a value.
  float volume = -1;
};

// A stick on a 1920x1080 canvas with its knob and both axes wired up. The base is 300 units wide,
// which gives a reach of 150 px from the centre.
struct StickWorld : UiWorld {
  StickWorld() : UiWorld(1920, 1080) {
    GameObject* canvas = Canvas();
    canvas->GetComponent<cw::Canvas>()->matchWidthOrHeight = 0;  // 1 unit = 1 px
    base = Box(canvas, "Stick", {-600, 200}, {300, 300});
    GameObject* knobObj = Box(base, "Knob", {0, 0}, {120, 120});
    stick = base->AddComponent<Stick>();
    stick->axisX = "TowerCranH";
    stick->axisY = "TowerCranV";
    stick->knob = knobObj->GetComponent<Rect>();
    centre = Centre(base);
  }
  Vec2 Axes() { return {world.input().GetAxis("TowerCranH"), world.input().GetAxis("TowerCranV")}; }
  GameObject* base;
  Stick* stick;
  Vec2 centre;
};

TEST(UiControls, StickReachesExactlyOneAtFullDeflection) {
  struct Case {
    Vec2 offsetPx;  // from the stick's centre; the reach is 150 px
    Vec2 axes;
  };
  // Screen y grows downwards while the axis grows upwards, so an offset of -150 gives +1. Offsets
  // past the reach, such as -400, are held at full deflection, and 148.5 / 150 gives 0.99.
  const Case cases[] = {
      {{150, 0}, {1, 0}},     {{-400, 0}, {-1, 0}},      {{0, -150}, {0, 1}},  // up the screen is +1
      {{0, 150.3f}, {0, -1}}, {{148.5f, 0}, {0.99f, 0}},                       // slightly less stays below 1
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "offset " << c.offsetPx.x << ", " << c.offsetPx.y);
    // A fresh world per case, so no held pointer or axis value carries over.
    StickWorld s;
    s.ui->InjectPointer(1, PointerPhase::Down, s.centre);
    s.ui->InjectPointer(1, PointerPhase::Move, s.centre + c.offsetPx);
    s.world.Step();
    const Vec2 a = s.Axes();
    // Rest and full deflection must be exact, without rounding error; values in between are
    // compared with a tolerance and must stay below 1.
    if (std::abs(c.axes.x) == 1 || c.axes.x == 0) {
      EXPECT_EQ(a.x, c.axes.x);
    } else {
      EXPECT_NEAR(a.x, c.axes.x, 1e-5f);
      EXPECT_LT(a.x, 1.0f);
    }
    EXPECT_EQ(a.y, c.axes.y);
    // The knob follows within reach, then springs back with the axes when let go.
    EXPECT_LE(glm::length(s.stick->knob->anchoredPosition()), 150.001f);
    s.ui->InjectPointer(1, PointerPhase::Up, s.centre + c.offsetPx);
    s.world.Step();
    EXPECT_EQ(s.Axes(), Vec2(0));
    EXPECT_EQ(s.stick->knob->anchoredPosition(), Vec2(0));
  }
}

TEST(UiControls, StickDiagonalStaysOnTheCircleAndKeysFeedTheSameAxes) {
  StickWorld s;
  s.ui->InjectPointer(1, PointerPhase::Down, s.centre);
  // Far outside the reach on both axes. The result is scaled back to length 1, about (0.71, 0.71),
  // and not clamped per axis to (1, 1).
  s.ui->InjectPointer(1, PointerPhase::Move, s.centre + Vec2(300, -300));
  s.world.Step();
  EXPECT_NEAR(glm::length(s.Axes()), 1.0f, 1e-5f);
  s.ui->InjectPointer(1, PointerPhase::Up, s.centre);
  s.world.Step();

  s.world.input().SetKey("a", true);
  s.world.input().SetKey("up", true);
  s.world.Step();
  // Keys set the two axes separately, so a diagonal from keys is (-1, 1) and longer than 1, unlike
  // one from the stick.
  EXPECT_EQ(s.Axes(), Vec2(-1, 1));
  s.world.input().SetKey("a", false);
  s.world.Step();
  EXPECT_EQ(s.Axes(), Vec2(0, 1));
  s.base->SetActive(false);  // hidden controls let their axes go
  // Read without a step in between: the axes are let go inside SetActive.
  EXPECT_EQ(s.Axes(), Vec2(0));
}

TEST(UiControls, HoldButtonFeedsItsAxisAndCallsWhileHeld) {
  Registry::Add<Rope>("TestRope");
  UiWorld u;
  GameObject* canvas = u.Canvas();
  GameObject* crane = u.world.CreateObject("Crane");
  Rope* rope = crane->AddComponent<Rope>();
  GameObject* b = u.Box(canvas, "RopeDown", {0, 0}, {160, 160});
  auto* hold = b->AddComponent<HoldButton>();
  hold->axis = "Rope";
  hold->axisValue = -1;
  hold->keys = {"s"};
  hold->onDown = {{crane, "Down", {}}};
  hold->onUp = {{crane, "Up", {}}};
  const Vec2 c = u.Centre(b);

  u.ui->InjectPointer(1, PointerPhase::Down, c);
  // The second press must not call onDown again; the log below has a single D for both fingers.
  u.ui->InjectPointer(2, PointerPhase::Down, c + Vec2(10, 0));  // a second finger on it
  u.world.Step();
  EXPECT_EQ(u.world.input().GetAxis("Rope"), -1);
  u.ui->InjectPointer(1, PointerPhase::Up, c);
  u.world.Step();
  EXPECT_TRUE(hold->isHeld()) << "still held by the second finger";
  // The release belongs to the finger that pressed, wherever it is now. If it counted only over
  // the button, the button would stay held.
  u.ui->InjectPointer(2, PointerPhase::Up, c + Vec2(600, 0));  // let go off the button
  u.world.Step();
  EXPECT_EQ(u.world.input().GetAxis("Rope"), 0);
  EXPECT_EQ(rope->log, "DU");

  // The bound key takes the same path as a finger: it feeds the axis and calls onDown and onUp
  // once each.
  u.world.input().SetKey("s", true);
  u.world.Step();
  EXPECT_EQ(u.world.input().GetAxis("Rope"), -1);
  u.world.input().SetKey("s", false);
  u.world.Step();
  EXPECT_EQ(rope->log, "DUDU");

  hold->SetInteractable(false);
  u.ui->InjectPointer(1, PointerPhase::Down, c);
  u.world.Step();
  EXPECT_EQ(rope->log, "DUDU") << "a disabled hold button ignores presses";
}

// Runs two ways of holding against four ways of stopping, eight cases in all. In each of them the
// hold must end with exactly one Up call and a zero axis.
TEST(UiControls, HoldButtonHiddenOrDisabledWhileHeldLetsGoAtOnce) {
  Registry::Add<Rope>("TestRope");
  enum class By { Finger, Key };
  enum class Stop { Hide, HideParent, NotInteractable, GroupNotInteractable };
  for (By by : {By::Finger, By::Key})
    for (Stop stop : {Stop::Hide, Stop::HideParent, Stop::NotInteractable, Stop::GroupNotInteractable}) {
      SCOPED_TRACE(testing::Message() << "held by " << (by == By::Finger ? "finger" : "key") << ", stop "
                                      << static_cast<int>(stop));
      UiWorld u;
      GameObject* canvas = u.Canvas();
      // The recorder sits outside the panel, so hiding the panel cannot affect it.
      Rope* rope = u.world.CreateObject("Crane")->AddComponent<Rope>();
      GameObject* panel = u.Box(canvas, "Panel", {0, 0}, {400, 400});
      auto* group = panel->AddComponent<CanvasGroup>();
      GameObject* b = u.Box(panel, "RopeDown", {0, 0}, {160, 160});
      auto* hold = b->AddComponent<HoldButton>();
      hold->axis = "Rope";
      hold->keys = {"e"};
      hold->onDown = {{&rope->gameObject(), "Down", {}}};
      hold->onUp = {{&rope->gameObject(), "Up", {}}};
      const Vec2 c = u.Centre(b);
      if (by == By::Finger)
        u.ui->InjectPointer(1, PointerPhase::Down, c);
      else
        u.world.input().SetKey("e", true);
      u.world.Step();
      // Without a hold in progress the rest of the case would prove nothing.
      ASSERT_EQ(rope->log, "D");

      switch (stop) {
        case Stop::Hide:
          b->SetActive(false);
          break;
        case Stop::HideParent:
          panel->SetActive(false);
          break;
        case Stop::NotInteractable:
          hold->SetInteractable(false);
          break;
        case Stop::GroupNotInteractable:
          group->SetInteractable(false);
          break;
      }
      u.world.Step();
      EXPECT_EQ(rope->log, "DU");
      EXPECT_EQ(u.world.input().GetAxis("Rope"), 0);
      EXPECT_FALSE(hold->isHeld());

      // Let go while stopped, then back: nothing more happens.
      if (by == By::Finger)
        u.ui->InjectPointer(1, PointerPhase::Up, c);
      else
        u.world.input().SetKey("e", false);
      // The real release arrives after the forced one and must not add a second U.
      u.world.Step();
      // Undoes all four ways of stopping, whichever was used. The button comes back released: no
      // new D appears and the axis stays 0.
      b->SetActive(true);
      panel->SetActive(true);
      hold->SetInteractable(true);
      group->SetInteractable(true);
      u.world.Step();
      EXPECT_EQ(rope->log, "DU");
      EXPECT_EQ(u.world.input().GetAxis("Rope"), 0);
    }
}

TEST(UiControls, StickHiddenWhileHeldLetsGoAndIgnoresTheLateRelease) {
  StickWorld s;
  s.ui->InjectPointer(1, PointerPhase::Down, s.centre);
  s.ui->InjectPointer(1, PointerPhase::Move, s.centre + Vec2(150, 0));
  s.world.Step();
  ASSERT_EQ(s.Axes(), Vec2(1, 0));
  s.base->SetActive(false);
  EXPECT_EQ(s.Axes(), Vec2(0));
  // If the hidden stick still followed this finger, the vertical axis would go to -1 and the knob
  // would move down.
  s.ui->InjectPointer(1, PointerPhase::Move, s.centre + Vec2(0, 150));
  s.ui->InjectPointer(1, PointerPhase::Up, s.centre + Vec2(0, 150));
  s.world.Step();
  s.base->SetActive(true);
  s.world.Step();
  EXPECT_EQ(s.Axes(), Vec2(0));
  EXPECT_EQ(s.stick->knob->anchoredPosition(), Vec2(0));
}

// The press lands on the left end of a 600 px track and the finger then moves to 150 px right of
// the centre, so the value is (300 + 150) / 600 = 0.75. The fill image and the bound operation
// must both receive it.
TEST(UiControls, SliderFollowsTheFinger) {
  Registry::Add<Rope>("TestRope");
  UiWorld u;
  GameObject* canvas = u.Canvas();
  GameObject* settings = u.world.CreateObject("Settings");
  Rope* sink = settings->AddComponent<Rope>();
  GameObject* track = u.Box(canvas, "Volume", {0, 0}, {600, 60});
  GameObject* fillObj = u.Box(track, "Fill", {0, 0}, {600, 60});
  fillObj->GetComponent<Image>()->fillMethod = FillMethod::Horizontal;
  auto* slider = track->AddComponent<Slider>();
  slider->fill = fillObj->GetComponent<Image>();
  // The binding lists no argument of its own; Volume is called with the slider's value.
  slider->onValueChanged = {{settings, "Volume", {}}};
  const Vec2 c = u.Centre(track);
  const float halfPx = 300;  // 1920x1080: one unit is one pixel
  u.ui->InjectPointer(1, PointerPhase::Down, c - Vec2(halfPx, 0));
  u.ui->InjectPointer(1, PointerPhase::Move, c + Vec2(halfPx * 0.5f, 0));
  u.world.Step();
  EXPECT_NEAR(slider->value, 0.75f, 1e-4f);
  EXPECT_NEAR(slider->fill->fillAmount, 0.75f, 1e-4f);
  EXPECT_NEAR(sink->volume, 0.75f, 1e-4f);
}

}  // namespace
}  // namespace cw::test
