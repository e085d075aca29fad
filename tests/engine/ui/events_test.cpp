/*
 * Drives the UI with simulated taps and drags and checks who receives them, in what order, and
 * what a button's bindings then call. Journal components write the pointer events they get into
 * one shared list, while Clicks and Painter stand at the far end of a button's onClick and keep
 * what arrives. Some tests build their canvas in code through UiWorld. Others load a scene file,
 * for which the component types must be registered first, then inject a press and a release and
 * step the world so that they are handled. Those also break one name in the scene and expect the
 * load to fail with a message naming it.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/core/log.h"
#include "engine/render/material.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas_group.h"
#include "ui_fixture.h"

namespace cw::test {
namespace {

// Writes every pointer event it gets to a shared journal, tagged with its object's name.
class Journal : public Component, public PointerHandler {
 public:
  // The list is borrowed and Note writes to it without a null check, so a journal that gets events
  // needs a real one. The tests declare the list before their UiWorld, so it is destroyed after
  // the objects that point to it.
  explicit Journal(std::vector<std::string>* out = nullptr) : out_(out) {}
  void OnPointerDown(const PointerEvent&) override { Note("down"); }
  void OnPointerUp(const PointerEvent&) override { Note("up"); }
  void OnPointerClick(const PointerEvent&) override { Note("click"); }
  void OnBeginDrag(const PointerEvent&) override { Note("begin"); }
  // Left out of the journal, so the expected order does not depend on how many moves a drag is
  // made of.
  void OnDrag(const PointerEvent&) override {}
  void OnEndDrag(const PointerEvent&) override { Note("end"); }
  // The handler is the object dropped on, and the name after the colon is the object that was
  // dragged.
  void OnDrop(const PointerEvent& e) override { Note("drop:" + (e.dragged ? e.dragged->name() : "?")); }
  void OnPointerEnter(const PointerEvent&) override { Note("enter"); }
  void OnPointerExit(const PointerEvent&) override { Note("exit"); }

 private:
  void Note(const std::string& what) { out_->push_back(gameObject().name() + " " + what); }
  std::vector<std::string>* out_;
};

// Counts the button operations it receives.
class Clicks : public Component {
 public:
  // The names given here are the ones a button's onClick entry uses to find the method, in code
  // and in scene files alike. Renaming one breaks those bindings.
  static void Describe(TypeBuilder<Clicks>& t) {
    t.Operation("Pressed", &Clicks::Pressed);
    t.Operation("Level", &Clicks::Level);
  }
  void Pressed() { ++count; }
  void Level(int n) { level = n; }
  int count = 0;
  int level = 0;
};

// Keeps the material a pattern button hands it.
class Painter : public Component {
 public:
  static void Describe(TypeBuilder<Painter>& t) { t.Operation("Paint", &Painter::Paint); }
  // Keeps the pointer it was handed, so a test can compare it with the material LoadMaterial
  // returns and tell a shared object from a copy.
  void Paint(std::shared_ptr<Material> m) { got = std::move(m); }
  std::shared_ptr<Material> got;
};

// Keeps the order and any duplicates. The search covers the whole entry, so an object whose name
// contains the searched word would match as well.
std::vector<std::string> Matching(const std::vector<std::string>& all, const std::string& what) {
  std::vector<std::string> out;
  for (auto& s : all)
    if (s.find(what) != std::string::npos) out.push_back(s);
  return out;
}

TEST(UiEvents, DisabledButtonsIgnoreClicks) {
  // The tests that use this component each register it themselves, so any of them can run alone.
  Registry::Add<Clicks>("TestClicks");
  struct Case {
    const char* what;
    bool interactable, groupInteractable;
    int clicks;
  };
  // A click needs both the button and the group around it to be interactable. Turning off either
  // one gives no click and the same reason from WhyNotTappable.
  for (const Case c : {Case{"enabled", true, true, 1}, Case{"not interactable", false, true, 0},
                       Case{"in a locked group", true, false, 0}}) {
    SCOPED_TRACE(c.what);
    UiWorld u;
    GameObject* canvas = u.Canvas();
    GameObject* panel = u.Box(canvas, "panel", {0, 0}, {800, 600}, false);
    panel->AddComponent<CanvasGroup>()->SetInteractable(c.groupInteractable);
    GameObject* target = u.world.CreateObject("GameManager");
    auto* clicks = target->AddComponent<Clicks>();
    GameObject* b = u.Box(panel, "btn", {0, 0}, {200, 100});
    auto* button = b->AddComponent<Button>();
    button->SetInteractable(c.interactable);
    button->onClick = {{target, "Pressed", {}}};
    u.Tap(u.Centre(b));
    EXPECT_EQ(clicks->count, c.clicks);
    EXPECT_EQ(u.ui->WhyNotTappable(*b), c.clicks ? "" : "not interactable");
  }
}

// An icon that follows the finger, like the furnishing icons: optionally pointer-transparent while
// dragged so that the release is seen by what lies below it.
class Dragger : public Journal {
 public:
  Dragger(std::vector<std::string>* out, bool seeThrough) : Journal(out), seeThrough_(seeThrough) {}
  void OnBeginDrag(const PointerEvent& e) override {
    Journal::OnBeginDrag(e);
    // Done while the drag is still going on, because the icon sits under the finger at the
    // release. Were it still a target, it would be hit in place of the spot below and receive its
    // own drop.
    if (seeThrough_) GetComponent<Image>()->raycastTarget = false;
    // Puts the icon under the finger at once instead of waiting for the next move.
    OnDrag(e);
  }
  void OnDrag(const PointerEvent& e) override { transform().SetPosition(Vec3(e.position, 0)); }

 private:
  bool seeThrough_;
};

TEST(UiEvents, DropReachesTheTargetBeforeTheDragEnds) {
  struct Case {
    bool seeThrough;
    std::vector<std::string> drops;
  };
  // The same drag with two outcomes: a see-through icon lets the spot get the drop, while one that
  // still catches pointers gets it itself.
  for (const Case& c : {Case{true, {"spot drop:icon"}}, Case{false, {"icon drop:icon"}}}) {
    SCOPED_TRACE(c.seeThrough ? "icon lets pointers through" : "icon catches pointers");
    std::vector<std::string> log;
    UiWorld u;
    GameObject* canvas = u.Canvas();
    GameObject* spot = u.Box(canvas, "spot", {400, 0}, {200, 200});
    spot->AddComponent<Journal>(&log);
    GameObject* icon = u.Box(canvas, "icon", {-400, 0}, {120, 120});
    icon->AddComponent<Dragger>(&log, c.seeThrough);
    u.Drag(u.Centre(icon), u.Centre(spot));
    EXPECT_EQ(Matching(log, "drop"), c.drops);
    if (c.seeThrough) {
      // The release comes first, then the drop on the target, and only then the end of the drag,
      // so a target can act while the dragged object has not yet finished. Enter and exit are
      // filtered out below, as they are not part of this order.
      const std::vector<std::string> order{"icon down", "icon begin", "icon up", "spot drop:icon", "icon end"};
      std::vector<std::string> got;
      for (auto& s : log)
        if (s.find("enter") == std::string::npos && s.find("exit") == std::string::npos) got.push_back(s);
      EXPECT_EQ(got, order);
    }
  }
}

TEST(UiEvents, DropWithNoUiBelowGoesToTheSceneObject) {
  std::vector<std::string> log;
  UiWorld u;
  GameObject* canvas = u.Canvas();
  GameObject* icon = u.Box(canvas, "icon", {-600, 0}, {120, 120});
  icon->AddComponent<Dragger>(&log, true);
  GameObject* bed = u.world.CreateObject("BedSpot");
  bed->AddComponent<Journal>(&log);
  GameObject* bedCollider = u.world.CreateObject("Collider", bed);  // the ray hits a child
  // Stands in for a ray into the scene: right of x = 1200 it hits the collider. The journal is on
  // the collider's parent, so the events have to climb from the child that was hit.
  u.ui->SetScenePicker([&](Vec2 px) { return px.x > 1200 ? bedCollider : nullptr; });
  // Ends at x = 1500, where the picker answers. The icon is see-through while dragged, so no UI is
  // in the way there.
  u.Drag(u.Centre(icon), {1500, 540});
  EXPECT_EQ(Matching(log, "drop"), std::vector<std::string>{"BedSpot drop:icon"});
  EXPECT_EQ(Matching(log, "BedSpot enter").size(), 1u);
  EXPECT_EQ(Matching(log, "BedSpot exit").size(), 1u) << "the finger left the screen";
}

TEST(UiEvents, TopmostTargetTakesThePointer) {
  std::vector<std::string> log;
  UiWorld u;
  GameObject* back = u.Canvas(0);
  GameObject* front = u.Canvas(5);
  // Scene order puts `back` after `front`; sort order must still win.
  GameObject* low = u.Box(back, "low", {0, 0}, {400, 400});
  low->AddComponent<Journal>(&log);
  GameObject* high = u.Box(front, "high", {0, 0}, {200, 200});
  high->AddComponent<Journal>(&log);
  GameObject* label = u.world.CreateObject("label", high);
  label->AddComponent<Rect>();
  label->AddComponent<Image>();  // a child graphic: its presses go to the handler above it
  u.Tap(u.Centre(high));
  EXPECT_EQ(Matching(log, "click"), std::vector<std::string>{"high click"});
  // The hit test returns the topmost graphic itself, although the click above went to its parent's
  // handler. WhyNotTappable names that same graphic as the cover.
  EXPECT_EQ(u.ui->HitTest(u.Centre(high)), label);
  EXPECT_EQ(u.ui->WhyNotTappable(*low), "covered by /Canvas5/high/label");
  // Hiding the box takes its label with it, so nothing covers the low one any longer.
  high->SetActive(false);
  EXPECT_EQ(u.ui->WhyNotTappable(*high), "hidden");
  EXPECT_EQ(u.ui->WhyNotTappable(*low), "");
}

TEST(UiEvents, SmallControlsStillTakeAFingerWidthOfTouch) {
  UiWorld u(1920, 1080);
  // 48 * 320 / 160 = 96.
  u.world.screen().dpi = 320;  // 48 dp is 96 px
  Registry::Add<Clicks>("TestClicks");
  GameObject* canvas = u.Canvas();
  canvas->GetComponent<Canvas>()->matchWidthOrHeight = 0;  // 1 unit = 1 px
  GameObject* target = u.world.CreateObject("target");
  auto* clicks = target->AddComponent<Clicks>();
  GameObject* b = u.Box(canvas, "tiny", {0, 0}, {30, 30});
  b->AddComponent<Button>()->onClick = {{target, "Pressed", {}}};
  const Vec2 c = u.Centre(b);
  // The touch area reaches 96 / 2 = 48 px from the centre, so 45 is inside and 60, in the next
  // tap, is outside. Both lie beyond the button's own half width of 15, so the one click can only
  // come from the widened area.
  u.Tap(c + Vec2(45, 0));  // inside 96 px around the centre
  u.Tap(c + Vec2(0, 60));  // outside
  EXPECT_EQ(clicks->count, 1);
}

TEST(UiEvents, ButtonCallsBoundInTheSceneFile) {
  Registry::Add<Clicks>("TestClicks");
  RegisterUiComponents();
  const std::string scene = R"({"objects": [
    {"name": "GameManager", "components": [{"type": "TestClicks"}]},
    {"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
      {"name": "btnLevel3", "components": [
        {"type": "Rect", "sizeDelta": [200, 120]}, {"type": "Image", "color": "#ffcc00"},
        {"type": "Button", "onClick": [{"target": "/GameManager", "op": "Level", "arg": 3}]}]}]}]})";
  World world(WorldOptions{SceneFolder("menu", scene)});
  auto& ui = world.AddSubsystem<UiSystem>(world);
  ASSERT_TRUE(world.LoadSceneNow("menu")) << world.loadError();
  const Vec2 c = ui.ScreenCentre(*world.Find("/Canvas/btnLevel3")).value();
  // Press and release are both queued before the one step, which must still make a click of them.
  ui.InjectPointer(1, PointerPhase::Down, c);
  ui.InjectPointer(1, PointerPhase::Up, c);
  world.Step();
  // Level starts at 0, so 3 shows that the operation ran and that the number from the scene file
  // reached it.
  EXPECT_EQ(world.Find("/GameManager")->GetComponent<Clicks>()->level, 3);

  // A binding to an operation nobody has fails the load and names it.
  std::string bad = scene;
  // The 7 is the length of the word with its quotes. Searching with the quotes finds the operation
  // and passes over btnLevel3, which contains the same word.
  bad.replace(bad.find("\"Level\""), 7, "\"Levle\"");
  World other(WorldOptions{SceneFolder("menu", bad)});
  LogCapture quiet;
  EXPECT_FALSE(other.LoadSceneNow("menu"));
  EXPECT_NE(other.loadError().find("no component of '/GameManager' has the operation 'Levle'"), std::string::npos)
      << other.loadError();
  EXPECT_NE(other.loadError().find("btnLevel3"), std::string::npos) << other.loadError();
}

TEST(UiEvents, ButtonPassesAMaterialByName) {
  Registry::Add<Painter>("TestPainter");
  RegisterUiComponents();
  const std::string scene = R"({"objects": [
    {"name": "Walls", "components": [{"type": "TestPainter"}]},
    {"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
      {"name": "btnStars", "components": [
        {"type": "Rect", "sizeDelta": [200, 120]}, {"type": "Image"},
        {"type": "Button", "onClick": [{"target": "/Walls", "op": "Paint", "argMaterial": "Stars"}]}]}]}]})";
  const std::string dir = SceneFolder("walls", scene);
  std::filesystem::create_directories(dir + "/materials");
  // Has to be written before the scene loads, since the load already looks the material up by
  // name. The temporary stream closes at the end of the statement.
  std::ofstream(dir + "/materials/Stars.json") << R"({"color": "#ffcc00"})";
  World world(WorldOptions{dir});
  auto& ui = world.AddSubsystem<UiSystem>(world);
  ASSERT_TRUE(world.LoadSceneNow("walls")) << world.loadError();
  auto* painter = world.Find("/Walls")->GetComponent<Painter>();
  const Vec2 c = ui.ScreenCentre(*world.Find("/Canvas/btnStars")).value();
  ui.InjectPointer(1, PointerPhase::Down, c);
  ui.InjectPointer(1, PointerPhase::Up, c);
  world.Step();
  ASSERT_NE(painter->got, nullptr);
  EXPECT_EQ(painter->got->name, "Stars");
  EXPECT_EQ(painter->got, LoadMaterial(world, "Stars")) << "the shared material, not a copy";

  // A text where the operation wants a material is refused with a warning, not misread.
  LogCapture log;
  // Cleared so that the check after the call shows whether Paint ran.
  painter->got = nullptr;
  // The call returns true even though the operation is refused, so its result does not say that
  // Paint ran. The pointer still being null and the warning show that it did not.
  EXPECT_TRUE(Registry::CallOp(*painter, "Paint", OpArg{std::string("Stars")}));
  EXPECT_EQ(painter->got, nullptr);
  EXPECT_TRUE(log.Contains("operation 'Paint' called with the wrong kind of argument"));

  // A material that does not exist fails the load and names it.
  std::string bad = scene;
  // Again matched with its quotes, so that the name btnStars stays whole and can be looked for in
  // the error.
  bad.replace(bad.find("\"Stars\""), 7, "\"Strs\"");
  World other(WorldOptions{SceneFolder("walls", bad)});
  EXPECT_FALSE(other.LoadSceneNow("walls"));
  EXPECT_NE(other.loadError().find("unknown material 'Strs'"), std::string::npos) << other.loadError();
  EXPECT_NE(other.loadError().find("btnStars"), std::string::npos) << other.loadError();
}

}  // namespace
}  // namespace cw::test
