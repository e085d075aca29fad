#pragma once
// The UI of a world: lays out every canvas each frame, routes pointer events (mouse, fingers, the
// script runner's injected pointers) to the topmost target, feeds keyboard keys to the on-screen
// controls and draws the canvases through the renderer's 2D overlay.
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

class UiSystem : public Subsystem {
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
    uint64_t layout = 0;  // the layout that element belongs to
  };
  Parts& PartsOf(GameObject& o);

  void Layout(Vec2 screenPx);
  void Collect(GameObject& o, Canvas* canvas, Vec2 parentMin, Vec2 parentMax, const Inherited& in);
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
  std::unordered_map<const GameObject*, Parts> parts_;
  uint64_t layouts_ = 0;  // layouts done
  std::map<int, Pointer> pointers_;
  std::vector<Queued> queue_;
  std::function<GameObject*(Vec2)> scenePicker_;
  float minControlPx_ = 48;
  bool hooked_ = false;
};

// The first object from `hit` up through its parents that carries a PointerHandler.
GameObject* PointerHandlerObject(GameObject* hit);

}  // namespace cw
