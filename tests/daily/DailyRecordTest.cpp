#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "daily/LuckyWheel.h"
#include "daily/NewcomerMissions.h"
#include "tests/support/StoreLaunch.h"

namespace {

using UserOperations = LoadedStoreLaunch;

TEST_F(UserOperations, NewcomerProgressUnlocksBothCashOutTiersAndReportsIt) {
  newcomerMissions::addProgress(*engine, 30);
  EXPECT_FALSE(newcomerMissions::tierUnlocked(*engine, 1));
  newcomerMissions::addProgress(*engine, 5);
  EXPECT_TRUE(newcomerMissions::tierUnlocked(*engine, 1));
  EXPECT_FALSE(newcomerMissions::tierUnlocked(*engine, 2));
  newcomerMissions::addProgress(*engine, 65);
  EXPECT_TRUE(newcomerMissions::tierUnlocked(*engine, 2));
  EXPECT_FALSE(newcomerMissions::tierUnlocked(*engine, 3));
  EXPECT_EQ(storedUser().cashOutMission2Passed, 1);
  using E = std::pair<std::string, std::string>;
  EXPECT_EQ(events, (std::vector<E>{{"haoli_jindu", "30"}, {"haoli_jindu", "35"}, {"haoli_jindu", "100"}}));
}

TEST_F(UserOperations, AMissionIsRecordedOnce) {
  newcomerMissions::claim(*engine, 3, 2);
  newcomerMissions::claim(*engine, 3, 2);
  newcomerMissions::claim(*engine, 2, 3);
  EXPECT_TRUE(newcomerMissions::claimed(*engine, 3, 2));
  EXPECT_FALSE(newcomerMissions::claimed(*engine, 3, 3));
  EXPECT_EQ(storedUser().claimedMissions.size(), 2u);
  using E = std::pair<std::string, std::string>;
  EXPECT_EQ(events, (std::vector<E>{{"haoli_day3", "3_2"}, {"haoli_day2", "2_3"}}));
}

TEST_F(UserOperations, WheelCountersStayWithinTheirRules) {
  EXPECT_TRUE(luckyWheel::useTicket(*engine));
  EXPECT_TRUE(luckyWheel::useTicket(*engine));
  EXPECT_FALSE(luckyWheel::useTicket(*engine));
  EXPECT_EQ(luckyWheel::tickets(*engine), 0);
  luckyWheel::addTicket(*engine);
  EXPECT_EQ(luckyWheel::tickets(*engine), 1);

  for (int i = 0; i < 12; ++i) luckyWheel::spendVideo(*engine);
  EXPECT_EQ(luckyWheel::videosLeft(*engine), 0);

  luckyWheel::setDoubled(*engine, true);
  EXPECT_TRUE(luckyWheel::doubled(*engine));
  luckyWheel::addSpin(*engine);
  luckyWheel::claimBox(*engine, 2);
  luckyWheel::claimBox(*engine, 2);
  EXPECT_TRUE(luckyWheel::boxClaimed(*engine, 2));
  EXPECT_FALSE(luckyWheel::boxClaimed(*engine, 3));

  UserRecord s = storedUser();
  EXPECT_EQ(s.wheel.tickets, 1);
  EXPECT_EQ(s.wheel.videosLeft, 0);
  EXPECT_EQ(s.wheel.doubled, 1);
  EXPECT_EQ(s.wheel.spins, 1);
  EXPECT_EQ(s.wheel.claimedBoxes, std::vector<int>{2});
}

}  // namespace
