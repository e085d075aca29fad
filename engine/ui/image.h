#pragma once
// A coloured rectangle, optionally rounded, optionally showing a picture, optionally filled only in
// part (progress bars fill from the left, timers fill round clockwise from the top).
#include <memory>

#include "engine/ui/graphic.h"
#include "engine/ui/picture.h"

namespace cw {

enum class FillMethod { None, Horizontal, Radial360 };

class Image : public Graphic {
 public:
  static void Describe(TypeBuilder<Image>& t);

  Picture picture;         // drawn stretched over the rectangle, tinted by colour
  float cornerRadius = 0;  // canvas units
  FillMethod fillMethod = FillMethod::None;
  float fillAmount = 1;  // 0..1 of the fill method

  // Shows a picture made at run time (a download, a generated icon).
  void SetTexture(std::shared_ptr<Texture> texture) { picture = {"", std::move(texture)}; }
  void Draw(UiPainter& painter, const UiElement& element) const override;
};

}  // namespace cw

CW_ENUM_NAMES(cw::FillMethod, "None", "Horizontal", "Radial360");
