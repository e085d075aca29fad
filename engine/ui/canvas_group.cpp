/*
 * Each setter returns early when the value is unchanged, so writing the same alpha every frame
 * asks for no new layout. A real change calls RelayoutBelow for the group's subtree, while
 * switching the component on or off calls RelayoutAll.
 */
#include "engine/ui/canvas_group.h"

#include "engine/ui/ui_system.h"

namespace cw {

void CanvasGroup::Describe(TypeBuilder<CanvasGroup>& t) {
  t.Field("alpha", &CanvasGroup::alpha_);
  t.Field("interactable", &CanvasGroup::interactable_);
  t.Field("blocksRaycasts", &CanvasGroup::blocksRaycasts_);
}

void CanvasGroup::SetAlpha(float alpha) {
  if (alpha == alpha_) return;
  alpha_ = alpha;
  RelayoutBelow(*this);
}

void CanvasGroup::SetInteractable(bool interactable) {
  if (interactable == interactable_) return;
  interactable_ = interactable;
  RelayoutBelow(*this);
}

void CanvasGroup::SetBlocksRaycasts(bool blocks) {
  if (blocks == blocksRaycasts_) return;
  blocksRaycasts_ = blocks;
  RelayoutBelow(*this);
}

void CanvasGroup::OnEnable() {
  RelayoutAll(*this);
}

void CanvasGroup::OnDisable() {
  RelayoutAll(*this);
}

}  // namespace cw
