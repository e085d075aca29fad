#pragma once
// One laid-out UI object of the current frame: where its rectangle is on screen and what it
// inherits from the canvas, groups and buttons above it.
#include <optional>

#include "engine/core/math.h"

namespace cw {

class Canvas;
class GameObject;
class Graphic;

// A 2D affine map: p -> o + x * p.x + y * p.y.
struct UiAffine {
  Vec2 x{1, 0}, y{0, 1}, o{0};
  Vec2 Apply(Vec2 p) const { return o + x * p.x + y * p.y; }
  UiAffine Then(const UiAffine& outer) const;
  std::optional<UiAffine> Inverse() const;
  // Scale about a point, in the output space.
  static UiAffine ScaleAbout(Vec2 centre, float s);
  bool operator==(const UiAffine&) const = default;
};

struct UiElement {
  GameObject* object = nullptr;
  Canvas* canvas = nullptr;
  Graphic* graphic = nullptr;  // the first enabled graphic on the object, if any
  Vec2 min{0}, size{0};        // the rectangle in the object's own units
  UiAffine toScreen;           // own units -> screen pixels (hit tests)
  UiAffine drawToScreen;       // the same with press animations applied (drawing)
  Color tint{1};               // group opacity and button looks, multiplied down the tree
  bool interactable = true;    // no group above turns interaction off
  bool blocksRaycasts = true;  // no group above lets pointers through
  float minHitPx = 0;          // controls: the hit area grows to at least this many pixels

  Vec2 Centre() const { return min + size * 0.5f; }
  // Pixels per own unit along x (the canvas scale times any scaling in between).
  float PixelsPerUnit() const { return glm::length(toScreen.x); }
  bool operator==(const UiElement&) const = default;
};

}  // namespace cw
