/*
 * Drives the two daily allowances, the timed bonus and the quick red pack, through spending uses
 * and running down waits. The accessors look the allowance up on each call, so they also serve
 * after a restart.
 */
#include <gtest/gtest.h>

#include "economy/DailyAllowance.h"
#include "tests/support/StoreLaunch.h"

namespace {

class RewardAllowance : public LoadedStoreLaunch {
 protected:
  DailyAllowance& timedBonus() { return DailyAllowance::timedBonus(eng()); }
  DailyAllowance& quick() { return DailyAllowance::quickRedPack(eng()); }
};

TEST_F(RewardAllowance, QuickRedPacksAreSpentUntilNoneIsLeft) {
  // One use is left. Spending it starts a wait of 180 s, 50 s of which then run off, and the
  // refused second spend must leave the remaining 130 alone.
  quick().record() = {1, 0.f};
  EXPECT_TRUE(quick().spendUseAndWait());
  EXPECT_EQ(stored("ktGame_VELKO_UserData_QuickRedPackData"), R"({"timeNum":0,"PlayTime":180.0})");
  quick().runWaitDown(50);
  EXPECT_FALSE(quick().spendUseAndWait()) << "none left";
  EXPECT_EQ(stored("ktGame_VELKO_UserData_QuickRedPackData"), R"({"timeNum":0,"PlayTime":130.0})") << "nothing changed";
  restart();
  EXPECT_EQ(quick().usesLeft(), 0);
  EXPECT_FLOAT_EQ(quick().waitSeconds(), 130.f);
}

TEST_F(RewardAllowance, BonusUsesAndWaitsStayInTheirBounds) {
  EXPECT_TRUE(timedBonus().hasUse());
  // A first start gives three uses, so the fourth call goes one past the end.
  for (int i = 0; i < 4; ++i) timedBonus().spendUse();
  EXPECT_EQ(timedBonus().usesLeft(), 0) << "never below 0";
  EXPECT_FALSE(timedBonus().hasUse());

  struct Case {
    float wait, away, after;
  };
  const Case cases[] = {
      {600, 1000, 0},   // an absence longer than the wait ends it
      {600, 250, 350},
      {600, -90, 600},  // a clock set back does not lengthen it
      {0, 30, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.away);
    // Both allowances get the same wait because they must follow the same rule.
    timedBonus().record().waitSeconds = c.wait;
    timedBonus().runWaitDown(c.away);
    quick().record().waitSeconds = c.wait;
    quick().runWaitDown(c.away);
    EXPECT_FLOAT_EQ(timedBonus().waitSeconds(), c.after);
    EXPECT_FLOAT_EQ(quick().waitSeconds(), c.after);
  }
  timedBonus().startWait();
  EXPECT_EQ(stored("ktGame_VELKO_UserData_fuliData"), R"({"timeNum":0,"PlayTime":600.0})");
}

}  // namespace
