/*
 * Breaks a string into lines and paints them as glyph quads. Drawing lays the lines out as one
 * block, collects the quads of the whole text, then paints them once or twice: outline first if
 * there is one, then the fill. Breaking and placing measure with the same font and size, so they
 * agree on widths.
 */
#include "engine/ui/text.h"

#include <algorithm>

#include "engine/ui/font.h"
#include "engine/ui/ui_element.h"
#include "engine/ui/ui_painter.h"

namespace cw {

void Text::Describe(TypeBuilder<Text>& t) {
  t.Inherit<Graphic>();
  t.Field("text", &Text::text);
  t.Field("fontSize", &Text::fontSize);
  t.Field("alignment", &Text::alignment);
  t.Field("wrap", &Text::wrap);
  t.Field("outlineColor", &Text::outlineColor);
  t.Field("outlineWidth", &Text::outlineWidth);
}

std::vector<std::string> Text::Lines(float width) const {
  const Font& font = Font::Default(world());
  std::vector<std::string> lines;
  size_t start = 0;
  // The <= lets an empty rest through, so "a\n" gives "a" and an empty line, and an empty text
  // gives one empty line.
  while (start <= text.size()) {
    const size_t nl = text.find('\n', start);
    const std::string para = text.substr(start, nl == std::string::npos ? std::string::npos : nl - start);
    std::string line;
    size_t i = 0;
    while (i <= para.size()) {
      const size_t sp = std::min(para.find(' ', i), para.size());
      const std::string word = para.substr(i, sp - i);
      const std::string tryLine = line.empty() ? word : line + " " + word;
      // A word wider than the rectangle still gets a line of its own and sticks out, since words
      // are never split.
      if (wrap && !line.empty() && font.Width(tryLine, fontSize) > width) {
        lines.push_back(line);
        line = word;
      } else {
        line = tryLine;
      }
      i = sp + 1;
    }
    lines.push_back(line);
    if (nl == std::string::npos) break;
    start = nl + 1;
  }
  return lines;
}

void Text::Draw(UiPainter& painter, const UiElement& e) const {
  const Color c = color * e.tint;
  if (c.a <= 0 || text.empty()) return;
  const Font& font = Font::Default(world());
  const std::vector<std::string> lines = Lines(e.size.x);
  const int a = static_cast<int>(alignment);
  // BottomLeft is 6, so column 0 and row 2; this relies on the enum's row-by-row order.
  const int column = a % 3, row = a / 3;  // 0 left/top, 1 centre, 2 right/bottom
  const float lineH = font.LineHeight(fontSize);
  const float blockH = lineH * static_cast<float>(lines.size());
  // Row 0, 1 or 2 takes none, half or all of the spare height; a block that is too tall makes it
  // negative and spills over.
  float y = e.min.y + (e.size.y - blockH) * 0.5f * static_cast<float>(row);
  std::vector<GlyphQuad> quads;
  for (const std::string& line : lines) {
    const float x = e.min.x + (e.size.x - font.Width(line, fontSize)) * 0.5f * static_cast<float>(column);
    font.Line(line, {x, y + (lineH - fontSize) * 0.5f + font.Ascent(fontSize)}, fontSize, quads);
    y += lineH;
  }
  const Texture* atlas = font.texture();
  // Atlas glyphs grow by a screen pixel for their soft edge; the built-in font's boxes are exact.
  const float reach = font.FieldReach(fontSize);
  // One screen pixel in own units, at most a quarter of the reach: at 2 pixels per unit that is
  // 0.5, if the reach is 2 or more.
  const float soft = atlas ? std::min(1 / std::max(e.PixelsPerUnit(), 1e-6f), reach * 0.25f) : 0;
  if (outlineWidth > 0) {
    // Every glyph's outline first, so that no outline covers a neighbouring glyph.
    const Color oc = outlineColor * Color(1, 1, 1, c.a);
    // Outline and soft edge together must stay within the reach, so a wider outline is cut down.
    const float w = std::min(outlineWidth, reach - soft);
    const float edge = font.FieldShift(w, fontSize);
    for (const GlyphQuad& q : quads) {
      const GlyphQuad g = Grown(q, w + soft);
      painter.Glyph(g.p0, g.p1, g.uv0, g.uv1, e.drawToScreen, oc, atlas, edge);
    }
  }
  for (const GlyphQuad& q : quads) {
    const GlyphQuad g = Grown(q, soft);
    painter.Glyph(g.p0, g.p1, g.uv0, g.uv1, e.drawToScreen, c, atlas, 0);
  }
}

}  // namespace cw
