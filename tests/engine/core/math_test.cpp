/*
 * Checks the angle conventions and the transform hierarchy against poses worked out by hand. The
 * Math tests pin the axis order, the handedness and the range in which angles are read back. The
 * Transform tests build on those rules: each makes its own World, then compares local and world
 * values after parenting, moving and turning.
 */
#include <gtest/gtest.h>

#include "engine/core/world.h"

namespace cw {
namespace {

void ExpectVec(Vec3 a, Vec3 b, float eps = 1e-3f) {
  EXPECT_NEAR(a.x, b.x, eps);
  EXPECT_NEAR(a.y, b.y, eps);
  EXPECT_NEAR(a.z, b.z, eps);
}

TEST(Math, EulerAnglesComposeZThenXThenYAndReadBackInRange) {
  struct Case {
    Vec3 in, out;
  } cases[] = {
      {{20, 135, 5}, {20, 135, 5}},
      {{0, -90, 0}, {0, 270, 0}},
      {{-10, 370, -5}, {350, 10, 355}},
      {{0, 0, 0}, {0, 0, 0}},
  };
  // Angles are read back from 0 up to 360, so 370 returns as 10 and -5 as 355.
  for (const auto& c : cases) ExpectVec(ToEuler(Euler(c.in)), c.out);
  // Left-handed, y up: a yaw of 90 turns forward (+z) to the right (+x); a pitch of 90 looks down.
  ExpectVec(Euler({0, 90, 0}) * kForward, kRight);
  ExpectVec(Euler({90, 0, 0}) * kForward, {0, -1, 0});
  // Order: z first, then x, then y.
  const Quat q = AngleAxis(135, kUp) * AngleAxis(20, kRight) * AngleAxis(5, kForward);
  ExpectVec(Euler({20, 135, 5}) * Vec3(1, 2, 3), q * Vec3(1, 2, 3));
}

TEST(Math, SignedAngles) {
  // Results lie above -180 and up to 180, so -180 itself becomes 180; from 350 to 10 the short way
  // is +20, not -340.
  EXPECT_FLOAT_EQ(SignedAngle(270), -90);
  EXPECT_FLOAT_EQ(SignedAngle(180), 180);
  EXPECT_FLOAT_EQ(SignedAngle(-180), 180);
  EXPECT_FLOAT_EQ(DeltaAngle(350, 10), 20);
}

TEST(Transform, ParentingKeepsWorldPoseOrLocalValues) {
  World w;
  GameObject* parent = w.CreateObject("parent");
  parent->transform().SetPosition({10, 0, 0});
  parent->transform().SetEulerAngles({0, 90, 0});
  parent->transform().SetLocalScale(Vec3(2));

  GameObject* a = w.CreateObject("a");
  a->transform().SetPosition({10, 0, 5});
  a->transform().SetParent(&parent->transform(), true);
  ExpectVec(a->transform().position(), {10, 0, 5});
  // The parent's yaw of 90 points its x axis along world -z, so the world offset of +5 in z is -5
  // along x, halved by the scale of 2.
  ExpectVec(a->transform().localPosition(), {-2.5f, 0, 0});
  ExpectVec(a->transform().lossyScale(), Vec3(1));
  ExpectVec(a->transform().eulerAngles(), {0, 0, 0});

  GameObject* b = w.CreateObject("b");
  b->transform().SetLocalPosition({1, 0, 0});
  b->transform().SetParent(&parent->transform(), false);
  ExpectVec(b->transform().localPosition(), {1, 0, 0});
  // Keeping the local values moves the object: 1 * 2 along world -z from (10, 0, 0).
  ExpectVec(b->transform().position(), {10, 0, -2});
  EXPECT_EQ(b->transform().parent(), &parent->transform());
  EXPECT_EQ(parent->transform().childCount(), 2);
}

TEST(Transform, OwnAxesMovesTurnsAndLookAt) {
  World w;
  Transform& t = w.CreateObject("t")->transform();
  t.SetEulerAngles({0, 90, 0});
  t.Translate({0, 0, 2});  // forward in own axes is world +x
  ExpectVec(t.position(), {2, 0, 0});
  t.Translate({0, 0, 1}, Space::World);
  ExpectVec(t.position(), {2, 0, 1});
  t.Rotate(kUp, 90);
  ExpectVec(t.eulerAngles(), {0, 180, 0});
  ExpectVec(t.forward(), {0, 0, -1});
  ExpectVec(t.right(), {-1, 0, 0});

  t.SetPosition({0, 0, 0});
  t.LookAt({0, 5, 5});
  ExpectVec(t.forward(), glm::normalize(Vec3(0, 1, 1)));
  // Looking up by 45 is a pitch of -45, which reads back as 315.
  ExpectVec(t.eulerAngles(), {315, 0, 0});
  ExpectVec(t.up(), glm::normalize(Vec3(0, 1, -1)));
}

}  // namespace
}  // namespace cw
