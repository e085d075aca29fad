/*
 * Reads values that must be above zero: the plain codec parses into a local, every component is
 * checked, and the target is assigned last, so a failed read leaves it unchanged.
 */
#include "engine/physics/positive.h"

#include <fmt/format.h>

namespace cw {
namespace {

// Written as a negated comparison so that NaN is rejected too, along with zero.
void Check(float v) {
  if (!(v > 0)) throw ContentError(fmt::format("must be above zero (got {})", v));
}

}  // namespace

void FieldCodec<PositiveFloat>::Read(const Json& j, PositiveFloat& v, LoadContext& ctx) {
  float f = 0;
  FieldCodec<float>::Read(j, f, ctx);
  Check(f);
  v = f;
}

void FieldCodec<PositiveVec2>::Read(const Json& j, PositiveVec2& v, LoadContext& ctx) {
  Vec2 r{0};
  FieldCodec<Vec2>::Read(j, r, ctx);
  Check(r.x);
  Check(r.y);
  v = r;
}

void FieldCodec<PositiveVec3>::Read(const Json& j, PositiveVec3& v, LoadContext& ctx) {
  Vec3 r{0};
  FieldCodec<Vec3>::Read(j, r, ctx);
  Check(r.x);
  Check(r.y);
  Check(r.z);
  v = r;
}

}  // namespace cw
