/*
 * Writes the atlas metrics as JSON and reads them back, checking each value on the way in.
 * MetricsJson and ParseMetrics share one row layout of eight positions, so a change to the order
 * in one must be made in the other. Any failed check throws ContentError naming the glyph by its
 * place in the list, counted from 0, and no partial result is returned.
 */
#include "engine/ui/font_atlas.h"

#include <cmath>
#include <unordered_set>

#include "engine/core/registry.h"

namespace cw {
namespace {

// Far more than any glyph's box from its pen, and than any picture's side.
constexpr int kMaxCoordinate = 1 << 16;

float Finite(const Json& v, const std::string& what) {
  if (!v.is_number() || !std::isfinite(v.get<double>())) throw ContentError(what + " is not a finite number");
  return v.get<float>();
}

int Whole(const Json& v, const std::string& what, int min, int max) {
  // The integer test comes first, so a fraction such as 1.5 is refused rather than cut to 1.
  if (!v.is_number_integer() || v.get<int64_t>() < min || v.get<int64_t>() > max)
    throw ContentError(what + " is not a whole number from " + std::to_string(min) + " to " + std::to_string(max));
  return v.get<int>();
}

}  // namespace

std::string MetricsJson(const AtlasMetrics& m) {
  Json glyphs = Json::array();
  for (const AtlasGlyph& g : m.glyphs)
    glyphs.push_back({static_cast<uint32_t>(g.codepoint), g.advance, g.x0, g.y0, g.w, g.h, g.atX, g.atY});
  return Json{{"ascent", m.ascent}, {"lineHeight", m.lineHeight}, {"glyphs", glyphs}}.dump() + "\n";
}

AtlasMetrics ParseMetrics(const std::string& text, int width, int height) {
  // With exceptions turned off, a syntax error comes back as a discarded value, which the next
  // line turns into a ContentError.
  const Json j = Json::parse(text, nullptr, false);
  if (j.is_discarded()) throw ContentError("not JSON");
  if (!j.is_object() || !j.contains("ascent") || !j.contains("lineHeight") || !j.contains("glyphs") ||
      !j["glyphs"].is_array())
    throw ContentError("expected an object of \"ascent\", \"lineHeight\" and \"glyphs\"");
  AtlasMetrics m;
  m.ascent = Finite(j["ascent"], "ascent");
  m.lineHeight = Finite(j["lineHeight"], "lineHeight");
  std::unordered_set<char32_t> seen;
  for (const Json& row : j["glyphs"]) {
    const std::string at = "glyph " + std::to_string(m.glyphs.size());
    if (!row.is_array() || row.size() != 8) throw ContentError(at + " is not a list of 8 numbers");
    AtlasGlyph g;
    g.codepoint = static_cast<char32_t>(Whole(row[0], at + "'s code point", 0, 0x10FFFF));
    g.advance = Finite(row[1], at + "'s advance");
    g.x0 = Whole(row[2], at + "'s x0", -kMaxCoordinate, kMaxCoordinate);
    g.y0 = Whole(row[3], at + "'s y0", -kMaxCoordinate, kMaxCoordinate);
    g.w = Whole(row[4], at + "'s width", 0, width);
    g.h = Whole(row[5], at + "'s height", 0, height);
    // The limit depends on the width checked just above: in a picture 512 wide, a field 40 wide
    // may start at 472 at most. Width must therefore be read before position.
    g.atX = Whole(row[6], at + "'s x in the picture", 0, width - g.w);
    g.atY = Whole(row[7], at + "'s y in the picture", 0, height - g.h);
    if (!seen.insert(g.codepoint).second)
      throw ContentError(at + " repeats code point " + std::to_string(static_cast<uint32_t>(g.codepoint)));
    m.glyphs.push_back(g);
  }
  // Font's lookup falls back to '?' without testing for it, so its presence is required here.
  if (!seen.count(U'?')) throw ContentError("no glyph for '?'");
  return m;
}

}  // namespace cw
