// The font atlas's metrics file: what the baker writes reads back exactly, and a damaged file is
// refused with what is wrong in it.
#include "engine/ui/font_atlas.h"

#include <gtest/gtest.h>

#include "engine/core/registry.h"

namespace cw::test {
namespace {

TEST(FontAtlas, MetricsReadBackExactly) {
  AtlasMetrics m;
  // These floats have no short decimal form, so the exact comparisons below hold only if the
  // writer prints enough digits for the same float to be read back.
  m.ascent = 51.0335579f;
  m.lineHeight = 74.5234f;
  // The second glyph ends flush with the picture: 989 + 35 = 1024 across and 63 + 65 = 128 down,
  // so the largest position allowed must be accepted.
  m.glyphs = {{U' ', 19.1409397f, 0, 0, 0, 0, 0, 0}, {U'?', 1.0f / 3, -5, -53, 35, 65, 989, 63}};
  const AtlasMetrics back = ParseMetrics(MetricsJson(m), 1024, 128);
  EXPECT_EQ(back.ascent, m.ascent);
  EXPECT_EQ(back.lineHeight, m.lineHeight);
  // Stops the test on a wrong count, because glyphs[1] is read next.
  ASSERT_EQ(back.glyphs.size(), 2u);
  const AtlasGlyph& q = back.glyphs[1];
  EXPECT_EQ(q.codepoint, U'?');
  EXPECT_EQ(q.advance, 1.0f / 3);
  EXPECT_EQ(std::vector<int>({q.x0, q.y0, q.w, q.h, q.atX, q.atY}), std::vector<int>({-5, -53, 35, 65, 989, 63}));
}

TEST(FontAtlas, DamagedMetricsAreRefusedSayingWhy) {
  // Code point 63 is '?', which each file must have, so this entry alone makes a valid glyph list
  // and a case fails only for its own damage.
  const std::string ok = R"([63, 30, -5, -53, 35, 60, 0, 0])";
  auto file = [](const std::string& glyphs) {
    return R"({"ascent": 51, "lineHeight": 74, "glyphs": [)" + glyphs + "]}";
  };
  const struct {
    std::string text, said;
  } cases[] = {
      {"{\"ascent\": 51", "not JSON"},
      {R"({"ascent": 51, "lineHeight": 74})", "expected an object"},
      {R"({"ascent": "high", "lineHeight": 74, "glyphs": []})", "ascent is not a finite number"},
      {file(ok + R"(, [65, 30, 0, 0, 35])"), "glyph 1 is not a list of 8 numbers"},
      {file(R"([63, 30, -5, -53, 35.5, 60, 0, 0])"), "glyph 0's width is not a whole number from 0 to 64"},
      {file(R"([63, 30, -5, -53, 35, 60, 30, 0])"), "glyph 0's x in the picture is not a whole number from 0 to 29"},
      {file(R"([63, 30, -5, -53, 35, 60, 0, 5])"), "glyph 0's y in the picture is not a whole number from 0 to 4"},
      {file(R"([1114112, 30, 0, 0, 0, 0, 0, 0])"), "code point is not a whole number"},
      {file(ok + ", " + ok), "glyph 1 repeats code point 63"},
      {file(R"([65, 30, -5, -53, 35, 60, 0, 0])"), "no glyph for '?'"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    try {
      // The 64 by 64 picture sets the limits quoted above: a glyph 35 wide and 60 high can start
      // no further than 64 - 35 = 29 across and 64 - 60 = 4 down.
      ParseMetrics(c.text, 64, 64);
      // Reached only when nothing was thrown; it records the failure and lets the remaining cases
      // run.
      ADD_FAILURE() << "accepted";
    } catch (const ContentError& e) {
      EXPECT_NE(std::string(e.what()).find(c.said), std::string::npos) << e.what();
    }
  }
}

}  // namespace
}  // namespace cw::test
