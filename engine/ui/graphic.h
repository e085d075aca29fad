#pragma once
// Something the UI draws for an object (an image, a text), with its colour and whether it catches
// pointers.
#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/registry.h"

namespace cw {

class UiPainter;
struct UiElement;

class Graphic : public Component {
 public:
  static void Describe(TypeBuilder<Graphic>& t);

  Color color{1};             // multiplies the picture; alpha is opacity
  bool raycastTarget = true;  // catches pointers; off lets them through to what lies below

  // Adds this graphic's triangles for the laid-out element.
  virtual void Draw(UiPainter& painter, const UiElement& element) const = 0;

  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace cw
