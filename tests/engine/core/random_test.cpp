// Seeded random numbers: the same sequence on every standard library, in range at the edges.
#include "engine/core/random.h"

#include <gtest/gtest.h>

#include <climits>
#include <set>

namespace cw::test {
namespace {

// The values a seed gives are pinned: the browser build must play a script as the desktop does,
// so a change of mapping shows here.
TEST(Random, ASeedGivesTheSameSequenceEverywhere) {
  Random r(12345);
  EXPECT_EQ(r.Range(0, 1000), 929);
  EXPECT_EQ(r.Range(0, 1000), 890);
  EXPECT_EQ(r.Range(0, 1000), 316);
  EXPECT_EQ(r.Value(), 0.1307072639465332f);
  EXPECT_EQ(r.Value(), 0.1839187741279602f);
  EXPECT_EQ(r.Range(-5.0f, 5.0f), -4.602405548095703f);
  EXPECT_EQ(r.Range(INT_MIN, INT_MAX), -1268903939);
  EXPECT_EQ(r.Range(INT_MIN, 1), -372725569);  // a span just over 2^31: half the draws are drawn again
  r.Seed(12345);
  EXPECT_EQ(r.Range(0, 1000), 929);
}

TEST(Random, RangesHoldTheirValuesAtTheEdges) {
  Random r(7);
  const struct {
    int min, max, lo, hi;  // every draw in [lo, hi]
  } ints[] = {{3, 3, 3, 3},
              {5, 2, 5, 5},
              {0, 1, 0, 0},
              {-10, -5, -10, -6},
              {INT_MIN, INT_MAX, INT_MIN, INT_MAX - 1},
              {INT_MAX - 1, INT_MAX, INT_MAX - 1, INT_MAX - 1}};
  const struct { float min, max, lo, hi; } floats[] = {{2, 2, 2, 2}, {-3, -1, -3, -1}, {5, 1, 1, 5}, {0, 1, 0, 1}};
  for (int i = 0; i < 2000; ++i) {
    for (const auto& c : ints) {
      const int v = r.Range(c.min, c.max);
      ASSERT_TRUE(v >= c.lo && v <= c.hi) << c.min << ".." << c.max << " gave " << v;
    }
    for (const auto& c : floats) {
      const float v = r.Range(c.min, c.max);
      ASSERT_TRUE(v >= c.lo && v <= c.hi) << c.min << ".." << c.max << " gave " << v;
    }
    const float v = r.Value();
    ASSERT_TRUE(v >= 0 && v < 1) << v;
  }
  // A small range gives each of its values, its ends too.
  std::set<int> seen;
  for (int i = 0; i < 200; ++i) seen.insert(r.Range(-2, 3));
  EXPECT_EQ(seen, std::set<int>({-2, -1, 0, 1, 2}));
}

}  // namespace
}  // namespace cw::test
