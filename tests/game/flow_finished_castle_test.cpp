// The menu's castle by progress: as far as the child has built and painted it.
#include "tests/game/flow_fixture.h"

namespace cw::test {
namespace {

using FinishedCastleTest = FlowTest;

TEST_F(FinishedCastleTest, TheMenuShowsTheCastleAsFarAsItIsBuilt) {
  const std::string castle = "/Scenery/Castle/";
  const struct {
    int unlock;
    bool walls, roofs, painted;
  } stages[] = {
      {1, false, false, false}, {2, false, false, false}, {3, true, false, false},
      {4, true, true, false},   {6, false, false, true},  {10, false, false, true},
  };
  for (const auto& s : stages) {
    SCOPED_TRACE("levels open: " + std::to_string(s.unlock));
    TearDown();
    SetUp();
    Store(1, s.unlock);
    Open("MainMenu");
    EXPECT_TRUE(Active(castle + "Foundation"));
    EXPECT_EQ(Active(castle + "Built/Plain/UpperFront"), s.walls);
    EXPECT_EQ(Active(castle + "Built/Plain/Roofs"), s.roofs);
    EXPECT_EQ(Active(castle + "Built/Painted/Roofs"), s.painted);
  }
}

}  // namespace
}  // namespace cw::test
