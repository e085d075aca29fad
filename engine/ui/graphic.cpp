/*
 * Registers the fields common to drawn components and calls RelayoutAll whenever one is enabled or
 * disabled.
 */
#include "engine/ui/graphic.h"

#include "engine/ui/ui_system.h"

namespace cw {

void Graphic::Describe(TypeBuilder<Graphic>& t) {
  t.Field("color", &Graphic::color);
  t.Field("raycastTarget", &Graphic::raycastTarget);
}

void Graphic::OnEnable() {
  RelayoutAll(*this);
}

void Graphic::OnDisable() {
  RelayoutAll(*this);
}

}  // namespace cw
