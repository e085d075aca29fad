#pragma once
// The UI of a world: lays out the canvases, routes pointer events (mouse, fingers, the script
// runner's injected pointers) to the topmost target, feeds keyboard keys to the on-screen controls
// and draws the canvases through the renderer's 2D overlay.
//
// The layout is kept from call to call and only what changed is laid out again: a rectangle, group
// or control that changes, or a transform the UI watches that moves, lays out its object and
// everything below it; a UI component that comes or goes (shown, hidden, enabled, destroyed), a
// parent that changes, the screen or a canvas setting lays out everything.
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/world.h"
#include "engine/ui/pointer_handler.h"
#include "engine/ui/ui_element.h"

namespace cw {

class Canvas;
class CanvasGroup;
class Graphic;
class HoldButton;
class Rect;
class Selectable;
class Stick;
class DrawList2D;

enum class PointerPhase { Down, Move, Up };

class UiSystem : public Subsystem, public TransformWatcher {
 public:
  explicit UiSystem(World& world) : world_(world) {}
  // The UI of `world`, or nullptr when none is installed.
  static UiSystem* Of(World& world) { return world.Get<UiSystem>(); }

  // Queues a pointer event, handled in the next frame's input pass like a real one.
  void InjectPointer(int pointerId, PointerPhase phase, Vec2 px);
  // Finds the scene object under a screen point (a ray cast), for drops and hovers past the UI.
  void SetScenePicker(std::function<GameObject*(Vec2 px)> picker) { scenePicker_ = std::move(picker); }

  // ---- queries, on the current layout ----
  // Screen point of the centre of a UI object's rectangle; nullopt when it is not on a shown canvas.
  std::optional<Vec2> ScreenCentre(const GameObject& object);
  // The topmost pointer target at a point: a UI raycast target, else the scene object there.
  GameObject* HitTest(Vec2 px);
  // Why a tap on the object's centre would not reach it: "" when it would, else "hidden",
  // "not on a canvas", "off screen", "not interactable", "not a pointer target" or "covered by PATH".
  std::string WhyNotTappable(const GameObject& object);
  // A screen point in the object's own UI units (its rectangle's space).
  std::optional<Vec2> ScreenToLocal(const GameObject& object, Vec2 px);
  // The laid-out element of an object, or nullptr.
  const UiElement* ElementOf(const GameObject& object);
  // Every laid-out element in drawing order (back to front), after laying out again.
  const std::vector<UiElement>& Elements();

  // Adds the UI's triangles for a frame of w x h pixels.
  void Draw(DrawList2D& out, int width, int height);

  // The next layout lays out `object` and everything below it again.
  void MarkDirty(const GameObject& object);
  // The next layout lays out everything again.
  void MarkAllDirty() { fullLayoutDue_ = true; }
  void OnTransformChanged(Transform& t) override;

  void OnInput() override;
  // Lays out first, so that Start sees every shown element where it will be drawn.
  void OnBeforeStart() override;
  void OnSceneUnload() override;
  void OnSceneLoaded() override;
  void OnObjectDestroyed(GameObject& object) override;

 private:
  struct Pointer {
    Vec2 position{0}, pressPosition{0};
    bool down = false, dragging = false;
    GameObject* pressed = nullptr;  // receiver of down / up / click
    GameObject* drag = nullptr;     // receiver of the drag events
    GameObject* hovered = nullptr;  // receiver of enter / exit
    GameObject* over = nullptr;     // topmost object under it
  };
  struct Queued {
    int id;
    PointerPhase phase;
    Vec2 px;
  };

  // What an element passes down to those below it.
  struct Inherited {
    Vec2 min{0}, max{0};  // the rectangle children are laid out in, in the element's units
    Color tint{1};
    bool interactable = true, blocksRaycasts = true;
    UiAffine press;  // screen -> screen: press animations of controls above
  };

  // The UI components of one object, found once and again only when it gains components (they are
  // never taken out of an object, only marked destroyed), and where it stands in the last layout.
  struct Parts {
    size_t components = 0;  // the object's component count when these were found
    std::vector<Rect*> rects;
    std::vector<Selectable*> selectables;
    std::vector<CanvasGroup*> groups;
    std::vector<Graphic*> graphics;
    std::vector<HoldButton*> holds;
    std::vector<Stick*> sticks;
    size_t element = 0;   // index in elements_
    uint64_t layout = 0;  // the full layout that element belongs to
  };
  Parts& PartsOf(GameObject& o);

  // Beside each element: what it was laid out from, and what it hands down.
  struct Node {
    Parts* parts = nullptr;
    size_t parent = 0;  // index of the parent's element (kNoParent for a canvas)
    size_t end = 0;     // one past the last element below it
    GameObject* parentObject = nullptr;
    size_t children = 0;  // the object's child count, shown or not
    Inherited down;
  };
  static constexpr size_t kNoParent = SIZE_MAX;
  // A canvas's settings as the last full layout used them.
  struct CanvasUse {
    Canvas* canvas;
    int sortOrder;
    Vec2 referenceResolution;
    float matchWidthOrHeight;
    bool safeArea;
  };

  void Layout(Vec2 screenPx);
  bool NeedsFullLayout(const Screen& screen) const;
  void LayoutAll(const Screen& screen);
  // Lays out again the element at `index` and everything below it; finding what is below changed
  // in shape (shown or hidden without a word), it asks for a full layout.
  void Relayout(size_t index);
  void Collect(GameObject& o, Canvas& canvas, size_t parent, const Inherited& in);
  void Forget();
#ifndef NDEBUG
  void CheckAgainstFullLayout(const Screen& screen);
#endif
  const UiElement* UiHit(Vec2 px) const;
  GameObject* Pick(Vec2 px);
  void Handle(const Queued& q);
  void Hover(int id, Pointer& p, GameObject* handler);
  PointerEvent EventFor(int id, const Pointer& p, Vec2 delta) const;
  void PollControls();
  // Draws through the renderer's overlay once a renderer is running (it is installed after the UI).
  void HookRenderer();
  float DragThresholdPx() const;

  World& world_;
  std::vector<UiElement> elements_;
  std::vector<Node> nodes_;  // one per element
  size_t cursor_ = 0;        // where Collect writes the next element
  std::unordered_map<const GameObject*, Parts> parts_;
  uint64_t layouts_ = 0;       // full layouts done
  bool fullLayoutDue_ = true;  // the next layout lays out everything
  std::vector<size_t> dirty_;  // elements whose subtrees the next layout redoes
  bool layingOut_ = false;     // the layout's own transform writes are no news
  Screen laidOutFor_;          // the screen of the last full layout
  std::vector<CanvasUse> canvases_;
  std::vector<HoldButton*> holds_;  // the controls PollControls feeds
  std::vector<Stick*> sticks_;
  std::map<int, Pointer> pointers_;
  std::vector<Queued> queue_;
  std::function<GameObject*(Vec2)> scenePicker_;
  float minControlPx_ = 48;
  bool hooked_ = false;
};

// The first object from `hit` up through its parents that carries a PointerHandler.
GameObject* PointerHandlerObject(GameObject* hit);

// For UI components: `c` changed how its object and everything below it lay out or look.
void RelayoutBelow(const Component& c);
// For UI components: `c` came or went (shown, hidden, enabled, disabled), so everything is laid out.
void RelayoutAll(const Component& c);

}  // namespace cw
