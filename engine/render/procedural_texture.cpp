/*
 * Draws small tiling pictures by calculation. MakePattern looks up a function by name and asks it,
 * for the centre of each pixel, how much of the figure covers that pixel and how bright it is,
 * then mixes the two colours accordingly. Figures with soft edges give Cover a distance to their
 * outline in pixels. Cell sizes divide the tile evenly and no state is kept between pixels, so
 * copies line up side by side and a pattern comes out the same every time.
 */
#include "engine/render/procedural_texture.h"

#include <algorithm>
#include <cmath>
#include <functional>

namespace cw {
namespace {

constexpr int kSize = 128;

// 0..1 from a cell index, the same every run.
float Hash(int x, int y) {
  // Unsigned, because the products overflow: wrapping is defined here and undefined for int.
  uint32_t h = static_cast<uint32_t>(x) * 374761393u + static_cast<uint32_t>(y) * 668265263u;
  h = (h ^ (h >> 13)) * 1274126177u;
  return static_cast<float>((h ^ (h >> 16)) & 0xffff) / 65535.0f;
}

// Coverage of the figure from a signed distance in pixels (negative inside): soft 1 px edges.
float Cover(float distance) {
  return std::clamp(0.5f - distance, 0.0f, 1.0f);
}

// Figure coverage and a brightness factor for a pixel centre.
struct Sample {
  float cover;
  // Multiplies red, green and blue; a negative value makes MakePattern paint its fixed centre
  // colour instead.
  float shade = 1;
};

using PatternFn = std::function<Sample(float x, float y)>;

Sample Stripes(float x, float) {
  const float period = kSize / 4.0f;
  // The period is 32, so at x = 16 d is -8, the middle of a stripe, and at x = 8 and 24 it is 0,
  // its edges.
  const float d = std::fabs(std::fmod(x, period) - period * 0.5f) - period * 0.25f;
  return {Cover(d)};
}

Sample Dots(float x, float y) {
  const float cell = kSize / 4.0f;
  // Rows shifted by half a cell, wrapping at the tile edge.
  const int row = static_cast<int>(y / cell);
  const float sx = std::fmod(x + (row % 2) * cell * 0.5f, cell) - cell * 0.5f;
  const float sy = std::fmod(y, cell) - cell * 0.5f;
  return {Cover(std::sqrt(sx * sx + sy * sy) - cell * 0.28f)};
}

Sample Checks(float x, float y) {
  // Four cells a side: an even number, so the colours still alternate across the tile edge.
  const int cell = kSize / 4;
  return {((static_cast<int>(x) / cell + static_cast<int>(y) / cell) % 2) ? 1.0f : 0.0f};
}

Sample Bricks(float x, float y) {
  const float rowH = kSize / 4.0f, brickW = kSize / 2.0f, mortar = 2.5f;
  const int row = static_cast<int>(y / rowH);
  const float bx = std::fmod(x + (row % 2) * brickW * 0.5f, brickW);
  const float by = std::fmod(y, rowH);
  // Distance to the nearest side of the brick. Within about 2.5 px of it the ground shows, which
  // makes joints 5 px wide.
  const float edge = std::min({bx, brickW - bx, by, rowH - by});
  // % 2 gives the two halves of a brick cut by the tile edge one shade: in row 1, x = 10 is column
  // 0 and x = 120 is (120 + 32) / 64 = 2, again 0.
  const int col = static_cast<int>((x + (row % 2) * brickW * 0.5f) / brickW) % 2;
  // Bricks in slightly different shades, lighter towards the top of each brick.
  const float shade = 0.9f + 0.12f * Hash(col, row) + 0.04f * (1 - by / rowH);
  return {Cover(mortar - edge), shade};
}

Sample Wood(float x, float y) {
  const float plank = kSize / 4.0f;
  const int row = static_cast<int>(y / plank);
  const float py = std::fmod(y, plank);
  const float seam = std::min(py, plank - py);
  const float grain = 0.5f + 0.5f * std::sin((x / kSize * 2 + Hash(row, 7)) * 6.2832f * 2 +
                                             std::sin(x / kSize * 6.2832f * 3) * 1.5f + py * 0.35f);
  return {Cover(1.5f - seam) + (1 - Cover(1.5f - seam)) * 0.35f * grain * grain, 1.0f - 0.08f * Hash(row, 3)};
}

Sample Flowers(float x, float y) {
  const float cell = kSize / 2.0f;
  const int cx = static_cast<int>(x / cell), cy = static_cast<int>(y / cell);
  const float lx = std::fmod(x, cell) - cell * 0.5f, ly = std::fmod(y, cell) - cell * 0.5f;
  const float r = std::sqrt(lx * lx + ly * ly);
  const float a = std::atan2(ly, lx) + Hash(cx, cy) * 1.2f;
  // The radius swings between 0.10 and 0.34 of the 64 px cell, about 6.4 to 21.8 px: wider than
  // the centre's 5.8 and short of the cell's edge at 32.
  const float petal = cell * (0.22f + 0.12f * std::cos(5 * a));
  const float centre = Cover(r - cell * 0.09f);
  // Shade < 1 marks the yellow centre (see MakePattern).
  return {Cover(r - petal), centre > 0.5f ? -1.0f : 1.0f};
}

// Local coordinates of a pixel in a grid of `cell`-sized cells, rows shifted by half a cell.
Vec2 InCell(float x, float y, float cell) {
  const int row = static_cast<int>(y / cell);
  return {std::fmod(x + (row % 2) * cell * 0.5f, cell) - cell * 0.5f, std::fmod(y, cell) - cell * 0.5f};
}

// Five-pointed stars, point up.
Sample Stars(float x, float y) {
  const float cell = kSize / 3.0f;
  const Vec2 p = InCell(x, y, cell);
  // The angle is measured from straight up, as y grows downwards. Adding a full turn keeps fmod's
  // argument positive: 72 degrees becomes 468, leaves 36 after fmod by 72, and minus 36 is 0, a
  // tip.
  constexpr float kPi = 3.14159265f, kPoint = 2 * kPi / 5;
  // Fold the pixel into half of one point: angle 0 is the tip, kPoint / 2 the notch beside it.
  const float a = std::abs(std::fmod(std::atan2(p.x, -p.y) + 2 * kPi + kPoint / 2, kPoint) - kPoint / 2);
  const Vec2 q = Vec2(std::sin(a), std::cos(a)) * glm::length(p);
  const Vec2 tip(0, cell * 0.42f), notch = Vec2(std::sin(kPoint / 2), std::cos(kPoint / 2)) * (cell * 0.18f);
  const Vec2 e = glm::normalize(notch - tip);
  Vec2 out(e.y, -e.x);
  // out must point away from the centre, so that the distance is negative inside the star.
  if (glm::dot(out, tip) < 0) out = -out;
  return {Cover(glm::dot(q - tip, out))};
}

// Hearts, point down.
Sample Hearts(float x, float y) {
  const float cell = kSize / 3.0f;
  Vec2 p = InCell(x, y, cell) / (cell * 0.36f);
  p.x = std::abs(p.x);
  p.y = -p.y + 0.55f;  // y up, lobes on top
  // The classic heart: two circles on a square turned 45 degrees.
  float d;
  if (p.y + p.x > 1) {
    d = glm::length(p - Vec2(0.25f, 0.75f)) - std::sqrt(2.0f) / 4;
  } else {
    // Nearest point on the diagonal edge, stopped at the heart's tip; the cleft (0, 1) is the
    // other candidate. For p = (0, 0.5), m is 0.25 and d is about -0.35, inside.
    const float m = 0.5f * std::max(p.x + p.y, 0.0f);
    d = std::min(glm::length(p - Vec2(0, 1)), glm::length(p - Vec2(m))) * (p.x < p.y ? -1.0f : 1.0f);
  }
  return {Cover(d * cell * 0.36f)};
}

// A new pattern needs an entry here, in PatternNames and in DefaultPatternColors.
PatternFn Find(std::string_view name) {
  if (name == "stripes") return Stripes;
  if (name == "dots") return Dots;
  if (name == "checks") return Checks;
  if (name == "bricks") return Bricks;
  if (name == "wood") return Wood;
  if (name == "flowers") return Flowers;
  if (name == "stars") return Stars;
  if (name == "hearts") return Hearts;
  return nullptr;
}

uint8_t Byte(float v) {
  // Clamped first: a brick's shade can reach 1.06, and a float too large for uint8_t has no
  // defined conversion. Adding 0.5 rounds to nearest.
  return static_cast<uint8_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f);
}

}  // namespace

const std::vector<std::string>& PatternNames() {
  static const std::vector<std::string> names{"stripes", "dots",    "checks", "bricks",
                                              "wood",    "flowers", "stars",  "hearts"};
  return names;
}

void DefaultPatternColors(std::string_view pattern, Color& a, Color& b) {
  auto hex = [](uint32_t rgb) {
    return Color(((rgb >> 16) & 0xff) / 255.0f, ((rgb >> 8) & 0xff) / 255.0f, (rgb & 0xff) / 255.0f, 1);
  };
  a = hex(0xffffff);
  b = hex(0xe8e8e8);
  if (pattern == "bricks") a = hex(0xd9694f), b = hex(0xf2e6d4);
  if (pattern == "wood") a = hex(0x8a5a33), b = hex(0xc08552);
  if (pattern == "flowers") a = hex(0xff8fb8), b = hex(0x7fcf5f);
  if (pattern == "stripes") a = hex(0xffffff), b = hex(0xffc4d6);
  if (pattern == "dots") a = hex(0xffffff), b = hex(0x8fc9ff);
  if (pattern == "checks") a = hex(0xffffff), b = hex(0xffe08a);
  if (pattern == "stars") a = hex(0xffd23f), b = hex(0x5b6ee1);
  if (pattern == "hearts") a = hex(0xff4f7b), b = hex(0xffd6e4);
}

std::shared_ptr<Texture> MakePattern(std::string_view pattern, Color a, Color b) {
  const PatternFn fn = Find(pattern);
  if (!fn) return nullptr;
  const Color centre(1.0f, 0.86f, 0.3f, 1.0f);
  std::vector<uint8_t> px(kSize * kSize * 4);
  for (int y = 0; y < kSize; ++y)
    for (int x = 0; x < kSize; ++x) {
      const Sample s = fn(x + 0.5f, y + 0.5f);
      Color c = glm::mix(b, a, s.cover);
      if (s.shade < 0)
        c = centre;
      else
        c = Color(Vec3(c) * s.shade, c.a);
      uint8_t* p = &px[(y * kSize + x) * 4];
      p[0] = Byte(c.r), p[1] = Byte(c.g), p[2] = Byte(c.b), p[3] = Byte(c.a);
    }
  return Texture::FromPixels(kSize, kSize, std::move(px));
}

}  // namespace cw
