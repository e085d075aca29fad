#include "engine/ui/text.h"

#include <algorithm>
#include <cmath>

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
  const Font& font = Font::Default();
  std::vector<std::string> lines;
  size_t start = 0;
  while (start <= text.size()) {
    const size_t nl = text.find('\n', start);
    const std::string para = text.substr(start, nl == std::string::npos ? std::string::npos : nl - start);
    std::string line;
    size_t i = 0;
    while (i <= para.size()) {
      const size_t sp = std::min(para.find(' ', i), para.size());
      const std::string word = para.substr(i, sp - i);
      const std::string tryLine = line.empty() ? word : line + " " + word;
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
  const Font& font = Font::Default();
  const std::vector<std::string> lines = Lines(e.size.x);
  const int a = static_cast<int>(alignment);
  const int column = a % 3, row = a / 3;  // 0 left/top, 1 centre, 2 right/bottom
  const float lineH = font.LineHeight(fontSize);
  const float blockH = lineH * static_cast<float>(lines.size());
  float y = e.min.y + (e.size.y - blockH) * 0.5f * static_cast<float>(row);
  std::vector<GlyphQuad> quads;
  for (const std::string& line : lines) {
    const float x = e.min.x + (e.size.x - font.Width(line, fontSize)) * 0.5f * static_cast<float>(column);
    font.Line(line, {x, y + (lineH - fontSize) * 0.5f + font.Ascent(fontSize)}, fontSize, quads);
    y += lineH;
  }
  const Texture* tex = font.texture();
  if (outlineWidth > 0) {
    // Copies of the glyphs around a ring, so wide outlines stay round instead of showing the
    // corners of a few offsets. Copies a chord c apart leave bumps c*c/(8w) deep on the outer edge:
    // as many as keep them under 0.15 units, each copy being a whole layer of blended glyphs.
    const Color oc = outlineColor * Color(1, 1, 1, c.a);
    const float w = outlineWidth;
    const int copies = std::clamp(static_cast<int>(std::ceil(6.2831853f * std::sqrt(w / 1.2f))), 8, 48);
    for (int i = 0; i < copies; ++i) {
      const float angle = 6.2831853f * static_cast<float>(i) / static_cast<float>(copies);
      const Vec2 off(w * std::cos(angle), w * std::sin(angle));
      for (const GlyphQuad& q : quads) painter.Quad(q.p0 + off, q.p1 + off, q.uv0, q.uv1, e.drawToScreen, oc, tex);
    }
  }
  for (const GlyphQuad& q : quads) painter.Quad(q.p0, q.p1, q.uv0, q.uv1, e.drawToScreen, c, tex);
}

}  // namespace cw
