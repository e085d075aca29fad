/*
 * Turns script commands into pointer events for the UI. Aim finds the screen pixel of an object,
 * the commands queue events through Send, and SendNext hands them to the UI one per call. The
 * finger's state and position describe the end of what is planned, not what has been sent, so a
 * command is checked against the events still waiting before it.
 */
#include "app/finger.h"

#include <fmt/format.h>

#include "engine/render/camera.h"
#include "engine/ui/rect.h"
#include "engine/ui/ui_system.h"

namespace cw::app {
namespace {

// The script's pointer id: a finger of its own, apart from the mouse (0) and real fingers.
constexpr int kScriptPointer = 100;
// Pointer moves in a drag, one per frame: enough for drag thresholds and hover changes.
constexpr int kDragMoves = 8;

// An object counts as within itself; a null `inner` gives false.
bool Within(const GameObject* inner, const GameObject& outer) {
  for (; inner; inner = inner->parent())
    if (inner == &outer) return true;
  return false;
}

}  // namespace

// Without `touchable`, `px` is written only on success. Release relies on this to keep the
// finger's old position when its target cannot be aimed at.
Failure Aim(World& world, GameObject& o, bool touchable, Vec2& px) {
  UiSystem* ui = UiSystem::Of(world);
  if (!ui) return std::string("this build has no UI to take pointer input");
  if (o.GetComponent<Rect>()) {
    if (touchable) {
      const std::string why = ui->WhyNotTappable(o);
      if (!why.empty()) return fmt::format("cannot touch '{}': {}", o.Path(), why);
    }
    const std::optional<Vec2> centre = ui->ScreenCentre(o);
    if (!centre) return fmt::format("'{}' is not on a shown canvas", o.Path());
    px = *centre;
    return std::nullopt;
  }

  // A scene object: where the main camera shows its origin.
  if (touchable && !o.activeInHierarchy()) return fmt::format("cannot touch '{}': hidden", o.Path());
  const Camera* camera = Camera::Main(world);
  if (!camera) return fmt::format("'{}' is a scene object and there is no main camera to aim with", o.Path());
  const Vec3 p = camera->WorldToScreenPoint(o.transform().position());
  const Screen& screen = world.screen();
  // A point behind the camera can still project to a pixel on the screen, so depth is checked too.
  // On a screen 1280 wide, x may be 0 but not 1280.
  if (p.z <= 0 || p.x < 0 || p.y < 0 || p.x >= screen.width || p.y >= screen.height)
    return fmt::format("'{}' is not in view of the main camera", o.Path());
  px = Vec2(p.x, p.y);
  if (touchable) {
    GameObject* hit = ui->HitTest(px);
    if (!hit) return fmt::format("cannot touch '{}': nothing there takes a touch", o.Path());
    // A hit on a child of the object or on one of its ancestors counts as reaching it; anything
    // else covers it.
    if (!Within(hit, o) && !Within(&o, *hit))
      return fmt::format("cannot touch '{}': covered by {}", o.Path(), hit->Path());
  }
  return std::nullopt;
}

UiSystem* Finger::Ui() const {
  return UiSystem::Of(loop_.world());
}

void Finger::Send(PointerPhase phase, Vec2 px) {
  planned_.push_back({phase, px});
  position_ = px;
}

bool Finger::SendNext() {
  if (planned_.empty()) return false;
  // Nothing is planned without a successful Press first, and its Aim fails when there is no UI.
  Ui()->InjectPointer(kScriptPointer, planned_.front().phase, planned_.front().px);
  planned_.pop_front();
  return true;
}

Failure Finger::Tap(GameObject& target) {
  if (Failure f = Press(target)) return f;
  Send(PointerPhase::Up, position_);
  down_ = false;
  return std::nullopt;
}

Failure Finger::Press(GameObject& target) {
  if (down_) return std::string("the finger is already down: release it first");
  Vec2 px;
  if (Failure f = Aim(loop_.world(), target, true, px)) return f;
  Send(PointerPhase::Down, px);
  down_ = true;
  return std::nullopt;
}

Failure Finger::Release(GameObject& target) {
  if (!down_) return std::string("the finger is not down: press first");
  Vec2 px = position_;
  Aim(loop_.world(), target, false, px);  // a target that has left the screen: lift the finger where it is
  // Moves there first, so that the finger is over the target before it lifts.
  if (px != position_) Send(PointerPhase::Move, px);
  Send(PointerPhase::Up, px);
  down_ = false;
  return std::nullopt;
}

Failure Finger::Drag(GameObject& from, GameObject& to) {
  Vec2 end;
  // The end is aimed before the press, so a bad target fails with nothing planned and the finger
  // still up.
  if (Failure f = Aim(loop_.world(), to, false, end)) return f;
  if (Failure f = Press(from)) return f;
  const Vec2 start = position_;
  // Counts from 1 so that the last move lands on the end: from x 100 to 180 the moves go to 110,
  // 120 and on to 180.
  for (int i = 1; i <= kDragMoves; ++i)
    Send(PointerPhase::Move, start + (end - start) * (static_cast<float>(i) / kDragMoves));
  Send(PointerPhase::Up, end);
  down_ = false;
  return std::nullopt;
}

}  // namespace cw::app
