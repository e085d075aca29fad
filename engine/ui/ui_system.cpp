/*
 * Flattens the canvases' object trees into a depth-first list of elements, then picks pointer
 * targets, delivers events and draws from that list. elements_ and nodes_ run in parallel, while
 * parts_ gives each object its sorted components and its index, which counts only while its layout
 * number equals layouts_. Changes mark single elements dirty or ask for a full layout, and the
 * next Layout call settles them before input, queries or drawing use the list.
 */
#include "engine/ui/ui_system.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "engine/platform/device.h"
#include "engine/platform/event_pump.h"
#include "engine/render/draw2d.h"
#include "engine/render/renderer.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/graphic.h"
#include "engine/ui/hold_button.h"
#include "engine/ui/rect.h"
#include "engine/ui/selectable.h"
#include "engine/ui/stick.h"
#include "engine/ui/ui_geometry.h"
#include "engine/ui/ui_painter.h"

namespace cw {
namespace {

constexpr float kMinControlDp = 48;
constexpr float kDragThresholdDp = 10;

// At 160 dpi one dp is one pixel; at 320 dpi the 48 dp control minimum becomes 96 pixels.
float DpToPx(const Screen& s, float dp) {
  return dp * s.dpi / 160.0f;
}

// A canvas inside a canvas is laid out as part of the outer one.
bool InsideAnotherCanvas(const Canvas& c) {
  // Disabled canvases above do not count, so a canvas nested only in those is laid out as a root.
  for (const GameObject* o = c.gameObject().parent(); o; o = o->parent())
    if (const Canvas* outer = o->GetComponent<Canvas>(); outer && outer->enabled()) return true;
  return false;
}

// The first of an object's components of a kind that is not destroyed.
template <class T>
T* FirstLive(const std::vector<T*>& components) {
  for (T* c : components)
    if (!c->IsDestroyed()) return c;
  return nullptr;
}

bool IsSelfOrBelow(const GameObject* o, const GameObject& ancestor) {
  for (; o; o = o->parent())
    if (o == &ancestor) return true;
  return false;
}

// Handlers are collected before the first call because a handler may change the component list.
// Each is tested again just before its turn, so one that an earlier handler destroyed or disabled
// is skipped.
template <class Fn>
void Deliver(GameObject* target, Fn fn, const PointerEvent& e) {
  if (!target || target->IsDestroyed()) return;
  std::vector<std::pair<Component*, PointerHandler*>> handlers;
  for (auto& c : target->components())
    if (auto* h = dynamic_cast<PointerHandler*>(c.get())) handlers.push_back({c.get(), h});
  for (auto& [c, h] : handlers)
    if (!c->IsDestroyed() && c->isActiveAndEnabled()) (h->*fn)(e);
}

bool DragsAtOnce(GameObject* o) {
  if (!o) return false;
  for (auto& c : o->components())
    if (auto* h = dynamic_cast<PointerHandler*>(c.get()); h && h->DragsAtOnce()) return true;
  return false;
}

}  // namespace

// Climbs from the hit object to the nearest one with an active handler, so a press on a label
// inside a button reaches the button.
GameObject* PointerHandlerObject(GameObject* hit) {
  for (GameObject* o = hit; o; o = o->parent())
    for (auto& c : o->components())
      if (!c->IsDestroyed() && c->isActiveAndEnabled() && dynamic_cast<PointerHandler*>(c.get())) return o;
  return nullptr;
}

// layout

UiSystem::Parts& UiSystem::PartsOf(GameObject& o) {
  Parts& p = parts_[&o];
  const auto& components = o.components();
  // The sorted lists are reused until the number of components changes. On a rebuild, element and
  // layout are carried over so that the object keeps its place in the current layout.
  if (p.components == components.size()) return p;
  const Parts old = p;
  p = Parts{};
  p.components = components.size();
  p.element = old.element;
  p.layout = old.layout;
  for (const auto& c : components) {
    Component* raw = c.get();
    if (auto* r = dynamic_cast<Rect*>(raw)) p.rects.push_back(r);
    if (auto* sel = dynamic_cast<Selectable*>(raw)) p.selectables.push_back(sel);
    if (auto* g = dynamic_cast<CanvasGroup*>(raw)) p.groups.push_back(g);
    if (auto* g = dynamic_cast<Graphic*>(raw)) p.graphics.push_back(g);
    if (auto* h = dynamic_cast<HoldButton*>(raw)) p.holds.push_back(h);
    if (auto* st = dynamic_cast<Stick*>(raw)) p.sticks.push_back(st);
  }
  return p;
}

bool UiSystem::NeedsFullLayout(const Screen& screen) const {
  if (fullLayoutDue_ || screen.width != laidOutFor_.width || screen.height != laidOutFor_.height ||
      screen.dpi != laidOutFor_.dpi || screen.safeArea != laidOutFor_.safeArea)
    return true;
  // Canvas settings are compared with the copies LayoutAll took, so writing these fields directly
  // is noticed without any call to the UI.
  for (const CanvasUse& u : canvases_) {
    const Canvas& c = *u.canvas;
    if (c.sortOrder != u.sortOrder || c.referenceResolution != u.referenceResolution ||
        c.matchWidthOrHeight != u.matchWidthOrHeight || c.safeArea != u.safeArea)
      return true;
  }
  return false;
}

void UiSystem::Layout(Vec2 screenPx) {
  Screen screen = world_.screen();
  screen.width = static_cast<int>(screenPx.x);
  screen.height = static_cast<int>(screenPx.y);
  // While this is set, MarkDirty and OnTransformChanged ignore changes, so the layout's own work
  // cannot mark elements dirty again.
  layingOut_ = true;
  const bool full = NeedsFullLayout(screen);
  if (!full) {
    // Sorted indices put parents before their descendants. With 3, 5 and 9 dirty and node 3 ending
    // at 7, this lays out 3, skips 5 as already covered, then lays out 9. Duplicates drop out the
    // same way.
    std::sort(dirty_.begin(), dirty_.end());
    size_t done = 0;  // elements before this are laid out
    for (const size_t i : dirty_) {
      if (fullLayoutDue_) break;  // a subtree changed in shape
      if (i < done) continue;     // below one laid out already
      done = nodes_[i].end;
      Relayout(i);
    }
  }
  dirty_.clear();
  // A partial pass that found a changed tree has left the lists unreliable, so everything is
  // rebuilt in the same call.
  if (full || fullLayoutDue_) LayoutAll(screen);
#ifndef NDEBUG
  else
    CheckAgainstFullLayout(screen);
#endif
  layingOut_ = false;
}

#ifndef NDEBUG
// Debug builds check each partial layout against a full one: a difference is a change that did
// not tell the UI (a field written without its setter, a transform the UI does not watch).
void UiSystem::CheckAgainstFullLayout(const Screen& screen) {
  const std::vector<UiElement> partial = elements_;
  // The full result replaces the partial one and stays in use. The comparison is exact, floats
  // included, so both paths must compute each value in the same way.
  LayoutAll(screen);
  for (size_t i = 0; i < partial.size() && i < elements_.size(); ++i)
    if (!(partial[i] == elements_[i])) {
      std::fprintf(stderr, "UI layout: %s changed without telling the UI\n", elements_[i].object->Path().c_str());
      std::abort();
    }
  if (partial.size() != elements_.size()) {
    std::fprintf(stderr, "UI layout: %zu elements laid out, %zu shown\n", partial.size(), elements_.size());
    std::abort();
  }
}
#endif

void UiSystem::LayoutAll(const Screen& screen) {
  // Forget raises fullLayoutDue_, so the flag is cleared after it. Raising layouts_ then makes
  // every index stored in parts_ stale at once, without visiting the entries.
  Forget();
  fullLayoutDue_ = false;
  ++layouts_;
  laidOutFor_ = screen;
  minControlPx_ = DpToPx(screen, kMinControlDp);
  for (Canvas* c : world_.Tracked<Canvas>())
    if (!InsideAnotherCanvas(*c))
      canvases_.push_back({c, c->sortOrder, c->referenceResolution, c->matchWidthOrHeight, c->safeArea});
  // Lower orders come first and are drawn underneath; canvases with equal orders keep the sequence
  // in which the world lists them.
  std::stable_sort(canvases_.begin(), canvases_.end(),
                   [](const CanvasUse& a, const CanvasUse& b) { return a.sortOrder < b.sortOrder; });
  for (const CanvasUse& u : canvases_) {
    Inherited root;
    u.canvas->Layout(screen, root.min, root.max);
    Collect(u.canvas->gameObject(), *u.canvas, kNoParent, root);
  }
  for (const Node& n : nodes_) {
    holds_.insert(holds_.end(), n.parts->holds.begin(), n.parts->holds.end());
    sticks_.insert(sticks_.end(), n.parts->sticks.begin(), n.parts->sticks.end());
  }
}

// Lays out one subtree in place, starting from what its parent handed down last time, so nothing
// above it is visited. `in` is a copy because Collect writes to nodes_ and may make it grow.
void UiSystem::Relayout(size_t index) {
  const size_t end = nodes_[index].end;
  const size_t parent = nodes_[index].parent;
  Canvas& canvas = *elements_[index].canvas;
  Inherited in;
  if (parent == kNoParent)
    canvas.Layout(laidOutFor_, in.min, in.max);
  else
    in = nodes_[parent].down;
  cursor_ = index;
  Collect(*elements_[index].object, canvas, parent, in);
  // Ending at another index means objects appeared or vanished. If a subtree that ended at 7 now
  // ends at 6, every later index is off by one.
  if (cursor_ != end) fullLayoutDue_ = true;
}

void UiSystem::Collect(GameObject& o, Canvas& canvas, size_t parent, const Inherited& in) {
  if (!o.activeInHierarchy()) return;
  Parts& parts = PartsOf(o);
  o.transform().SetWatcher(this);
  UiElement e;
  e.object = &o;
  e.canvas = &canvas;
  Inherited next = in;
  // Only the root canvas's own object takes this branch. A nested canvas is treated as an ordinary
  // object, because `canvas` remains the outer one all the way down.
  if (&o == &canvas.gameObject()) {
    e.min = Vec2(0);
    e.size = canvas.size();
  } else {
    if (Rect* r = FirstLive(parts.rects); r && r->enabled()) {
      r->Layout(in.min, in.max);
      e.min = r->rectMin();
      e.size = r->size();
    } else {
      // No rectangle of its own: it covers its parent's.
      e.min = in.min - Vec2(o.transform().localPosition());
      e.size = in.max - in.min;
    }
    next.min = e.min;
    next.max = e.min + e.size;
  }
  const Mat4 m = o.transform().localToWorldMatrix();
  // The x axis, y axis and translation columns of the matrix are kept; depth plays no part in the
  // 2D map.
  e.toScreen = {Vec2(m[0]), Vec2(m[1]), Vec2(m[3])};

  // Groups affect their own object as well as those below. Opacities multiply, so 0.5 inside 0.5
  // gives 0.25, and a flag once turned off stays off further down.
  for (const CanvasGroup* g : parts.groups) {
    if (g->IsDestroyed() || !g->enabled()) continue;
    next.tint.a *= std::clamp(g->alpha(), 0.0f, 1.0f);
    next.interactable = next.interactable && g->interactable();
    next.blocksRaycasts = next.blocksRaycasts && g->blocksRaycasts();
  }
  const Selectable* sel = FirstLive(parts.selectables);
  if (sel && !sel->enabled()) sel = nullptr;
  if (sel) {
    next.tint *= sel->Tint();
    // The press squeeze scales about the control's centre on screen, with everything on it.
    next.press = UiAffine::ScaleAbout(e.toScreen.Apply(e.Centre()), sel->PressScale()).Then(in.press);
  }
  e.tint = next.tint;
  e.interactable = next.interactable;
  e.blocksRaycasts = next.blocksRaycasts;
  // toScreen is left without the squeeze, so the hit area does not shrink under a pointer pressing
  // near its edge.
  e.drawToScreen = e.toScreen.Then(next.press);
  e.minHitPx = sel || FirstLive(parts.sticks) ? minControlPx_ : 0;
  for (Graphic* g : parts.graphics)
    if (!g->IsDestroyed() && g->enabled()) {
      e.graphic = g;
      break;
    }

  // The index is taken before the children are visited, so a parent precedes its whole subtree.
  // When relaying out, cursor_ starts inside the list and existing entries are overwritten.
  const size_t index = cursor_++;
  const Node node{&parts, parent, 0, o.parent(), o.children().size(), next};
  if (index < elements_.size()) {                              // laying out again in place
    if (elements_[index].object != &o) fullLayoutDue_ = true;  // shown or hidden without a word
    elements_[index] = e;
    nodes_[index] = node;
  } else {
    parts.element = index;
    parts.layout = layouts_;
    elements_.push_back(e);
    nodes_.push_back(node);
  }
  for (GameObject* child : o.children()) Collect(*child, canvas, index, next);
  // The node is looked up again because adding children may have moved the vector's storage. `end`
  // is one past the last descendant.
  nodes_[index].end = cursor_;
}

void UiSystem::Forget() {
  elements_.clear();
  nodes_.clear();
  cursor_ = 0;
  dirty_.clear();
  canvases_.clear();
  holds_.clear();
  sticks_.clear();
  // Entries in parts_ still carry the current layout number until LayoutAll raises it. Code using
  // their indices must therefore test this flag or lay out first, as the lists are now empty.
  fullLayoutDue_ = true;
}

void UiSystem::MarkDirty(const GameObject& object) {
  // With a full layout pending, single marks add nothing, and the stored indices may point into
  // emptied lists.
  if (fullLayoutDue_ || layingOut_) return;
  const auto it = parts_.find(&object);
  if (it != parts_.end() && it->second.layout == layouts_)
    dirty_.push_back(it->second.element);
  else if (object.activeInHierarchy())
    fullLayoutDue_ = true;  // shown but not laid out: something came that did not say so
}

void UiSystem::OnTransformChanged(Transform& t) {
  if (fullLayoutDue_ || layingOut_) return;
  const GameObject& o = t.gameObject();
  const auto it = parts_.find(&o);
  if (it == parts_.end() || it->second.layout != layouts_) {
    t.SetWatcher(nullptr);  // no longer laid out; watched again if it comes back
    if (o.activeInHierarchy()) fullLayoutDue_ = true;
    return;
  }
  // A new parent or a different child count changes the shape of the tree, which a partial pass
  // cannot absorb. Any other change only needs this subtree laid out again.
  const Node& n = nodes_[it->second.element];
  if (o.parent() != n.parentObject || o.children().size() != n.children)
    fullLayoutDue_ = true;
  else
    dirty_.push_back(it->second.element);
}

void RelayoutBelow(const Component& c) {
  if (UiSystem* ui = UiSystem::Of(c.world())) ui->MarkDirty(c.gameObject());
}

void RelayoutAll(const Component& c) {
  if (UiSystem* ui = UiSystem::Of(c.world())) ui->MarkAllDirty();
}

// Searches from the last element to the first, so the topmost one wins. It uses the list as it
// stands, so callers lay out beforehand. An element that is not interactable still takes the hit
// and covers what lies beneath.
const UiElement* UiSystem::UiHit(Vec2 px) const {
  for (auto it = elements_.rbegin(); it != elements_.rend(); ++it) {
    const UiElement& e = *it;
    if (!e.graphic || !e.graphic->raycastTarget || !e.blocksRaycasts) continue;
    const std::optional<UiAffine> inv = e.toScreen.Inverse();
    if (!inv) continue;
    const Vec2 local = inv->Apply(px);
    Vec2 half = e.size * 0.5f;
    // The minimum is turned into own units: 48 pixels at 2 pixels per unit give a half size of 12,
    // so a button 10 units wide is hit up to 12 from its centre instead of 5.
    if (e.minHitPx > 0) half = glm::max(half, Vec2(e.minHitPx * 0.5f / std::max(e.PixelsPerUnit(), 1e-6f)));
    const Vec2 d = glm::abs(local - e.Centre());
    if (d.x <= half.x && d.y <= half.y) return &e;
  }
  return nullptr;
}

GameObject* UiSystem::Pick(Vec2 px) {
  if (const UiElement* e = UiHit(px)) return e->object;
  return scenePicker_ ? scenePicker_(px) : nullptr;
}

// queries

const std::vector<UiElement>& UiSystem::Elements() {
  Layout({static_cast<float>(world_.screen().width), static_cast<float>(world_.screen().height)});
  return elements_;
}

// The pointer leads into elements_, so it must not be kept across another layout.
const UiElement* UiSystem::ElementOf(const GameObject& object) {
  Elements();
  auto it = parts_.find(&object);
  return it == parts_.end() || it->second.layout != layouts_ ? nullptr : &elements_[it->second.element];
}

std::optional<Vec2> UiSystem::ScreenCentre(const GameObject& object) {
  const UiElement* e = ElementOf(object);
  if (!e) return std::nullopt;
  return e->toScreen.Apply(e->Centre());
}

std::optional<Vec2> UiSystem::ScreenToLocal(const GameObject& object, Vec2 px) {
  const UiElement* e = ElementOf(object);
  if (!e) return std::nullopt;
  const std::optional<UiAffine> inv = e->toScreen.Inverse();
  if (!inv) return std::nullopt;
  return inv->Apply(px);
}

GameObject* UiSystem::HitTest(Vec2 px) {
  Elements();
  return Pick(px);
}

// An empty string means that a tap at the object's centre would reach it. The tests run in order,
// and the first obstacle found is the one reported.
std::string UiSystem::WhyNotTappable(const GameObject& object) {
  if (!object.activeInHierarchy()) return "hidden";
  const UiElement* e = ElementOf(object);
  if (!e) return "not on a canvas";
  const Vec2 c = e->toScreen.Apply(e->Centre());
  const Screen& s = world_.screen();
  if (c.x < 0 || c.y < 0 || c.x >= static_cast<float>(s.width) || c.y >= static_cast<float>(s.height))
    return "off screen";
  const Selectable* sel = object.GetComponent<Selectable>();
  if (!e->interactable || (sel && !sel->IsInteractable())) return "not interactable";
  const UiElement* hit = UiHit(c);
  // A hit on a child counts as reaching the object. A hit on an ancestor, or none, means the
  // object itself takes no pointers; anything else is covering it.
  if (hit && IsSelfOrBelow(hit->object, object)) return "";
  if (!hit || IsSelfOrBelow(&object, *hit->object)) return "not a pointer target";
  return "covered by " + hit->object->Path();
}

// events

void UiSystem::InjectPointer(int pointerId, PointerPhase phase, Vec2 px) {
  // The event waits in the queue until OnInput, though the input's pointer count is told at once.
  queue_.push_back({pointerId, phase, px});
  world_.input().NotePointer(phase == PointerPhase::Down ? 1 : phase == PointerPhase::Up ? -1 : 0);
}

float UiSystem::DragThresholdPx() const {
  return DpToPx(world_.screen(), kDragThresholdDp);
}

PointerEvent UiSystem::EventFor(int id, const Pointer& p, Vec2 delta) const {
  PointerEvent e;
  e.pointerId = id;
  e.position = p.position;
  e.delta = delta;
  e.pressPosition = p.pressPosition;
  e.pressed = p.pressed;
  e.dragged = p.dragging ? p.drag : nullptr;
  e.over = p.over;
  return e;
}

void UiSystem::Hover(int id, Pointer& p, GameObject* handler) {
  if (handler == p.hovered) return;
  GameObject* old = p.hovered;
  // The slot changes before either callback, and the old object hears the exit before the new one
  // hears the enter.
  p.hovered = handler;
  Deliver(old, &PointerHandler::OnPointerExit, EventFor(id, p, Vec2(0)));
  Deliver(handler, &PointerHandler::OnPointerEnter, EventFor(id, p, Vec2(0)));
}

void UiSystem::Handle(const Queued& q) {
  // Handlers of the previous event may have changed the UI, and Pick does not lay out by itself.
  Elements();
  Pointer& p = pointers_[q.id];
  const Vec2 delta = q.px - p.position;
  p.position = q.px;
  p.over = Pick(q.px);
  GameObject* handler = PointerHandlerObject(p.over);
  switch (q.phase) {
    case PointerPhase::Down: {
      if (p.down) return;  // a second down without an up: keep the first press
      p.down = true;
      p.dragging = false;
      p.pressPosition = q.px;
      Hover(q.id, p, handler);
      // The press is tied to this object: later drag and up events go to it even when the pointer
      // has moved elsewhere.
      p.pressed = p.drag = handler;
      Deliver(p.pressed, &PointerHandler::OnPointerDown, EventFor(q.id, p, Vec2(0)));
      break;
    }
    case PointerPhase::Move: {
      Hover(q.id, p, handler);
      if (!p.down || !p.drag) break;
      // At 320 dpi the pointer must travel 20 pixels from the press, unless a handler drags at
      // once. The move that starts the drag also delivers the first OnDrag.
      if (!p.dragging && (DragsAtOnce(p.drag) || glm::length(q.px - p.pressPosition) >= DragThresholdPx())) {
        p.dragging = true;
        Deliver(p.drag, &PointerHandler::OnBeginDrag, EventFor(q.id, p, delta));
      }
      if (p.dragging) Deliver(p.drag, &PointerHandler::OnDrag, EventFor(q.id, p, delta));
      break;
    }
    case PointerPhase::Up: {
      if (!p.down) break;
      const PointerEvent e = EventFor(q.id, p, delta);
      Deliver(p.pressed, &PointerHandler::OnPointerUp, e);
      // A click needs the release over the object that was pressed. p.pressed is tested again
      // because OnPointerUp may destroy that object, and OnObjectDestroyed then clears the slot.
      if (p.pressed && handler == p.pressed) Deliver(p.pressed, &PointerHandler::OnPointerClick, e);
      if (p.dragging) {
        // The target hears of the drop before the dragged object hears the drag has ended.
        Deliver(handler, &PointerHandler::OnDrop, e);
        Deliver(p.drag, &PointerHandler::OnEndDrag, e);
      }
      p.down = p.dragging = false;
      p.pressed = p.drag = nullptr;
      if (q.id != 0) {  // a finger leaves the screen; the mouse stays where it is
        Hover(q.id, p, nullptr);
        // `p` refers to the erased entry from here on, so nothing may use it afterwards.
        pointers_.erase(q.id);
      }
      break;
    }
  }
}

void UiSystem::PollControls() {
  Elements();
  // By index: a control's calls may change the UI, and a forgotten layout empties the lists.
  for (size_t i = 0; i < holds_.size(); ++i)
    if (HoldButton* h = holds_[i]; !h->IsDestroyed() && h->isActiveAndEnabled()) h->PollKeys(world_.input());
  for (size_t i = 0; i < sticks_.size(); ++i)
    if (Stick* s = sticks_[i]; !s->IsDestroyed() && s->isActiveAndEnabled()) s->PollKeys(world_.input());
}

void UiSystem::OnInput() {
  HookRenderer();
  std::vector<Queued> batch;
  if (EventPump* events = world_.Get<EventPump>())
    for (const PointerEventRaw& r : events->pointerEvents())
      batch.push_back({r.id,
                       r.kind == PointerEventRaw::Down ? PointerPhase::Down
                       : r.kind == PointerEventRaw::Up ? PointerPhase::Up
                                                       : PointerPhase::Move,
                       r.px});
  batch.insert(batch.end(), queue_.begin(), queue_.end());
  // The queue is emptied before any handler runs, so events injected by handlers wait for the next
  // OnInput. Device events are handled ahead of the injected ones.
  queue_.clear();
  for (const Queued& q : batch) Handle(q);
  PollControls();
}

void UiSystem::OnBeforeStart() {
  Elements();
}

// Called at scene load and again on each input pass, until a renderer is found. The callback holds
// `this`, so the system must stay alive as long as the renderer can call it.
void UiSystem::HookRenderer() {
  if (hooked_) return;
  if (Renderer* renderer = FindRenderer(world_)) {
    renderer->AddOverlaySource([this](DrawList2D& out, int w, int h) { Draw(out, w, h); });
    hooked_ = true;
  }
}

void UiSystem::OnSceneLoaded() {
  HookRenderer();
}

void UiSystem::OnSceneUnload() {
  pointers_.clear();
  // Nodes point into parts_, so they are dropped before the entries they refer to.
  Forget();
  parts_.clear();
}

void UiSystem::OnObjectDestroyed(GameObject& object) {
  for (auto& [id, p] : pointers_)
    for (GameObject** slot : {&p.pressed, &p.drag, &p.hovered, &p.over})
      if (*slot == &object) *slot = nullptr;
  const auto it = parts_.find(&object);
  if (it == parts_.end()) return;
  // The layout is discarded only if this object belongs to it, and before its entry is erased,
  // because a node points to that entry.
  if (it->second.layout == layouts_) Forget();
  parts_.erase(it);
}

// drawing

namespace {

// A ring of dots turning once a second, over a light veil: the platform's busy indicator.
void DrawBusyIndicator(UiPainter& painter, const Screen& s, Vec2 size, double seconds) {
  const UiAffine id;
  const std::vector<Vec2> veil = RoundedRectOutline(Vec2(0), size, 0, 0);
  painter.FillConvex(veil, id, Color(0, 0, 0, 0.25f), nullptr, {});
  const float radius = DpToPx(s, 28), dot = DpToPx(s, 7);
  constexpr int kDots = 8;
  const int lead = static_cast<int>(std::fmod(seconds, 1.0) * kDots);
  for (int i = 0; i < kDots; ++i) {
    const float a = 6.2831853f * static_cast<float>(i) / kDots;
    const Vec2 c = size * 0.5f + Vec2(std::sin(a), -std::cos(a)) * radius;
    // Adding kDots keeps the remainder from going negative. The leading dot gets fade 0 and full
    // opacity; the one just ahead of it gets 7/8 and an opacity of 0.3.
    const float fade = static_cast<float>((lead - i + kDots) % kDots) / kDots;
    const auto circle = RoundedRectOutline(c - dot, Vec2(dot * 2), dot, 6);
    painter.FillConvex(circle, id, Color(1, 1, 1, 1 - 0.8f * fade), nullptr, {});
  }
}

}  // namespace

void UiSystem::Draw(DrawList2D& out, int width, int height) {
  const Vec2 size(static_cast<float>(width), static_cast<float>(height));
  Layout(size);
  UiPainter painter(out);
  // Every enabled graphic of an object is drawn here, whereas hit tests look only at the first.
  // List order puts children over their parents.
  for (size_t i = 0; i < elements_.size(); ++i)
    for (Graphic* g : nodes_[i].parts->graphics)
      if (!g->IsDestroyed() && g->enabled()) g->Draw(painter, elements_[i]);
  if (const Device* device = Device::Of(world_); device && device->busyIndicatorShown())
    DrawBusyIndicator(painter, world_.screen(), size, world_.time().unscaledTime());
}

}  // namespace cw
