#include "game/missions/draggable.h"

#include "engine/core/world.h"
#include "engine/tween/tweens.h"
#include "engine/ui/image.h"
#include "engine/ui/rect.h"
#include "engine/ui/ui_tweens.h"

namespace cw {

void Draggable::Start() {
  if (GameObject* picture = Picture()) pos1 = picture->transform().localPosition();
}

void Draggable::OnBeginDrag(const PointerEvent& e) {
  OnDrag(e);
  // The release must be seen by the spot beneath the picture.
  if (GameObject* picture = Picture())
    if (auto* image = picture->GetComponent<Image>()) image->raycastTarget = false;
}

void Draggable::OnDrag(const PointerEvent& e) {
  // The icons' canvas is the screen overlay: world positions there are screen pixels.
  if (GameObject* picture = Picture()) picture->transform().SetPosition(Vec3(e.position, 0));
}

void Draggable::OnEndDrag(const PointerEvent&) {
  GameObject* picture = Picture();
  Rect* rect = picture ? picture->GetComponent<Rect>() : nullptr;
  if (!rect) return;
  // The tween lives on the picture, so the picture's image outlives it.
  Image* image = picture->GetComponent<Image>();
  Tweens::AnchoredPosition(*rect, Vec2(pos1), kReturnTime).SetEase(Ease::Linear).SetSnapping(false).OnComplete([image] {
    if (image) image->raycastTarget = true;
  });
}

void Draggable::returntoposition(GameObject* obj) {
  if (Rect* rect = obj ? obj->GetComponent<Rect>() : nullptr)
    Tweens::AnchoredPosition(*rect, Vec2(pos1), 0).SetEase(Ease::Linear);
}

void Draggable::destroy(GameObject* gb) {
  if (gb) world().Destroy(gb);
}

void Draggable::Describe(TypeBuilder<Draggable>& t) {
  t.Field("Sprite", &Draggable::Sprite);
  t.Operation("returntoposition", &Draggable::returntoposition);
  t.Operation("destroy", &Draggable::destroy);
}

}  // namespace cw
