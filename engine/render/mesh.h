#pragma once
// Procedural meshes of the primitives the scenes are built from. Each is made at unit size,
// fitting the cube -0.5..0.5, and scaled to the renderer's size when drawn.
#include <cstdint>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/registry.h"

namespace cw {

enum class MeshKind { Box, Cylinder, Cone, Sphere, Capsule, Wedge, Plane };

struct MeshVertex {
  Vec3 position;
  Vec3 normal;
  Vec2 uv;
};

struct Mesh {
  std::vector<MeshVertex> vertices;
  std::vector<uint16_t> indices;  // triangles, counter-clockwise seen from outside
};

// Builds a primitive. `segments` is the number of sides of round shapes (clamped to 3..64);
// `aspect` is a capsule's height over its width (at least 1), so its ends stay round.
Mesh BuildMesh(MeshKind kind, int segments, float aspect = 1);
// The same, made once per world and shared by its renderers (released with the world).
const Mesh& SharedMesh(World& world, MeshKind kind, int segments, float aspect = 1);

// Scene fields naming a mesh kind: "box", "cylinder", "cone", "sphere", "capsule", "wedge", "plane".
template <>
struct FieldCodec<MeshKind> {
  static void Read(const Json& j, MeshKind& v, LoadContext&);
};

}  // namespace cw
