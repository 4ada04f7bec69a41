#include <gtest/gtest.h>

#include "economy/ktGameFuliData.h"
#include "economy/ktGameQuickRedPackData.h"
#include "flow/ktGameRateData.h"
#include "tests/economy/StoreFixture.h"

namespace {

class RewardAllowance : public StoreTest {
 protected:
  void SetUp() override {
    StoreTest::SetUp();
    load();
  }
  ktGameFuliData& fuli() { return ktGameFuliData::of(eng()); }
  ktGameQuickRedPackData& quick() { return ktGameQuickRedPackData::of(eng()); }
  ktGameRateData& rate() { return ktGameRateData::of(eng()); }
};

TEST_F(RewardAllowance, QuickRedPacksAreSpentUntilNoneIsLeft) {
  quick().myData = {1, 0.f};
  EXPECT_TRUE(quick().userQuickRedPackTime());
  EXPECT_EQ(stored(ktGameQuickRedPackData::Key), R"({"timeNum":0,"PlayTime":180.0})");
  quick().delQuickRedPack_waitTime(50);
  EXPECT_FALSE(quick().userQuickRedPackTime()) << "none left";
  EXPECT_EQ(stored(ktGameQuickRedPackData::Key), R"({"timeNum":0,"PlayTime":130.0})") << "nothing changed";
  restart();
  EXPECT_EQ(quick().GetQuickRedPackTime(), 0);
  EXPECT_FLOAT_EQ(quick().GetQuickRedPack_waitTime(), 130.f);
}

TEST_F(RewardAllowance, BonusUsesAndWaitsStayInTheirBounds) {
  EXPECT_TRUE(fuli().userFuliTime());
  for (int i = 0; i < 4; ++i) fuli().DelFuliTime();
  EXPECT_EQ(fuli().GetFuliTime(), 0) << "never below 0";
  EXPECT_FALSE(fuli().userFuliTime());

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
    fuli().myData.PlayTime = c.wait;
    fuli().delFuli_waitTime(c.away);
    quick().myData.PlayTime = c.wait;
    quick().delQuickRedPack_waitTime(c.away);
    EXPECT_FLOAT_EQ(fuli().GetFuli_waitTime(), c.after);
    EXPECT_FLOAT_EQ(quick().GetQuickRedPack_waitTime(), c.after);
  }
  fuli().resetFuliWaitTime();
  EXPECT_FLOAT_EQ(ktGameFuliData::readFuliData(storedJson(ktGameFuliData::Key)).PlayTime, 600.f);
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
  EXPECT_EQ(stored(ktGameRateData::Key), R"({"delNum":9,"isRate":1})") << "rated: the count stands still";
}

}  // namespace
