/*
 * Paints a tinted rectangle by one of two routes. Without a fill method the painter gets a single
 * rounded box; otherwise the outline is built as a polygon, cut down to the filled part and then
 * painted. Both routes map the texture over the whole rectangle, so a partial fill uncovers the
 * picture instead of squeezing it.
 */
#include "engine/ui/image.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/ui_element.h"
#include "engine/ui/ui_geometry.h"
#include "engine/ui/ui_painter.h"

namespace cw {

void Image::Describe(TypeBuilder<Image>& t) {
  t.Inherit<Graphic>();
  t.Field("picture", &Image::picture);
  t.Field("cornerRadius", &Image::cornerRadius);
  t.Field("fillMethod", &Image::fillMethod);
  t.Field("fillAmount", &Image::fillAmount);
}

void Image::Draw(UiPainter& painter, const UiElement& e) const {
  const Color c = color * e.tint;
  if (c.a <= 0 || e.size.x <= 0 || e.size.y <= 0) return;
  const UvBox uv{e.min, e.size};
  const Texture* tex = picture.texture.get();
  if (fillMethod == FillMethod::None) {
    painter.Box(e.min, e.size, cornerRadius, e.drawToScreen, c, tex, uv);
    return;
  }
  // Enough arc segments that a corner looks round at its size on screen.
  const float radiusPx = cornerRadius * e.PixelsPerUnit();
  // A radius of 16 pixels gives sqrt(16) * 1.5 = 6 segments, 100 pixels give 15. The inner max
  // keeps a negative radius out of the square root.
  const int segments = std::clamp(static_cast<int>(std::sqrt(std::max(radiusPx, 0.0f)) * 1.5f), 2, 16);
  const std::vector<Vec2> outline = RoundedRectOutline(e.min, e.size, cornerRadius, segments);
  const float fill = std::clamp(fillAmount, 0.0f, 1.0f);
  // A horizontal fill cuts at a vertical line: with min.x -50, width 200 and fill 0.25 the cut is
  // at x = 0.
  if (fillMethod == FillMethod::Radial360)
    painter.FillFan(e.Centre(), RadialRim(outline, e.Centre(), fill), e.drawToScreen, c, tex, uv);
  else if (fill > 0)
    painter.FillConvex(ClipRight(outline, e.min.x + e.size.x * fill), e.drawToScreen, c, tex, uv);
}

}  // namespace cw
