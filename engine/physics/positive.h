#pragma once
// Sizes and masses read from scene files: a zero or negative value fails the scene load, naming
// the file, the object and the field.
#include "engine/core/math.h"
#include "engine/core/registry.h"

namespace cw {

// A float that must be above zero; reads and converts like a float.
struct PositiveFloat {
  float value = 1;
  PositiveFloat(float v = 1) : value(v) {}
  operator float() const { return value; }
};

// A 2D size whose components must all be above zero.
struct PositiveVec2 : Vec2 {
  using Vec2::Vec2;
  PositiveVec2(const Vec2& v) : Vec2(v) {}
};

// A 3D size whose components must all be above zero.
struct PositiveVec3 : Vec3 {
  using Vec3::Vec3;
  PositiveVec3(const Vec3& v) : Vec3(v) {}
};

template <>
struct FieldCodec<PositiveFloat> {
  static void Read(const Json& j, PositiveFloat& v, LoadContext& ctx);
};
template <>
struct FieldCodec<PositiveVec2> {
  static void Read(const Json& j, PositiveVec2& v, LoadContext& ctx);
};
template <>
struct FieldCodec<PositiveVec3> {
  static void Read(const Json& j, PositiveVec3& v, LoadContext& ctx);
};

}  // namespace cw
