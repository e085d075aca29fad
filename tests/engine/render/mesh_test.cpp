// Primitive meshes: well formed, inside the unit cube, facing outwards, textured upright. The sky's
// directions.
#include "engine/render/mesh.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/render/sky_dome.h"

namespace cw {
namespace {

struct Case {
  MeshKind kind;
  int segments;
  float aspect;
  bool closed;
};

class MeshShape : public testing::TestWithParam<Case> {};

TEST_P(MeshShape, IsWellFormedAndFacesOutwards) {
  const Case c = GetParam();
  const Mesh m = BuildMesh(c.kind, c.segments, c.aspect);
  ASSERT_FALSE(m.indices.empty());
  ASSERT_EQ(m.indices.size() % 3, 0u);
  Vec3 lo(1e9f), hi(-1e9f);
  for (const MeshVertex& v : m.vertices) {
    lo = glm::min(lo, v.position);
    hi = glm::max(hi, v.position);
    EXPECT_NEAR(glm::length(v.normal), 1.0f, 1e-4f);
  }
  // Fills the unit cube (a plane is flat), so `size` is the drawn extent.
  EXPECT_NEAR(hi.x - lo.x, 1.0f, 1e-4f);
  EXPECT_NEAR(hi.z - lo.z, 1.0f, 0.15f);  // polygons with few sides fall short across
  EXPECT_NEAR(hi.y - lo.y, c.kind == MeshKind::Plane ? 0.0f : 1.0f, 1e-4f);
  EXPECT_NEAR((hi + lo).x, 0.0f, 1e-4f);
  EXPECT_NEAR((hi + lo).y, 0.0f, 1e-4f);

  // Every triangle is wound as a front face seen from where its normals point (the renderer
  // culls back faces), and a closed shape encloses a positive volume that way.
  double volume = 0;
  for (size_t i = 0; i < m.indices.size(); i += 3) {
    const MeshVertex &a = m.vertices.at(m.indices[i]), &b = m.vertices.at(m.indices[i + 1]),
                     &d = m.vertices.at(m.indices[i + 2]);
    const Vec3 cross = glm::cross(b.position - a.position, d.position - a.position);
    EXPECT_LE(glm::dot(cross, a.normal + b.normal + d.normal), 1e-6f) << "triangle " << i / 3 << " faces inwards";
    volume -= glm::dot(a.position, glm::cross(b.position, d.position)) / 6.0;
  }
  if (c.closed) {
    EXPECT_GT(volume, 0.2);  // the cone's is the least, pi / 12
  }
}

INSTANTIATE_TEST_SUITE_P(Primitives, MeshShape,
                         testing::Values(Case{MeshKind::Box, 0, 1, true}, Case{MeshKind::Wedge, 0, 1, true},
                                         Case{MeshKind::Plane, 0, 1, false}, Case{MeshKind::Cylinder, 6, 1, true},
                                         Case{MeshKind::Cylinder, 24, 1, true}, Case{MeshKind::Cone, 16, 1, true},
                                         Case{MeshKind::Sphere, 24, 1, true}, Case{MeshKind::Capsule, 16, 1, true},
                                         Case{MeshKind::Capsule, 16, 3, true}));

// Bricks and stripes lie level on every wall of a box: on each side face the texture's u runs
// along the ground and its v downwards.
TEST(Mesh, BoxSidesHaveTheirTextureUpright) {
  const Mesh m = BuildMesh(MeshKind::Box, 0, 1);
  int sides = 0;
  for (size_t i = 0; i < m.vertices.size(); i += 4) {
    const MeshVertex* q = &m.vertices[i];
    if (std::abs(q[0].normal.y) > 0.5f) continue;
    ++sides;
    // Corners a, b and d of the quad: b is one step across from a, d one step down from a.
    for (int k = 1; k < 4; ++k) {
      const Vec2 duv = q[k].uv - q[0].uv;
      const Vec3 dp = q[k].position - q[0].position;
      if (duv.y == 0) {
        EXPECT_FLOAT_EQ(dp.y, 0) << "face " << i / 4 << ": u runs up the wall";
      }
      if (duv.x == 0) {
        EXPECT_LT(dp.y * duv.y, 0) << "face " << i / 4 << ": v runs along or up the wall";
      }
    }
  }
  EXPECT_EQ(sides, 4);
}

TEST(Mesh, SharedMeshesAreMadeOncePerShape) {
  World world;
  EXPECT_EQ(&SharedMesh(world, MeshKind::Sphere, 24), &SharedMesh(world, MeshKind::Sphere, 24));
  EXPECT_NE(&SharedMesh(world, MeshKind::Sphere, 24), &SharedMesh(world, MeshKind::Sphere, 12));
  EXPECT_EQ(&SharedMesh(world, MeshKind::Box, 8), &SharedMesh(world, MeshKind::Box, 24));  // boxes have no segments
  EXPECT_NE(&SharedMesh(world, MeshKind::Capsule, 16, 2), &SharedMesh(world, MeshKind::Capsule, 16, 3));
}

// The solid angle the triangles (a, b, c) of unit directions cover, each counted once.
double SolidAngle(const std::vector<Vec3>& d, const std::vector<uint16_t>& indices, size_t first, size_t count) {
  double sum = 0;
  for (size_t i = first; i < first + count; i += 3) {
    const glm::dvec3 a = d.at(indices[i]), b = d.at(indices[i + 1]), c = d.at(indices[i + 2]);
    const double det = glm::dot(a, glm::cross(b, c));
    sum += std::abs(2 * std::atan2(det, 1 + glm::dot(a, b) + glm::dot(b, c) + glm::dot(c, a)));
  }
  return sum;
}

TEST(SkyDome, TheDomeCoversEveryDirectionOnceAndThePatchTheSunsSurroundings) {
  const SkyDome sky = BuildSkyDome();
  for (const Vec3& d : sky.directions) EXPECT_NEAR(glm::length(d), 1.0f, 1e-5f);
  const double pi = 3.14159265358979;
  EXPECT_NEAR(SolidAngle(sky.directions, sky.indices, 0, sky.domeIndices), 4 * pi, 0.02);
  const size_t patch = sky.indices.size() - sky.domeIndices;
  const double cap = 2 * pi * (1 - std::cos(kSunPatchDegrees * pi / 180));
  EXPECT_NEAR(SolidAngle(sky.directions, sky.indices, sky.domeIndices, patch), cap, cap * 0.01);
  for (size_t i = sky.domeIndices; i < sky.indices.size(); ++i)
    EXPECT_GE(sky.directions[sky.indices[i]].z, std::cos(kSunPatchDegrees * pi / 180) - 1e-5);
}

}  // namespace
}  // namespace cw
