// The grown-up gate in front of the store links, buying and quitting.
#include "engine/platform/device.h"
#include "engine/ui/text.h"
#include "game/ads/cross_promo.h"
#include "game/ads/promo_icon2.h"
#include "game/flow/game_manager.h"
#include "game/flow/grown_up_gate.h"
#include "tests/game/flow_fixture.h"

namespace cw::test {
namespace {

// The card itself, whose being active tells whether the gate is asking. The GrownUpGate component
// sits on its parent, so gate() can read the answer through the parent's path.
constexpr const char* kGate = "/GrownUpGate/Panel";
constexpr const char* kRate = "/Canvas/MainMenu/GrownUps/btnRate";
constexpr const char* kRateUrl = "https://example.com/rate";

class GateTest : public FlowTest {
 protected:
  void OpenMenu() {
    Open("MainMenu");
    VarnoSdk::Instance(world())->rateUsURL = kRateUrl;
  }
  GrownUpGate& gate() { return *Get<GrownUpGate>("/GrownUpGate"); }
  // Path of the button for digit n. The digits run from 1 to 9, and the ones not offered are
  // inactive.
  std::string Number(int n) { return std::string(kGate) + "/Numbers/Number" + std::to_string(n); }
  // An offered number that is not the answer.
  int WrongNumber() {
    // Needs an open card, since it looks for active buttons. With 2, 3, 5 and 8 offered it returns
    // 2, or 3 when the answer is 2. It returns 0, which is no button's digit, if nothing else is
    // offered.
    for (int n = 1; n <= 9; ++n)
      if (n != gate().answer() && Active(Number(n))) return n;
    return 0;
  }
  // The tests read an empty string here as no link opened yet.
  const std::string& opened() { return Device::Of(world())->lastOpenedUrl(); }
};

TEST_F(GateTest, AsksForANumberInWordsAmongFourDigitsDifferentEachTime) {
  OpenMenu();
  // 0 is never a digit on the card, so the first round's comparison holds for any answer. Later
  // rounds compare with the round just before, so 3, 5, 3 would pass.
  int last = 0;
  for (int round = 0; round < 6; ++round) {
    Tap(kRate);
    ASSERT_TRUE(Active(kGate));
    const int answer = gate().answer();
    EXPECT_NE(answer, last);
    last = answer;
    int offered = 0;
    for (int n = 1; n <= 9; ++n) offered += Active(Number(n));
    EXPECT_EQ(offered, 4);
    EXPECT_TRUE(Active(Number(answer)));
    const std::string& question = Get<Text>("/GrownUpGate/Panel/Card/Question")->text;
    EXPECT_EQ(question.find(std::to_string(answer)), std::string::npos) << question;  // a word, not a digit
    Tap("/GrownUpGate/Panel/btnCancel");
  }
}

TEST_F(GateTest, HoldingTheRightNumberTwoSecondsOpensTheLink) {
  OpenMenu();
  Tap(kRate);
  const std::string right = Number(gate().answer());
  // One second held and two seconds let go add up to more than the hold needs, so a count that ran
  // on after the release would open the link here.
  Press(right);
  Run(1.0);
  Release();  // too soon: starts again
  Run(2.0);
  EXPECT_TRUE(Active(kGate));
  EXPECT_EQ(opened(), "");

  Press(right);
  // Slightly over two seconds, so the hold is complete by the last step. The finger is still down
  // when the card closes.
  Run(2.05);
  EXPECT_FALSE(Active(kGate));
  EXPECT_EQ(opened(), kRateUrl);
  EXPECT_TRUE(Active("/Canvas/MainMenu"));
  EXPECT_TRUE(log.Contains("grown-up gate: passed"));
}

TEST_F(GateTest, WrongNumberCancelTimeOutAndBackLeaveTheChildWhereTheyWere) {
  struct Case {
    const char* name;
    // Runs only once the card is up, because WrongNumber() depends on the digits that card offers.
    std::function<void()> act;
    const char* outcome;
  } cases[] = {
      {"wrong number", [this] { Press(Number(WrongNumber())); }, "wrong number"},
      {"cross", [this] { Tap("/GrownUpGate/Panel/btnCancel"); }, "cancelled"},
      {"time-out", [this] { Run(20.1); }, "timed out"},
      {"escape", [this] { PushKey(SDLK_ESCAPE); }, "cancelled"},
      {"android back", [this] { PushKey(SDLK_AC_BACK); }, "cancelled"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Restart();
    OpenMenu();
    Tap(kRate);
    ASSERT_TRUE(Active(kGate));
    c.act();
    EXPECT_FALSE(Active(kGate));
    EXPECT_TRUE(log.Contains(std::string("grown-up gate: ") + c.outcome));
    // The wrong number is still pressed in its case, and 2.5 s is longer than a full hold.
    Run(2.5);  // nothing passes later either
    EXPECT_EQ(opened(), "");
    EXPECT_TRUE(Active("/Canvas/MainMenu"));
    EXPECT_FALSE(Active("/Canvas/ExitPanel"));  // the back key closed only the gate
  }
}

TEST_F(GateTest, TheTimeOutCountsAfreshForEachCardAndSparesAHoldBegunLate) {
  OpenMenu();
  Tap(kRate);
  Run(15);
  Tap("/GrownUpGate/Panel/btnCancel");
  Tap(kRate);
  // 15 s on each card makes 30 s in all, beyond the 20 s limit if the waits were added. The next
  // 5.1 s bring this card alone to 20.1 s.
  Run(15);
  EXPECT_TRUE(Active(kGate));  // the first card's wait does not count for this one
  Run(5.1);
  EXPECT_FALSE(Active(kGate));
  EXPECT_TRUE(log.Contains("grown-up gate: timed out"));

  Tap(kRate);
  // The hold starts at 19 s and completes at about 21 s, so the limit passes in the middle of it.
  Run(19);
  Press(Number(gate().answer()));
  Run(2.05);  // past the time-out while the right number is held
  Release();
  EXPECT_EQ(opened(), kRateUrl);
}

// The card counts real time: under a paused level (game time stopped) a hold still passes and an
// unanswered card still closes.
TEST_F(GateTest, OnAPausedLevelTheGateStillPassesAndTimesOut) {
  struct Case {
    const char* name;
    std::function<void()> act;
    const char* opens;
  } cases[] = {
      {"hold",
       [this] {
         Press(Number(gate().answer()));
         Run(2.05);
         Release();
       },
       "https://example.com/more"},
      {"time-out", [this] { Run(20.1); }, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Restart();
    Store(2, 2);
    Open("GamePlay");
    Tap("/Canvas/MissionPanel/Card/btnClose");
    ASSERT_TRUE(RunUntil([&] { return !Active(kBriefing); }, 2));
    Tap("/Overlay/btnPause");
    // Without stopped game time the cases below would say nothing about the gate's own clock.
    ASSERT_EQ(world().time().timeScale(), 0);
    VarnoSdk::Instance(world())->moreFunURL = "https://example.com/more";
    Get<GameManager>("/Game Manager")->btn_moreFun();
    world().Step();
    ASSERT_TRUE(Active(kGate));
    c.act();
    EXPECT_FALSE(Active(kGate));
    EXPECT_EQ(opened(), c.opens);
    EXPECT_TRUE(Active(kPause));
  }
}

TEST_F(GateTest, TurnedOffInTheStoreOrOnTheCommandLine) {
  struct Case {
    int stored;  // -1: nothing stored
    // Empty means no choice on the command line, so the stored value decides. When set it wins
    // over the store both ways, as the last two rows show.
    std::optional<bool> commandLine;
    bool asks;
  } cases[] = {{-1, std::nullopt, true}, {0, std::nullopt, false}, {1, false, false}, {0, true, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.stored);
    Restart();
    // For -1 the key stays unset, and the first row expects the gate to ask by default.
    if (c.stored >= 0) store().SetInt("GrownUpGate", c.stored);
    GameSettings::Of(world()).grownUpGate = c.commandLine;
    OpenMenu();
    Tap(kRate);
    EXPECT_EQ(Active(kGate), c.asks);
    EXPECT_EQ(opened(), c.asks ? "" : kRateUrl);
  }
}

TEST_F(GateTest, ExitAsksAGrownUpOnPhonesOnly) {
  for (Platform p : {Platform::Other, Platform::Android, Platform::IOS}) {
    SCOPED_TRACE(PlatformName(p));
    // Set ahead of Restart so that the menu is opened in a run under this platform.
    platform = PlatformName(p);
    Restart();
    OpenMenu();
    Tap("/Canvas/MainMenu/GrownUps/btnExit");
    const bool phone = p != Platform::Other;
    // Just one of the two shows: the gate on a phone, the exit question at once elsewhere.
    EXPECT_EQ(Active(kGate), phone);
    EXPECT_EQ(Active("/Canvas/ExitPanel"), !phone);
  }
}

TEST_F(GateTest, PromoClickThroughsWaitForAGrownUp) {
  OpenMenu();
  PromoIcon2* icon = world().FindObjectOfType<PromoIcon2>();
  CrossPromo* card = world().FindObjectOfType<CrossPromo>();
  ASSERT_NE(icon, nullptr);
  ASSERT_NE(card, nullptr);
  const std::function<void()> clicks[] = {[&] { icon->goPromoGame(); }, [&] { card->goPromoGame(); }};
  for (int i = 0; i < 2; ++i) {
    SCOPED_TRACE(i == 0 ? "promo icon" : "promo card");
    // A different link each round, so the address left from the first round cannot pass for the
    // second one.
    const std::string link = "https://example.com/promo" + std::to_string(i);
    icon->link = card->link = link;
    clicks[i]();
    world().Step();
    ASSERT_TRUE(Active(kGate));
    // Not compared with an empty string, because in the second round the device still reports the
    // first round's link.
    EXPECT_NE(opened(), link);
    const std::string right = Number(gate().answer());
    Press(right);
    Run(2.05);
    // Lifts the finger so that the next round's hold begins with a new press.
    Release();
    EXPECT_EQ(opened(), link);
  }
}

TEST_F(GateTest, TheGameplaySceneHasAGateForTheMoreGamesHandler) {
  Store(2, 2);
  Open("GamePlay");
  VarnoSdk::Instance(world())->moreFunURL = "https://example.com/more";
  // Called with the level just opened and its briefing not closed, so the gate has to come up
  // without any earlier tap.
  Get<GameManager>("/Game Manager")->btn_moreFun();
  world().Step();
  EXPECT_TRUE(Active(kGate));
  EXPECT_EQ(opened(), "");
}

}  // namespace
}  // namespace cw::test
