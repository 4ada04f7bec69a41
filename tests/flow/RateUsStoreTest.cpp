/*
 * Checks the prompt counter alone, without windows: DelRateNum tells at each closing whether to
 * ask, RateComplete ends the asking, and restarts show that both are stored.
 */
#include <gtest/gtest.h>

#include <vector>

#include "flow/RateUsStore.h"
#include "tests/support/StoreLaunch.h"

namespace {

class RewardAllowance : public LoadedStoreLaunch {
 protected:
  RateUsStore& rate() { return RateUsStore::of(eng()); }
};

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
  // Prompt 23 sets the number to 10 and closing 24 takes it to 9; the 30 calls after rating take
  // nothing off.
  EXPECT_EQ(stored("ktGame_VELKO_Rate"), R"({"delNum":9,"isRate":1})") << "rated: the count stands still";
}

}  // namespace
