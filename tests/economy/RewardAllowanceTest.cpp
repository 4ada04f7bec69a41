#include <gtest/gtest.h>

#include "economy/QuickRedPackStore.h"
#include "economy/TimedBonusStore.h"
#include "flow/RateUsStore.h"
#include "tests/economy/StoreFixture.h"

namespace {

class RewardAllowance : public StoreTest {
 protected:
  void SetUp() override {
    StoreTest::SetUp();
    load();
  }
  TimedBonusStore& timedBonus() { return TimedBonusStore::of(eng()); }
  QuickRedPackStore& quick() { return QuickRedPackStore::of(eng()); }
  RateUsStore& rate() { return RateUsStore::of(eng()); }
};

TEST_F(RewardAllowance, QuickRedPacksAreSpentUntilNoneIsLeft) {
  quick().myData = {1, 0.f};
  EXPECT_TRUE(quick().userQuickRedPackTime());
  EXPECT_EQ(stored(QuickRedPackStore::Key), R"({"timeNum":0,"PlayTime":180.0})");
  quick().delQuickRedPack_waitTime(50);
  EXPECT_FALSE(quick().userQuickRedPackTime()) << "none left";
  EXPECT_EQ(stored(QuickRedPackStore::Key), R"({"timeNum":0,"PlayTime":130.0})") << "nothing changed";
  restart();
  EXPECT_EQ(quick().GetQuickRedPackTime(), 0);
  EXPECT_FLOAT_EQ(quick().GetQuickRedPack_waitTime(), 130.f);
}

TEST_F(RewardAllowance, BonusUsesAndWaitsStayInTheirBounds) {
  EXPECT_TRUE(timedBonus().userTimedBonusTime());
  for (int i = 0; i < 4; ++i) timedBonus().DelTimedBonusTime();
  EXPECT_EQ(timedBonus().GetTimedBonusTime(), 0) << "never below 0";
  EXPECT_FALSE(timedBonus().userTimedBonusTime());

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
    timedBonus().myData.PlayTime = c.wait;
    timedBonus().delTimedBonus_waitTime(c.away);
    quick().myData.PlayTime = c.wait;
    quick().delQuickRedPack_waitTime(c.away);
    EXPECT_FLOAT_EQ(timedBonus().GetTimedBonus_waitTime(), c.after);
    EXPECT_FLOAT_EQ(quick().GetQuickRedPack_waitTime(), c.after);
  }
  timedBonus().resetTimedBonusWaitTime();
  EXPECT_FLOAT_EQ(TimedBonusStore::readTimedBonusData(storedJson(TimedBonusStore::Key)).PlayTime, 600.f);
}

TEST_F(RewardAllowance, TheRatePromptComesAtTheThirdClosingThenEveryTenthUntilRated) {
  std::vector<int> prompts;
  for (int closing = 1; closing <= 23; ++closing)
    if (rate().DelRateNum()) prompts.push_back(closing);
  EXPECT_EQ(prompts, (std::vector<int>{3, 13, 23}));
  restart();
  EXPECT_FALSE(rate().DelRateNum()) << "the count survives a restart: 24 is no prompt";

  rate().RateComplete();
  restart();
  for (int closing = 0; closing < 30; ++closing) EXPECT_FALSE(rate().DelRateNum());
  EXPECT_EQ(stored(RateUsStore::Key), R"({"delNum":9,"isRate":1})") << "rated: the count stands still";
}

}  // namespace
