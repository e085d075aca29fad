#pragma once
// Pointer events for components: a component that also derives from PointerHandler receives the
// events of the pointers (mouse, fingers) that press, drag, drop on or hover its object.
#include "engine/core/math.h"

namespace cw {

class GameObject;

// One pointer event, as a handler sees it.
struct PointerEvent {
  int pointerId = 0;              // mouse 0, fingers from 1; script runner ids as injected
  Vec2 position{0};               // screen pixels, origin top-left
  Vec2 delta{0};                  // movement since the previous event of this pointer
  Vec2 pressPosition{0};          // where the pointer went down
  GameObject* pressed = nullptr;  // the object that received pointer down
  GameObject* dragged = nullptr;  // the object being dragged, if a drag is on
  GameObject* over = nullptr;     // the topmost object under the pointer (UI or scene)
};

// Mixin for components that react to pointers. The first object, from the one hit upwards through
// its parents, that carries a PointerHandler receives the event, on all its handlers.
class PointerHandler {
 public:
  virtual ~PointerHandler() = default;
  virtual void OnPointerDown(const PointerEvent&) {}
  virtual void OnPointerUp(const PointerEvent&) {}
  // Released over the object it was pressed on.
  virtual void OnPointerClick(const PointerEvent&) {}
  virtual void OnBeginDrag(const PointerEvent&) {}
  virtual void OnDrag(const PointerEvent&) {}
  virtual void OnEndDrag(const PointerEvent&) {}
  // A drag ended over this object; runs before the dragged object's OnEndDrag.
  virtual void OnDrop(const PointerEvent&) {}
  virtual void OnPointerEnter(const PointerEvent&) {}
  virtual void OnPointerExit(const PointerEvent&) {}
  // True for controls that follow the finger at once (sticks, sliders) rather than after the
  // pointer has moved far enough to count as a drag.
  virtual bool DragsAtOnce() const { return false; }
};

}  // namespace cw
