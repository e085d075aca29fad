#include "engine/render/mesh.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>
#include <tuple>

#include "engine/core/world.h"

namespace cw {
namespace {

constexpr float kPi = 3.14159265358979f;
const char* const kKindNames[] = {"box", "cylinder", "cone", "sphere", "capsule", "wedge", "plane"};

class Builder {
 public:
  uint16_t Add(Vec3 p, Vec3 n, Vec2 uv) {
    mesh_.vertices.push_back({p, glm::normalize(n), uv});
    return static_cast<uint16_t>(mesh_.vertices.size() - 1);
  }
  // Adds a triangle wound so that it faces the way its vertex normals point. With a left-handed
  // world and GL's counter-clockwise front faces, the geometric cross product of a front face
  // points inwards.
  void Tri(uint16_t a, uint16_t b, uint16_t c) {
    const auto& v = mesh_.vertices;
    const Vec3 cross = glm::cross(v[b].position - v[a].position, v[c].position - v[a].position);
    const Vec3 n = v[a].normal + v[b].normal + v[c].normal;
    if (glm::dot(cross, n) > 0) std::swap(b, c);
    mesh_.indices.insert(mesh_.indices.end(), {a, b, c});
  }
  void Quad(uint16_t a, uint16_t b, uint16_t c, uint16_t d) {
    Tri(a, b, c);
    Tri(a, c, d);
  }
  // A flat quad centred at `centre` spanning `u` and `v` (half extents), facing `n`.
  void FlatQuad(Vec3 centre, Vec3 u, Vec3 v, Vec3 n) {
    const uint16_t a = Add(centre - u - v, n, {0, 1}), b = Add(centre + u - v, n, {1, 1});
    const uint16_t c = Add(centre + u + v, n, {1, 0}), d = Add(centre - u + v, n, {0, 0});
    Quad(a, b, c, d);
  }
  // A disc of radius 0.5 at height y facing up (+1) or down (-1).
  void Disc(float y, float facing, int segments) {
    const Vec3 n(0, facing, 0);
    const uint16_t centre = Add({0, y, 0}, n, {0.5f, 0.5f});
    const uint16_t first = static_cast<uint16_t>(mesh_.vertices.size());
    for (int i = 0; i < segments; ++i) {
      const float a = 2 * kPi * i / segments;
      Add({0.5f * std::cos(a), y, 0.5f * std::sin(a)}, n, {0.5f + 0.5f * std::cos(a), 0.5f - 0.5f * std::sin(a)});
    }
    for (int i = 0; i < segments; ++i)
      Tri(centre, static_cast<uint16_t>(first + i), static_cast<uint16_t>(first + (i + 1) % segments));
  }
  Mesh Take() { return std::move(mesh_); }

 private:
  Mesh mesh_;
};

Mesh Box() {
  Builder b;
  // Each face's texture runs across (u) and down from `up` (v): on the four sides u runs level,
  // so that bricks and stripes lie the same way on every wall.
  struct Face {
    Vec3 normal, across, up;
  };
  const Face faces[3] = {{kRight, kForward, kUp}, {kUp, kForward, kRight}, {kForward, kRight, kUp}};
  for (const Face& f : faces)
    for (float s : {-1.0f, 1.0f}) b.FlatQuad(f.normal * s * 0.5f, f.across * 0.5f, f.up * 0.5f, f.normal * s);
  return b.Take();
}

// A grid, so that what is worked out per vertex (light, fog) holds across a large ground.
Mesh Plane() {
  constexpr int kCells = 16;
  Builder b;
  for (int j = 0; j <= kCells; ++j)
    for (int i = 0; i <= kCells; ++i) {
      const float u = static_cast<float>(i) / kCells, v = static_cast<float>(j) / kCells;
      b.Add({u - 0.5f, 0, v - 0.5f}, kUp, {u, 1 - v});
    }
  for (int j = 0; j < kCells; ++j)
    for (int i = 0; i < kCells; ++i) {
      const auto a = static_cast<uint16_t>(j * (kCells + 1) + i);
      const auto c = static_cast<uint16_t>(a + kCells + 1);
      b.Quad(a, static_cast<uint16_t>(a + 1), static_cast<uint16_t>(c + 1), c);
    }
  return b.Take();
}

Mesh Wedge() {
  // Rises from the bottom at z = -0.5 to the top at z = +0.5.
  Builder b;
  b.FlatQuad({0, -0.5f, 0}, {0.5f, 0, 0}, {0, 0, 0.5f}, -kUp);
  b.FlatQuad({0, 0, 0.5f}, {0.5f, 0, 0}, {0, 0.5f, 0}, kForward);
  b.FlatQuad({0, 0, 0}, {0.5f, 0, 0}, {0, 0.5f, 0.5f}, glm::normalize(Vec3(0, 1, -1)));
  for (float x : {-0.5f, 0.5f}) {
    const Vec3 n(x * 2, 0, 0);
    b.Tri(b.Add({x, -0.5f, -0.5f}, n, {0, 1}), b.Add({x, -0.5f, 0.5f}, n, {1, 1}), b.Add({x, 0.5f, 0.5f}, n, {1, 0}));
  }
  return b.Take();
}

Mesh Cylinder(int segments) {
  Builder b;
  for (int i = 0; i <= segments; ++i) {
    const float a = 2 * kPi * i / segments, u = static_cast<float>(i) / segments;
    const Vec3 n(std::cos(a), 0, std::sin(a));
    b.Add(n * 0.5f + Vec3(0, -0.5f, 0), n, {u, 1});
    b.Add(n * 0.5f + Vec3(0, 0.5f, 0), n, {u, 0});
  }
  for (int i = 0; i < segments; ++i) {
    const auto k = static_cast<uint16_t>(i * 2);
    b.Quad(k, static_cast<uint16_t>(k + 2), static_cast<uint16_t>(k + 3), static_cast<uint16_t>(k + 1));
  }
  b.Disc(0.5f, 1, segments);
  b.Disc(-0.5f, -1, segments);
  return b.Take();
}

Mesh Cone(int segments) {
  Builder b;
  for (int i = 0; i < segments; ++i) {
    const float a0 = 2 * kPi * i / segments, a1 = 2 * kPi * (i + 1) / segments, am = (a0 + a1) / 2;
    // Slope normal of a cone of radius 0.5 and height 1.
    auto normal = [](float a) { return Vec3(std::cos(a), 0.5f, std::sin(a)); };
    const uint16_t p0 = b.Add({0.5f * std::cos(a0), -0.5f, 0.5f * std::sin(a0)}, normal(a0), {float(i) / segments, 1});
    const uint16_t p1 =
        b.Add({0.5f * std::cos(a1), -0.5f, 0.5f * std::sin(a1)}, normal(a1), {float(i + 1) / segments, 1});
    const uint16_t tip = b.Add({0, 0.5f, 0}, normal(am), {(i + 0.5f) / segments, 0});
    b.Tri(p0, p1, tip);
  }
  b.Disc(-0.5f, -1, segments);
  return b.Take();
}

// A sphere of radius 0.5 whose upper and lower halves are pulled apart by `stretch`: a sphere
// for 0, a capsule of height 1 + 2 * stretch otherwise.
Mesh RoundBody(int segments, float stretch) {
  Builder b;
  const int half = std::max(2, segments / 4);
  // Latitude rows from the south pole to the north pole; the equator twice when stretched.
  struct Row {
    float lat, shift;
  };
  std::vector<Row> rows;
  for (int r = 0; r <= half; ++r) rows.push_back({-kPi / 2 + kPi / 2 * r / half, -stretch});
  for (int r = stretch > 0 ? 0 : 1; r <= half; ++r) rows.push_back({kPi / 2 * r / half, stretch});
  const float height = 1 + 2 * stretch;
  for (size_t r = 0; r < rows.size(); ++r)
    for (int i = 0; i <= segments; ++i) {
      const float lon = 2 * kPi * i / segments;
      const Vec3 n(std::cos(rows[r].lat) * std::cos(lon), std::sin(rows[r].lat), std::cos(rows[r].lat) * std::sin(lon));
      const Vec3 p = n * 0.5f + Vec3(0, rows[r].shift, 0);
      b.Add(p, n, {static_cast<float>(i) / segments, 0.5f - p.y / height});
    }
  const int stride = segments + 1;
  for (size_t r = 0; r + 1 < rows.size(); ++r)
    for (int i = 0; i < segments; ++i) {
      const auto a = static_cast<uint16_t>(r * stride + i), c = static_cast<uint16_t>((r + 1) * stride + i);
      if (r > 0) b.Tri(a, static_cast<uint16_t>(a + 1), static_cast<uint16_t>(c + 1));
      if (r + 2 < rows.size()) b.Tri(a, static_cast<uint16_t>(c + 1), c);
    }
  Mesh m = b.Take();
  if (stretch > 0) {
    // Squeeze into the unit cube; the renderer's scale stretches it back. Normals take the
    // inverse scale so that they are right again after the model's inverse-transpose.
    for (auto& v : m.vertices) {
      v.position.y /= height;
      v.normal = glm::normalize(Vec3(v.normal.x, v.normal.y * height, v.normal.z));
    }
  }
  return m;
}

}  // namespace

Mesh BuildMesh(MeshKind kind, int segments, float aspect) {
  segments = std::clamp(segments, 3, 64);
  switch (kind) {
    case MeshKind::Box:
      return Box();
    case MeshKind::Cylinder:
      return Cylinder(segments);
    case MeshKind::Cone:
      return Cone(segments);
    case MeshKind::Sphere:
      return RoundBody(segments, 0);
    case MeshKind::Capsule:
      return RoundBody(segments, (std::max(aspect, 1.0f) - 1) / 2);
    case MeshKind::Wedge:
      return Wedge();
    case MeshKind::Plane:
      return Plane();
  }
  return Box();
}

const Mesh& SharedMesh(World& world, MeshKind kind, int segments, float aspect) {
  const bool round = kind != MeshKind::Box && kind != MeshKind::Wedge && kind != MeshKind::Plane;
  // Capsule shapes differ by aspect; a hundredth is finer than anyone can see.
  const int aspectKey = kind == MeshKind::Capsule ? static_cast<int>(std::lround(std::max(aspect, 1.0f) * 100)) : 0;
  const std::tuple<MeshKind, int, int> key{kind, round ? std::clamp(segments, 3, 64) : 0, aspectKey};
  auto build = [&] { return std::make_shared<Mesh>(BuildMesh(kind, segments, aspectKey / 100.0f)); };
  return *world.Assets<Mesh, std::tuple<MeshKind, int, int>>().Load(key, build);
}

void FieldCodec<MeshKind>::Read(const Json& j, MeshKind& v, LoadContext&) {
  if (j.is_string())
    for (size_t i = 0; i < std::size(kKindNames); ++i)
      if (j.get<std::string>() == kKindNames[i]) {
        v = static_cast<MeshKind>(i);
        return;
      }
  throw ContentError("unknown mesh kind " + j.dump() + " (box, cylinder, cone, sphere, capsule, wedge, plane)");
}

}  // namespace cw
