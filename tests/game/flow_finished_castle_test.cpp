// The menu's castle by progress: the finished castle stands there once the finale is open.
#include "tests/game/flow_fixture.h"

namespace cw::test {
namespace {

using FinishedCastleTest = FlowTest;

TEST_F(FinishedCastleTest, TheMenuShowsTheFinishedCastleOnceTheFinaleIsOpen) {
  for (int unlock : {1, 9, 10}) {
    SCOPED_TRACE("levels open: " + std::to_string(unlock));
    TearDown();
    SetUp();
    Store(1, unlock);
    Open("MainMenu");
    EXPECT_EQ(Active("/FinishedCastle"), unlock >= 10);
    EXPECT_EQ(Active("/Scenery/Castle"), unlock < 10);
  }
}

}  // namespace
}  // namespace cw::test
