/*
 * Draws the UI's icons from formulas instead of picture files. Each icon is a function giving the
 * signed distance from a point to the shape's edge, built from circles, boxes, segments and
 * polygons joined by Union and Cut. MakeIcon finds the function by name in kIcons, calls it at
 * every pixel centre and turns the distance into alpha on a white texture. Subtracting a constant
 * from a distance swells the shape and rounds its corners, and abs(distance) minus a constant
 * makes a band along its outline; many icons rely on both.
 */
#include "engine/ui/icons.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <iterator>

#include "engine/core/math.h"
#include "engine/render/texture.h"

namespace cw {
namespace {

constexpr int kIconPx = 128;

// Signed distances in icon units (0..1 across, y down): negative inside.
float Circle(Vec2 p, Vec2 c, float r) {
  return glm::length(p - c) - r;
}
// The half size includes the rounding, so round should not exceed either half. With half 0.1 and
// round 0.05, a point 0.15 to the right of the centre gives q.x = 0.1 and a distance of 0.05.
float Box(Vec2 p, Vec2 c, Vec2 half, float round) {
  const Vec2 q = glm::abs(p - c) - half + round;
  return glm::length(glm::max(q, Vec2(0))) + std::min(std::max(q.x, q.y), 0.0f) - round;
}
// The nearest point on the line is held between a and b, which gives round ends reaching half of
// width past them. The two points must differ, or the division is by zero.
float Segment(Vec2 p, Vec2 a, Vec2 b, float width) {
  const Vec2 pa = p - a, ba = b - a;
  const float h = std::clamp(glm::dot(pa, ba) / glm::dot(ba, ba), 0.0f, 1.0f);
  return glm::length(pa - ba * h) - width * 0.5f;
}
// Keeps the smallest squared distance to an edge and flips the sign for each edge that a level ray
// from p crosses, so an odd number of crossings means inside. Points may run either way round, but
// neighbours must differ because each edge's length is a divisor.
float Polygon(Vec2 p, std::initializer_list<Vec2> pts) {
  const Vec2* v = pts.begin();
  const size_t n = pts.size();
  float d = glm::dot(p - v[0], p - v[0]);
  float s = 1;
  for (size_t i = 0, j = n - 1; i < n; j = i, ++i) {
    const Vec2 e = v[j] - v[i], w = p - v[i];
    const Vec2 b = w - e * std::clamp(glm::dot(w, e) / glm::dot(e, e), 0.0f, 1.0f);
    d = std::min(d, glm::dot(b, b));
    const bool c1 = p.y >= v[i].y, c2 = p.y<v[j].y, c3 = e.x * w.y> e.y * w.x;
    if ((c1 && c2 && c3) || (!c1 && !c2 && !c3)) s = -s;
  }
  return s * std::sqrt(d);
}
float Union(float a, float b) {
  return std::min(a, b);
}
float Cut(float a, float b) {
  // Negating b swaps its inside and outside: a point 0.1 inside a and 0.02 inside b yields
  // max(-0.1, 0.02) = 0.02, which is outside.
  return std::max(a, -b);
}

float Star(Vec2 p) {
  constexpr float kPi = 3.14159265f;
  Vec2 v[10];
  for (int i = 0; i < 10; ++i) {
    // Ten points 36 degrees apart, clockwise from the top, alternate between the outer radius 0.44
    // and the inner 0.2. The first is (0.5, 0.09).
    const float a = kPi * i / 5, r = i % 2 ? 0.2f : 0.44f;
    v[i] = Vec2(0.5f + r * std::sin(a), 0.53f - r * std::cos(a));
  }
  return Polygon(p, {v[0], v[1], v[2], v[3], v[4], v[5], v[6], v[7], v[8], v[9]}) - 0.02f;
}

// A ring open at the top with an arrowhead at one end, pointing the way round.
float Replay(Vec2 p) {
  constexpr float kPi = 3.14159265f;
  const Vec2 c(0.5f, 0.54f);
  const float r = 0.27f;
  const Vec2 d = p - c;
  float a = std::atan2(d.x, -d.y);  // clockwise from up
  // Brings the angle into 0 to 360 degrees, so a point straight left of the centre is at 270 and
  // not -90, as the gap test needs.
  if (a < 0) a += 2 * kPi;
  const float gapStart = kPi * 1.65f, arcStart = kPi * 0.1f;  // open from 297 to 18 degrees
  float ring = std::abs(glm::length(d) - r) - 0.065f;
  // Inside the gap the distance is raised to at least 0.2, many pixels outside the edge, so
  // nothing is drawn there.
  if (a > gapStart || a < arcStart) ring = std::max(ring, 0.2f);
  // The head sits where the ring ends (297 degrees), pointing along it, clockwise.
  const Vec2 at = c + Vec2(std::sin(gapStart), -std::cos(gapStart)) * r;
  // The direction of travel at that angle, the derivative of (sin, -cos). At 297 degrees it is
  // about (0.45, -0.89), up and to the right.
  const Vec2 along(std::cos(gapStart), std::sin(gapStart));
  const Vec2 across(-along.y, along.x);
  const float head = Polygon(p, {at + across * 0.16f, at + along * 0.2f, at - across * 0.16f}) - 0.01f;
  return Union(ring, head);
}

// A hand pointing up: the index finger, the curled fingers' knuckles, the palm and the thumb.
float Hand(Vec2 p) {
  const float finger = Segment(p, {0.4f, 0.12f}, {0.4f, 0.56f}, 0.15f);
  const float knuckles = Union(Union(Circle(p, {0.54f, 0.5f}, 0.075f), Circle(p, {0.67f, 0.53f}, 0.07f)),
                               Circle(p, {0.78f, 0.58f}, 0.06f));
  const float palm = Box(p, {0.57f, 0.72f}, {0.25f, 0.17f}, 0.11f);
  const float thumb = Segment(p, {0.34f, 0.7f}, {0.2f, 0.55f}, 0.13f);
  return Union(Union(finger, knuckles), Union(palm, thumb));
}

// A loudspeaker's box and cone, facing right.
float Loudspeaker(Vec2 p) {
  return Union(Box(p, {0.24f, 0.5f}, {0.08f, 0.12f}, 0.02f),
               Polygon(p, {{0.26f, 0.38f}, {0.5f, 0.18f}, {0.5f, 0.82f}, {0.26f, 0.62f}}) - 0.02f);
}

// Every icon by name, in the order IconNames gives them: a signed distance function each.
struct Icon {
  const char* name;
  // A plain function pointer: the table's lambdas convert to it only while they capture nothing.
  float (*shape)(Vec2 p);
};
// Names must be unique, since MakeIcon takes the first match.
const Icon kIcons[] = {
    {"play",
     [](Vec2 p) {
       return Polygon(p, {{0.3f, 0.18f}, {0.82f, 0.5f}, {0.3f, 0.82f}}) - 0.04f;
     }},
    {"pause",
     [](Vec2 p) {
       return Union(Box(p, {0.34f, 0.5f}, {0.1f, 0.32f}, 0.05f), Box(p, {0.66f, 0.5f}, {0.1f, 0.32f}, 0.05f));
     }},
    {"home",
     [](Vec2 p) {
       // The door is cut last and reaches down to 0.88, past the walls' bottom at 0.86, so it
       // stays open below.
       return Cut(Union(Polygon(p, {{0.5f, 0.12f}, {0.9f, 0.5f}, {0.1f, 0.5f}}) - 0.02f,
                        Box(p, {0.5f, 0.64f}, {0.28f, 0.22f}, 0.04f)),
                  Box(p, {0.5f, 0.74f}, {0.08f, 0.14f}, 0.04f));
     }},
    {"replay", Replay},
    {"next",
     [](Vec2 p) {
       return Union(Polygon(p, {{0.16f, 0.22f}, {0.5f, 0.5f}, {0.16f, 0.78f}}) - 0.03f,
                    Polygon(p, {{0.5f, 0.22f}, {0.84f, 0.5f}, {0.5f, 0.78f}}) - 0.03f);
     }},
    {"back",
     [](Vec2 p) {
       // The three strokes share the point (0.25, 0.5), where their round ends form a smooth tip.
       return Union(
           Segment(p, {0.25f, 0.5f}, {0.8f, 0.5f}, 0.14f),
           Union(Segment(p, {0.25f, 0.5f}, {0.5f, 0.25f}, 0.14f), Segment(p, {0.25f, 0.5f}, {0.5f, 0.75f}, 0.14f)));
     }},
    {"star", Star},
    {"lock",
     [](Vec2 p) {
       // A ring between radii 0.13 and 0.25, of which only the part above y = 0.45 is kept.
       const float shackle = std::max(std::abs(Circle(p, {0.5f, 0.42f}, 0.19f)) - 0.06f, p.y - 0.45f);
       // The legs stand at 0.5 minus and plus the ring's radius 0.19 and are as thick as the ring,
       // so they carry it down into the body, whose top is at 0.48.
       const float legs = Union(Box(p, {0.31f, 0.48f}, {0.06f, 0.06f}, 0), Box(p, {0.69f, 0.48f}, {0.06f, 0.06f}, 0));
       return Cut(Union(Union(shackle, legs), Box(p, {0.5f, 0.68f}, {0.3f, 0.2f}, 0.06f)),
                  Circle(p, {0.5f, 0.66f}, 0.06f));
     }},
    {"check",
     [](Vec2 p) {
       return Union(Segment(p, {0.2f, 0.52f}, {0.42f, 0.74f}, 0.15f),
                    Segment(p, {0.42f, 0.74f}, {0.82f, 0.28f}, 0.15f));
     }},
    {"close",
     [](Vec2 p) {
       return Union(Segment(p, {0.25f, 0.25f}, {0.75f, 0.75f}, 0.15f),
                    Segment(p, {0.75f, 0.25f}, {0.25f, 0.75f}, 0.15f));
     }},
    {"hand", Hand},
    {"point",
     [](Vec2 p) {
       // The hand turned to point up and to the left, reaching in from the lower right: its fingertip
       // near the top-left corner (0.1, 0.12) leaves what lies below a button, like its label, in view.
       constexpr float kTurn = 0.61f;  // 35 degrees
       const Vec2 d = p - Vec2(0.45f, 0.45f);
       // Turning the sample point one way turns the drawn shape the other way, so this clockwise
       // turn of p leans the hand to the left.
       const Vec2 q(d.x * std::cos(kTurn) - d.y * std::sin(kTurn), d.x * std::sin(kTurn) + d.y * std::cos(kTurn));
       // Dividing the point by 1.05 enlarges the hand by that factor; multiplying the result by it
       // again restores true distances, which keeps the soft edge one pixel wide.
       return Hand(Vec2(0.5f) + q / 1.05f) * 1.05f;
     }},
    {"speaker",
     [](Vec2 p) {
       // A loudspeaker with two sound waves in front of it.
       const float body = Loudspeaker(p);
       const Vec2 d = p - Vec2(0.46f, 0.5f);
       // Negative where d.x exceeds 0.55 of the length, that is within about 57 degrees of
       // straight right. Taking the maximum with it trims each ring below to an arc.
       const float facing = 0.55f * glm::length(d) - d.x;  // inside a cone opening to the right
       const float wave1 = std::max(std::abs(glm::length(d) - 0.2f) - 0.04f, facing);
       const float wave2 = std::max(std::abs(glm::length(d) - 0.34f) - 0.04f, facing);
       return Union(body, Union(wave1, wave2));
     }},
    {"loader",
     [](Vec2 p) {
       // A wheel loader from the side: bucket, body, cab with a window, two wheels.
       const float body =
           Union(Box(p, {0.56f, 0.52f}, {0.22f, 0.12f}, 0.03f), Box(p, {0.66f, 0.33f}, {0.1f, 0.12f}, 0.03f));
       const float bucket = Polygon(p, {{0.06f, 0.44f}, {0.3f, 0.44f}, {0.3f, 0.68f}, {0.1f, 0.68f}}) - 0.02f;
       const float arm = Segment(p, {0.26f, 0.5f}, {0.42f, 0.42f}, 0.07f);
       const float wheels = Union(Circle(p, {0.38f, 0.72f}, 0.12f), Circle(p, {0.72f, 0.72f}, 0.12f));
       // The window and the wheel hubs are cut as holes from the joined shape, so whatever lies
       // behind the icon shows through them.
       return Cut(Union(Union(body, bucket), Union(arm, wheels)),
                  Union(Box(p, {0.66f, 0.31f}, {0.06f, 0.06f}, 0.01f),
                        Union(Circle(p, {0.38f, 0.72f}, 0.05f), Circle(p, {0.72f, 0.72f}, 0.05f))));
     }},
    {"hook",
     [](Vec2 p) {
       // A crane hook on its rope.
       const float rope = Segment(p, {0.5f, 0.04f}, {0.5f, 0.3f}, 0.06f);
       const float block = Box(p, {0.5f, 0.34f}, {0.1f, 0.07f}, 0.03f);
       const float shank = Segment(p, {0.5f, 0.38f}, {0.5f, 0.62f}, 0.09f);
       // The lower half of a ring. Its right side, at x = 0.52, meets the shank and its left side,
       // at 0.26, ends under the round tip; the band's thickness of 0.09 matches the shank's
       // width.
       const float bend = std::max(std::abs(Circle(p, {0.39f, 0.66f}, 0.13f)) - 0.045f, 0.62f - p.y);
       const float tip = Circle(p, {0.26f, 0.6f}, 0.05f);
       return Union(Union(rope, block), Union(shank, Union(bend, tip)));
     }},
    {"balloon",
     [](Vec2 p) {
       // A hot-air balloon with its basket.
       const float envelope = Union(Circle(p, {0.5f, 0.36f}, 0.28f),
                                    Polygon(p, {{0.26f, 0.48f}, {0.74f, 0.48f}, {0.58f, 0.7f}, {0.42f, 0.7f}}));
       // The ropes run from the envelope's lower edge at 0.7 to 0.8, just inside the basket, whose
       // top is at 0.79.
       const float ropes =
           Union(Segment(p, {0.43f, 0.7f}, {0.44f, 0.8f}, 0.03f), Segment(p, {0.57f, 0.7f}, {0.56f, 0.8f}, 0.03f));
       return Union(Union(envelope, ropes), Box(p, {0.5f, 0.86f}, {0.1f, 0.07f}, 0.02f));
     }},
    {"paint",
     [](Vec2 p) {
       // A spray can with a puff of paint.
       const float can =
           Union(Box(p, {0.38f, 0.64f}, {0.15f, 0.26f}, 0.05f), Box(p, {0.38f, 0.33f}, {0.06f, 0.05f}, 0.01f));
       const float puff = Union(Union(Circle(p, {0.66f, 0.26f}, 0.06f), Circle(p, {0.8f, 0.2f}, 0.05f)),
                                Union(Circle(p, {0.78f, 0.36f}, 0.05f), Circle(p, {0.9f, 0.3f}, 0.04f)));
       return Union(can, puff);
     }},
    {"pattern",
     [](Vec2 p) {
       // A wall tile with polka dots.
       float dots = 1;
       for (int i = 0; i < 3; ++i)
         for (int j = 0; j < 3; ++j) dots = Union(dots, Circle(p, {0.28f + 0.22f * i, 0.28f + 0.22f * j}, 0.065f));
       return Cut(Box(p, {0.5f, 0.5f}, {0.38f, 0.38f}, 0.08f), dots);
     }},
    {"bed",
     [](Vec2 p) {
       // A bed with a headboard, a pillow and a blanket.
       const float frame =
           Union(Box(p, {0.2f, 0.55f}, {0.06f, 0.25f}, 0.03f), Box(p, {0.54f, 0.66f}, {0.36f, 0.1f}, 0.03f));
       const float legs =
           Union(Box(p, {0.2f, 0.82f}, {0.05f, 0.06f}, 0.01f), Box(p, {0.84f, 0.82f}, {0.05f, 0.06f}, 0.01f));
       const float pillow = Box(p, {0.37f, 0.48f}, {0.09f, 0.06f}, 0.04f);
       const float blanket = Box(p, {0.63f, 0.5f}, {0.25f, 0.07f}, 0.04f);
       return Union(Union(frame, legs), Union(pillow, blanket));
     }},
    {"table",
     [](Vec2 p) {
       // A table with a chair beside it.
       const float table =
           Union(Box(p, {0.42f, 0.45f}, {0.3f, 0.05f}, 0.02f),
                 Union(Box(p, {0.2f, 0.68f}, {0.04f, 0.2f}, 0.01f), Box(p, {0.64f, 0.68f}, {0.04f, 0.2f}, 0.01f)));
       const float chair =
           Union(Union(Box(p, {0.85f, 0.45f}, {0.04f, 0.25f}, 0.01f), Box(p, {0.76f, 0.62f}, {0.1f, 0.035f}, 0.01f)),
                 Box(p, {0.69f, 0.76f}, {0.03f, 0.12f}, 0.01f));
       return Union(table, chair);
     }},
    {"magic",
     [](Vec2 p) {
       // A magic wand with a star and sparkles.
       const float wand = Segment(p, {0.2f, 0.85f}, {0.52f, 0.5f}, 0.07f);
       // Scaling the point by 1.6 shrinks the star to an outer radius of 0.275 before rounding,
       // with its frame's centre moved to (0.62, 0.36). Dividing the result by 1.6 turns it back
       // into icon units.
       const float star = Star((p - Vec2(0.62f, 0.36f)) * 1.6f + Vec2(0.5f, 0.5f)) / 1.6f;
       const float sparkles = Union(Union(Circle(p, {0.25f, 0.3f}, 0.04f), Circle(p, {0.88f, 0.66f}, 0.04f)),
                                    Circle(p, {0.4f, 0.14f}, 0.03f));
       return Union(Union(wand, star), sparkles);
     }},
    {"heart",
     [](Vec2 p) {
       return Union(Union(Circle(p, {0.34f, 0.4f}, 0.18f), Circle(p, {0.66f, 0.4f}, 0.18f)),
                    Polygon(p, {{0.17f, 0.46f}, {0.83f, 0.46f}, {0.5f, 0.84f}}) - 0.01f);
     }},
    {"apps",
     [](Vec2 p) {
       return Union(
           Union(Box(p, {0.31f, 0.31f}, {0.13f, 0.13f}, 0.05f), Box(p, {0.69f, 0.31f}, {0.13f, 0.13f}, 0.05f)),
           Union(Box(p, {0.31f, 0.69f}, {0.13f, 0.13f}, 0.05f), Box(p, {0.69f, 0.69f}, {0.13f, 0.13f}, 0.05f)));
     }},
    {"noads",
     [](Vec2 p) {
       // The bar's ends are about 0.4 from the centre, in the middle of the ring's band from 0.35
       // to 0.45, so their round caps do not stick out.
       return Union(std::abs(Circle(p, {0.5f, 0.5f}, 0.4f)) - 0.05f, Segment(p, {0.22f, 0.22f}, {0.78f, 0.78f}, 0.1f));
     }},
    {"door",
     [](Vec2 p) {
       return Cut(Box(p, {0.5f, 0.52f}, {0.24f, 0.36f}, 0.05f), Circle(p, {0.63f, 0.56f}, 0.05f));
     }},
    {"mute",
     [](Vec2 p) {
       // The loudspeaker with a cross where its sound waves were.
       const float body = Loudspeaker(p);
       const float cross =
           Union(Segment(p, {0.6f, 0.38f}, {0.84f, 0.62f}, 0.08f), Segment(p, {0.84f, 0.38f}, {0.6f, 0.62f}, 0.08f));
       return Union(body, cross);
     }},
    // A machine's stop, not the game's pause
    {"stop",
     [](Vec2 p) {
       return Box(p, {0.5f, 0.5f}, {0.27f, 0.27f}, 0.07f);
     }},
};

}  // namespace

// Built on the first call and kept for the rest of the program, so the returned reference stays
// valid.
const std::vector<std::string>& IconNames() {
  static const std::vector<std::string> names = [] {
    std::vector<std::string> all;
    for (const Icon& icon : kIcons) all.emplace_back(icon.name);
    return all;
  }();
  return names;
}

// Returns null for an unknown name. Each successful call computes a new texture, so callers
// wanting to share one must keep it.
std::shared_ptr<Texture> MakeIcon(std::string_view name) {
  const auto icon = std::find_if(std::begin(kIcons), std::end(kIcons), [&](const Icon& i) { return i.name == name; });
  if (icon == std::end(kIcons)) return nullptr;
  // Every byte starts at 255 and only alpha is written below, so the icon is white even where
  // transparent and can be tinted by multiplying.
  std::vector<uint8_t> rgba(kIconPx * kIconPx * 4, 255);
  for (int y = 0; y < kIconPx; ++y)
    for (int x = 0; x < kIconPx; ++x) {
      // Samples at pixel centres: the first is at 0.5 / 128, about 0.004, and the last equally far
      // from the other side.
      const Vec2 p((x + 0.5f) / kIconPx, (y + 0.5f) / kIconPx);
      // The distance in pixels becomes a ramp one pixel wide across the edge. On the edge cover is
      // 0.5, stored as 128; half a pixel inside it reaches 1, and half a pixel outside 0.
      const float cover = std::clamp(0.5f - icon->shape(p) * kIconPx, 0.0f, 1.0f);
      rgba[(y * kIconPx + x) * 4 + 3] = static_cast<uint8_t>(cover * 255 + 0.5f);
    }
  return Texture::FromPixels(kIconPx, kIconPx, std::move(rgba), true, false);
}

}  // namespace cw
