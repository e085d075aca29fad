#pragma once
// A text in the UI: wrapped to its rectangle's width, aligned in it, with an optional outline.
#include <string>
#include <vector>

#include "engine/ui/graphic.h"

namespace cw {

enum class TextAlign { TopLeft, Top, TopRight, Left, Center, Right, BottomLeft, Bottom, BottomRight };

class Text : public Graphic {
 public:
  static void Describe(TypeBuilder<Text>& t);
  Text() { raycastTarget = false; }  // labels let presses through to their button

  std::string text;
  float fontSize = 48;  // canvas units
  TextAlign alignment = TextAlign::Center;
  bool wrap = true;  // break lines at spaces to fit the width
  Color outlineColor{0, 0, 0, 1};
  float outlineWidth = 0;  // canvas units; 0 for none

  // The lines the text breaks into for a rectangle `width` wide (canvas units).
  std::vector<std::string> Lines(float width) const;
  void Draw(UiPainter& painter, const UiElement& element) const override;
};

}  // namespace cw

CW_ENUM_NAMES(cw::TextAlign, "TopLeft", "Top", "TopRight", "Left", "Center", "Right", "BottomLeft", "Bottom",
              "BottomRight");
