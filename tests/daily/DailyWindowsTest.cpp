// The daily windows through their real buttons in the level scene: sign-in, newcomer missions,
// lucky wheel, and what the day check does to them.
#include <fmt/format.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <map>

#include "core/GameSettings.h"
#include "daily/LuckyWheel.h"
#include "daily/LuckyWheelWindow.h"
#include "daily/NewcomerMissions.h"
#include "daily/NewcomerMissionsWindow.h"
#include "economy/DailyAllowance.h"
#include "economy/MissionActivity.h"
#include "engine/Resources.h"
#include "engine/ui/Image.h"
#include "flow/PlayerProgress.h"
#include "flow/RedPackWindow.h"
#include "tests/support/DailyLaunch.h"
#include "tests/support/HostEvents.h"

namespace {

const std::string kSignin = "Canvas/signinWindow/Panel/";
const std::string kGift = "Canvas/NewPlayerGift/Panel/";
const std::string kWheel = "Canvas/turnTableWindow/Panel/";

std::string day(int n) { return fmt::format("2026-03-{:02d} 10:00:00", n); }

std::string masks(DailyLaunch& s) {
  std::string out;
  for (int d = 1; d <= 7; ++d) {
    const std::string cell = kSignin + "Day" + std::to_string(d) + "/";
    out += s.shown(cell + "GetMask") ? 'G' : s.shown(cell + "chooseMask") ? 'C' : '.';
  }
  return out;
}

}  // namespace

TEST(DailySignin, SevenDaysPayTheirRewardsThenTheCalendarIsDoneAndTheStreakStopsAtTen) {
  DailyLaunch s(day(1));
  const float rewards[] = {1, 1, 2, 2, 3, 3, 5};
  float balance = s.data().getCash();
  for (int d = 1; d <= 12; ++d) {
    if (d > 1) {
      ASSERT_TRUE(s.startOn(day(d))) << "day " << d;
    }
    ASSERT_TRUE(FeatureWindows::open(s.openers().signin));
    s.seconds(0.5);
    ASSERT_TRUE(s.shown("Canvas/signinWindow"));
    const int shownStreak = std::min(d - 1, 10);
    EXPECT_EQ(s.text(kSignin + "lbContinueDay"),
              fmt::format("Streak: <color=#EB564F>{}/10</color> days", shownStreak)) << "day " << d;
    if (d == 3) {
      EXPECT_EQ(masks(s), "GGC....");
    }
    // The streak first: its button leaves the window open.
    const int videos = s.videos();
    ASSERT_TRUE(s.tap(kSignin + "btnContinue"));
    if (d <= 10) {
      EXPECT_EQ(s.videos(), videos + 1) << "day " << d;
      const char* told = d < 10 ? "Signed in! Come back tomorrow to keep your streak" : "Streak complete! Well done";
      EXPECT_NE(s.tips().find(told), std::string::npos) << s.tips() << " on day " << d;
    } else {
      EXPECT_EQ(s.videos(), videos) << "a complete streak asks for no video, day " << d;
      EXPECT_NE(s.tips().find("Your streak is complete"), std::string::npos) << "day " << d;
    }
    s.seconds(1.2);  // the bridge's pause between videos
    ASSERT_TRUE(s.tap(kSignin + "btnSignin"));
    if (d <= 7) {
      balance += rewards[d - 1];
      EXPECT_NEAR(s.data().getCash(), balance, 1e-3) << "day " << d;
      EXPECT_EQ(s.history().back().label, "Check-in reward");
      EXPECT_FLOAT_EQ(s.history().back().amount, rewards[d - 1]);
      EXPECT_EQ(s.data().record().signin.signedToday, 1);
      s.seconds(0.5);
      EXPECT_FALSE(s.shown("Canvas/signinWindow")) << "the window closes after paying";
      ASSERT_TRUE(s.collectCash()) << "day " << d;
    } else {
      EXPECT_EQ(s.videos(), videos + (d <= 10 ? 1 : 0)) << "no video for a finished calendar, day " << d;
      EXPECT_NE(s.tips().find("All seven sign-in days are done"), std::string::npos) << "day " << d;
      EXPECT_NEAR(s.data().getCash(), balance, 1e-3);
      ASSERT_TRUE(s.tap(kSignin + "Close"));
      s.seconds(1);
    }
    // Today is done: a second try pays nothing more.
    if (d == 2) {
      ASSERT_TRUE(FeatureWindows::open(s.openers().signin));
      s.seconds(1.5);
      EXPECT_EQ(masks(s), "GG.....");
      ASSERT_TRUE(s.tap(kSignin + "btnSignin"));
      EXPECT_NE(s.tips().find("You already signed in today"), std::string::npos);
      EXPECT_NEAR(s.data().getCash(), balance, 1e-3);
      ASSERT_TRUE(s.tap(kSignin + "Close"));
      s.seconds(1);
    }
  }
  EXPECT_EQ(s.data().record().signin.signinDay, 8);
  EXPECT_EQ(s.data().record().signin.streakDay, 10);
}

TEST(DailySignin, AMissedDayBreaksTheStreakButNotTheCalendarAndAClockSetBackReopensNothing) {
  DailyLaunch s(day(1));
  auto signBoth = [&] {
    ASSERT_TRUE(FeatureWindows::open(s.openers().signin));
    s.seconds(0.5);
    ASSERT_TRUE(s.tap(kSignin + "btnContinue"));
    s.seconds(1.2);
    ASSERT_TRUE(s.tap(kSignin + "btnSignin"));
    ASSERT_TRUE(s.collectCash());
  };
  signBoth();
  ASSERT_TRUE(s.startOn(day(2)));
  signBoth();
  ASSERT_TRUE(s.startOn(day(3)));  // nothing signed on the third
  ASSERT_TRUE(s.startOn(day(4)));
  EXPECT_EQ(s.data().record().signin.streakDay, 0);
  EXPECT_EQ(s.data().record().signin.signinDay, 3) << "the calendar waits for the missed day";
  signBoth();
  const float paid = s.data().getCash();
  EXPECT_EQ(s.history().size(), 3u);
  // The device clock put back a few hours on the same day: still today, nothing to claim again.
  EXPECT_FALSE(s.startOn("2026-03-04 06:00:00"));
  ASSERT_TRUE(FeatureWindows::open(s.openers().signin));
  s.seconds(0.5);
  EXPECT_EQ(masks(s), "GGG....");
  const int videos = s.videos();
  ASSERT_TRUE(s.tap(kSignin + "btnSignin"));
  ASSERT_TRUE(s.tap(kSignin + "btnContinue"));
  EXPECT_EQ(s.videos(), videos);
  EXPECT_FLOAT_EQ(s.data().getCash(), paid);
}

TEST(DailySignin, AVideoThatDidNotPayChangesNothing) {
  DailyLaunch s(day(1), /*videosPay=*/false);
  ASSERT_TRUE(FeatureWindows::open(s.openers().signin));
  s.seconds(0.5);
  ASSERT_TRUE(s.tap(kSignin + "btnSignin"));
  EXPECT_EQ(s.videos(), 1);
  EXPECT_EQ(s.data().record().signin.signedToday, 0);
  EXPECT_TRUE(s.history().empty());
  EXPECT_TRUE(s.shown("Canvas/signinWindow"));
}

TEST(NewcomerMissions, AVideoMissionCountsClaimsOnceAndTheOtherDaysAnswerWithTips) {
  DailyLaunch s(day(1));
  ASSERT_TRUE(FeatureWindows::open(s.openers().newPlayerGift));
  s.seconds(0.5);
  const std::string row = kGift + "MissonView_Contect/MissonItem1/";
  EXPECT_EQ(s.text(row + "lbTips"), "Watch 2 videos");
  EXPECT_EQ(s.text(row + "lbprogress"), "Cash-out progress +5");
  EXPECT_EQ(s.text(row + "lbSbr"), "0/2");
  for (int i = 0; i < 2; ++i) {
    ASSERT_TRUE(s.tap(row + "btnVideo"));
    s.seconds(1.2);
  }
  EXPECT_EQ(s.text(row + "lbSbr"), "2/2");
  EXPECT_FALSE(s.shown(row + "btnVideo"));
  ASSERT_TRUE(s.tap(row + "btnGetMisson"));
  EXPECT_NE(s.tips().find("Mission complete"), std::string::npos);
  EXPECT_EQ(newcomerMissions::progress(s.eng()), 5);
  EXPECT_TRUE(newcomerMissions::claimed(s.eng(), 1, 2));
  EXPECT_TRUE(s.shown(row + "btnStop"));
  EXPECT_EQ(s.text(kGift + "lbProgress"), "Cash-out progress: 5");
  ASSERT_TRUE(s.tap(row + "btnStop"));
  EXPECT_NE(s.tips().find("The mission reward was already claimed"), std::string::npos);
  EXPECT_EQ(newcomerMissions::progress(s.eng()), 5) << "claimed once";
  ASSERT_TRUE(s.tap(kGift + "DayView/dayLine/btnDay1"));
  EXPECT_NE(s.tips().find("Not started yet"), std::string::npos);
  s.menus().NewcomerMissionsWindow->getComponent<NewcomerMissionsWindow>()->switchDayMissionData_LR(false);
  EXPECT_EQ(s.menus().NewcomerMissionsWindow->getComponent<NewcomerMissionsWindow>()->day, 0) << "tomorrow is not open yet";
  EXPECT_EQ(s.eng().find(kGift + "MissonView_Contect/MissonItem0")->getComponent<MissionRow>()->itemData.day, 1);

  // The red-envelope mission queues a packet for the red-packet window.
  const std::string packet = kGift + "MissonView_Contect/MissonItem3/";
  EXPECT_EQ(s.text(packet + "lbTips"), "Open 1 red envelope");
  ASSERT_TRUE(s.tap(packet + "btnFinish"));
  GameSettings& common = GameSettings::of(s.eng());
  EXPECT_GT(common.popoCash, 0.f);
  ASSERT_TRUE(s.shown("Canvas/redPackCashWindow"));
  RedPackWindow& window = *s.menus().redPackCashWindow->getComponent<RedPackWindow>();
  EXPECT_EQ(window.ORPWD.name, "Claim red envelope");
  window.closeMenu();
  s.seconds(1);
  // The packet's window counts it as opened; then the mission is claimed.
  MissionActivity::of(s.eng()).addDay_MissionData("linghongbao");
  common.myOpenRedPackWindowData.clear();
  s.menus().NewcomerMissionsWindow->getComponent<NewcomerMissionsWindow>()->switchDay_mission();
  ASSERT_TRUE(s.tap(packet + "btnGetMisson"));
  EXPECT_EQ(newcomerMissions::progress(s.eng()), 10);

  // The wheel mission takes the player to the wheel.
  ASSERT_TRUE(s.tap(kGift + "MissonView_Contect/MissonItem2/btnFinish"));
  s.seconds(1);
  EXPECT_FALSE(s.shown("Canvas/NewPlayerGift"));
  EXPECT_TRUE(s.shown("Canvas/turnTableWindow"));

  // A day later the first day's missions are over and the second day's are open.
  ASSERT_TRUE(s.tap(kWheel + "Close"));
  s.seconds(1);
  ASSERT_TRUE(s.startOn(day(2)));
  ASSERT_TRUE(FeatureWindows::open(s.openers().newPlayerGift));
  s.seconds(0.5);
  ASSERT_TRUE(s.tap(kGift + "DayView/dayLine/btnDay0"));
  ASSERT_TRUE(s.tap(kGift + "MissonView_Contect/MissonItem2/btnFinish"));
  EXPECT_NE(s.tips().find("This has ended"), std::string::npos);
  ASSERT_TRUE(s.tap(kGift + "DayView/dayLine/btnDay1"));
  EXPECT_EQ(s.text(kGift + "MissonView_Contect/MissonItem0/lbTips"), "Clear 6 levels");
}

// After an idle first day, the second day's videos count on the second day's row.
TEST(NewcomerMissions, AnIdleDayShiftsNoCounter) {
  DailyLaunch s(day(1));
  ASSERT_TRUE(s.startOn(day(2)));
  ASSERT_TRUE(FeatureWindows::open(s.openers().newPlayerGift));
  s.seconds(0.5);
  const std::string row = kGift + "MissonView_Contect/MissonItem3/";
  ASSERT_EQ(s.text(row + "lbTips"), "Watch 3 videos");
  for (int i = 0; i < 2; ++i) {
    ASSERT_TRUE(s.tap(row + "btnVideo"));
    s.seconds(1.2);
  }
  EXPECT_EQ(s.text(row + "lbSbr"), "2/3");
}

// The red-envelope mission's Go queues one claim, whose window covers the missions; pressing Go
// again (through the cover, as a key would) queues nothing more, so the day's uses cannot be
// passed. A claim whose use is gone by the time its video pays pays nothing.
TEST(NewcomerMissions, TheRedEnvelopeMissionQueuesOneClaimAtATimeAndNoUseLeftPaysNothing) {
  DailyLaunch s(day(1));
  DailyAllowance& quick = DailyAllowance::quickRedPack(s.eng());
  ASSERT_EQ(quick.usesLeft(), 5);
  ASSERT_TRUE(FeatureWindows::open(s.openers().newPlayerGift));
  s.seconds(0.5);
  const std::string go = kGift + "MissonView_Contect/MissonItem3/btnFinish";
  ASSERT_TRUE(s.tap(go));
  s.seconds(0.5);
  ASSERT_TRUE(s.shown("Canvas/redPackCashWindow"));
  EXPECT_FALSE(s.tap(go)) << "the red-packet window covers the missions";
  MissionRow& row = *s.eng().find(kGift + "MissonView_Contect/MissonItem3")->getComponent<MissionRow>();
  for (int press = 0; press < 7; ++press) row.toFisish();
  EXPECT_TRUE(GameSettings::of(s.eng()).myOpenRedPackWindowData.empty()) << "one claim at a time";

  s.seconds(0.5);
  ASSERT_TRUE(s.tap("Canvas/redPackCashWindow/Panel/Collect"));
  ASSERT_TRUE(s.collectCash());
  ASSERT_EQ(s.history().size(), 1u);
  EXPECT_EQ(s.history()[0].label, "Claim red envelope");
  EXPECT_EQ(quick.usesLeft(), 4);
  EXPECT_FALSE(s.shown("Canvas/redPackCashWindow"));

  // The next claim once the wait is over; its use goes (another start of the day spent it)
  // before the video pays.
  quick.runWaitDown(1000);
  ASSERT_TRUE(s.tap(go));
  s.seconds(0.5);
  ASSERT_TRUE(s.shown("Canvas/redPackCashWindow"));
  quick.record().usesLeft = 0;
  const float balance = s.data().getCash();
  ASSERT_TRUE(s.tap("Canvas/redPackCashWindow/Panel/Collect"));
  s.seconds(1);
  EXPECT_FALSE(s.shown("Canvas/redPackCashWindow"));
  EXPECT_FALSE(s.shown("Canvas/cashWindow"));
  EXPECT_EQ(s.history().size(), 1u);
  EXPECT_FLOAT_EQ(s.data().getCash(), balance);
  EXPECT_EQ(quick.usesLeft(), 0);
  // And with none left Go queues nothing.
  ASSERT_TRUE(s.tap(go));
  EXPECT_NE(s.tips().find("Please come back tomorrow"), std::string::npos);
  EXPECT_TRUE(GameSettings::of(s.eng()).myOpenRedPackWindowData.empty());
  EXPECT_FALSE(s.shown("Canvas/redPackCashWindow"));
}

TEST(NewcomerMissions, TheCashOutBarFillsInTwoStretches) {
  const std::pair<int, float> cases[] = {{0, 0.f}, {35, 0.38f}, {70, 0.38f + 35.f / 65.f * 0.56f}, {100, 0.94f}};
  for (const auto& [points, fill] : cases) EXPECT_NEAR(NewcomerMissionsWindow::progressFill(points, 35, 100), fill, 1e-5) << points;
}

TEST(NewcomerMissions, AfterSevenRolloversTheWindowOpensOnTheLastDay) {
  DailyLaunch s(day(1));
  for (int d = 2; d <= 9; ++d) ASSERT_TRUE(s.startOn(day(d)));
  s.scene.eng().loadScene("game");  // the next level builds the window again
  s.untilReady();
  ASSERT_TRUE(FeatureWindows::open(s.openers().newPlayerGift));
  s.seconds(0.5);
  auto* gift = s.menus().NewcomerMissionsWindow->getComponent<NewcomerMissionsWindow>();
  EXPECT_EQ(gift->day, 6);
  EXPECT_TRUE(s.shown(kGift + "DayView/dayLine/btnDay6/chooseImg"));
  EXPECT_FALSE(s.shown(kGift + "DayView/dayLine/btnDay0")) << "scrolled out of the strip";
  // The neighbouring days, never past the last.
  const std::pair<bool, int> steps[] = {{false, 6}, {true, 5}, {true, 4}, {false, 5}};
  for (const auto& [left, expected] : steps) {
    gift->switchDayMissionData_LR(left);
    EXPECT_EQ(gift->day, expected);
  }
  EXPECT_EQ(s.text(kGift + "MissonView_Contect/MissonItem0/lbTips"),
            s.eng().find(kGift + "MissonView_Contect/MissonItem0")->getComponent<MissionRow>()->itemData.detail);
  EXPECT_EQ(s.eng().find(kGift + "MissonView_Contect/MissonItem0")->getComponent<MissionRow>()->itemData.day, 6);
}

namespace {

LuckyWheelWindow& wheelOf(DailyLaunch& s) { return *s.menus().LuckyWheelWindow->getComponent<LuckyWheelWindow>(); }

// What the reward popup showed: its picture and hint; empty when it did not open.
struct RewardShown {
  std::string picture, hint;
};

// Closes the reward popup when it is open; what it showed.
RewardShown closeReward(DailyLaunch& s) {
  const std::string popup = "Canvas/RewardPopup/Panel/";
  if (!s.shown("Canvas/RewardPopup")) return {};
  RewardShown shown{s.eng().find(popup + "basicBox/icon")->getComponent<engine::Image>()->sprite,
                    s.text(popup + "basicBox/imgTips")};
  EXPECT_TRUE(s.tap(popup + "btnOk"));
  EXPECT_FALSE(s.shown("Canvas/RewardPopup"));
  return shown;
}

// One spin from the button to the prize; the drawn table entry, or -1 when it did not run.
// The reward popup it opens is closed again, what it showed in `reward`.
int spin(DailyLaunch& s, RewardShown* reward = nullptr) {
  LuckyWheelWindow& wheel = wheelOf(s);
  if (!s.tap(kWheel + "btnStart") || wheel.CurState() == LuckyWheelWindow::State::None) return -1;
  if (!s.scene.stepUntil([&] { return wheel.drawnIndex().has_value(); }, 4 * DailyLaunch::kSecond)) return -1;
  const int drawn = static_cast<int>(*wheel.drawnIndex());
  EXPECT_FLOAT_EQ(wheel.EndAngle(), -720.f - static_cast<float>(drawn % 8) * 45.f);
  if (!s.scene.stepUntil([&] { return wheel.CurState() == LuckyWheelWindow::State::None; }, 12 * DailyLaunch::kSecond))
    return -1;
  const RewardShown shown = closeReward(s);
  if (reward) *reward = shown;
  return drawn;
}

}  // namespace

TEST(LuckyWheel, EachPrizeKindPaysOnceTheWheelStopsOnItsSectorAndTheDoubleFlagDoublesTheNext) {
  DailyLaunch s(day(1));
  for (int i = 0; i < 60; ++i) luckyWheel::addTicket(s.eng());
  ASSERT_TRUE(FeatureWindows::open(s.openers().luckyWheel));
  s.seconds(0.5);
  const auto& table = DailyTables::of(s.eng()).GetWheelRewardDataList();
  std::map<int, int> seen;  // prize id → times paid
  int doubledPaid = 0;
  // The reward popup of each item prize; the cash prizes open the cash window instead.
  const std::map<int, RewardShown> popups = {{1001, {"reward_lives1", "+1 life"}},
                                             {1002, {"reward_lives2", "+2 lives"}},
                                             {1003, {"reward_lives3", "+3 lives"}},
                                             {4001, {"boost_show_moves", "+1 Extra moves"}},
                                             {4002, {"boost_show_rainbow", "+1 Rainbow bubble"}},
                                             {9001, {"reward_double", "Your next prize is doubled"}}};
  for (int n = 0; n < 60 && (seen.size() < table.size() || doubledPaid == 0); ++n) {
    const bool doubled = luckyWheel::doubled(s.eng());
    const int lives = PlayerProgress::of(s.eng()).Lifes;
    const float cash = s.data().getCash();
    const std::size_t entries = s.history().size();
    const int boosts[] = {s.data().getBoostNum(0), s.data().getBoostNum(1)};
    const int spins = luckyWheel::spins(s.eng());
    RewardShown reward;
    const int drawn = spin(s, &reward);
    ASSERT_GE(drawn, 0) << "spin " << n;
    const int id = table[static_cast<std::size_t>(drawn)].id;
    const auto popup = popups.find(id);
    EXPECT_EQ(reward.picture, popup == popups.end() ? "" : popup->second.picture) << id;
    EXPECT_EQ(reward.hint, popup == popups.end() ? "" : popup->second.hint) << id;
    const int times = doubled ? 2 : 1;
    ++seen[id];
    EXPECT_EQ(luckyWheel::spins(s.eng()), spins + 1);
    EXPECT_FLOAT_EQ(std::fmod(wheelOf(s).parts.wheel->localRotation(), 360.f), -std::fmod(drawn * 45.f, 360.f))
        << "the sector under the pointer is the prize";
    if (id == 9001) {
      EXPECT_FALSE(doubled) << "no double while the flag is set";
      EXPECT_TRUE(luckyWheel::doubled(s.eng()));
      continue;
    }
    if (doubled) ++doubledPaid;
    EXPECT_FALSE(luckyWheel::doubled(s.eng())) << "a paid prize clears the flag, id " << id;
    if (id / 1000 == 1) {
      EXPECT_EQ(PlayerProgress::of(s.eng()).Lifes, lives + (id - 1000) * times) << id;
    }
    if (id / 1000 == 4) {
      EXPECT_EQ(s.data().getBoostNum(id - 4001), boosts[id - 4001] + times) << id;
    }
    if (id / 1000 == 2) {
      ASSERT_EQ(s.history().size(), entries + 1);
      EXPECT_EQ(s.history().back().label, "转盘红包");
      EXPECT_GT(s.history().back().amount, 0.f);
      EXPECT_NEAR(s.data().getCash(), cash + s.history().back().amount, 1e-3);
      ASSERT_TRUE(s.collectCash());
    } else {
      EXPECT_EQ(s.history().size(), entries);
    }
  }
  EXPECT_EQ(seen.size(), table.size()) << "every prize kind came up";
  EXPECT_GT(doubledPaid, 0);
  EXPECT_EQ(MissionActivity::of(s.eng()).GetDay_MissionData(0, "zuanpan"), luckyWheel::spins(s.eng()));
}

TEST(LuckyWheel, TheProgressBoxesFillTheBarAndPayOnce) {
  DailyLaunch s(day(1));
  ASSERT_TRUE(FeatureWindows::open(s.openers().luckyWheel));
  s.seconds(0.5);
  LuckyWheelWindow& wheel = wheelOf(s);
  const std::pair<int, float> fills[] = {{0, 0.f}, {3, 0.18f}, {5, 0.3f}, {7, 0.42f}, {12, 0.6f}, {25, 1.f}};
  int spins = 0;
  for (const auto& [at, fill] : fills) {
    for (; spins < at; ++spins) luckyWheel::addSpin(s.eng());
    wheel.changeWheel();
    EXPECT_NEAR(wheel.parts.barProgress->fillAmount(), fill, 1e-5) << at << " spins";
    if (at == 7) {
      EXPECT_TRUE(s.shown(kWheel + "barProgressTrack/Box0/BGRedPoint"));
      EXPECT_FALSE(s.shown(kWheel + "barProgressTrack/Box1/BGRedPoint"));
      EXPECT_EQ(s.text(kWheel + "barProgressTrack/Box0/lbRewardNum"), "$0.50");
      EXPECT_EQ(s.text(kWheel + "barProgressTrack/lbProcessNum1"), "10 spins");
      ASSERT_TRUE(s.tap(kWheel + "barProgressTrack/Box1/btnBox"));
      EXPECT_TRUE(s.history().empty()) << "not yet reached";
      ASSERT_TRUE(s.tap(kWheel + "barProgressTrack/Box0/btnBox"));
      ASSERT_EQ(s.history().size(), 1u);
      EXPECT_EQ(s.history().back().label, "转盘宝箱");
      EXPECT_FLOAT_EQ(s.history().back().amount, 0.5f);
      ASSERT_TRUE(s.collectCash());
      EXPECT_TRUE(s.shown(kWheel + "barProgressTrack/Box0/ImgPass"));
      EXPECT_TRUE(s.shown(kWheel + "barProgressTrack/Box0/BGLight"));
      ASSERT_TRUE(s.tap(kWheel + "barProgressTrack/Box0/btnBox"));
      EXPECT_EQ(s.history().size(), 1u) << "a box pays once";
    }
  }
}

TEST(LuckyWheel, VideosBuySpinsAndTicketsUntilTheAllowanceIsSpentAndTheNextDayRefillsBoth) {
  DailyLaunch s(day(1));
  ASSERT_TRUE(luckyWheel::useTicket(s.eng()) && luckyWheel::useTicket(s.eng()));
  for (int i = 0; i < 8; ++i) luckyWheel::spendVideo(s.eng());
  ASSERT_TRUE(FeatureWindows::open(s.openers().luckyWheel));
  s.seconds(0.5);
  EXPECT_EQ(s.text(kWheel + "lbQuanNum"), "Tickets x0");
  ASSERT_TRUE(s.tap(kWheel + "btnAddQuan"));
  EXPECT_EQ(s.text(kWheel + "lbQuanNum"), "Tickets x1");
  s.seconds(1.2);
  EXPECT_GE(spin(s), 0) << "the ticket";
  s.seconds(1.2);
  const int videos = s.videos();
  ASSERT_TRUE(s.tap(kWheel + "btnStart"));
  EXPECT_EQ(s.videos(), videos + 1);
  EXPECT_NE(wheelOf(s).CurState(), LuckyWheelWindow::State::None) << "the video's spin";
  EXPECT_EQ(luckyWheel::videosLeft(s.eng()), 0);
  ASSERT_TRUE(s.tap(kWheel + "Close"));
  EXPECT_TRUE(s.shown("Canvas/turnTableWindow")) << "no closing while the wheel turns";
  ASSERT_TRUE(s.scene.stepUntil([&] { return wheelOf(s).CurState() == LuckyWheelWindow::State::None; }, 12 * 60));
  s.collectCash();
  closeReward(s);
  ASSERT_TRUE(s.tap(kWheel + "btnStart"));
  ASSERT_TRUE(s.tap(kWheel + "btnAddQuan"));
  EXPECT_EQ(s.videos(), videos + 1) << "no allowance left";
  EXPECT_NE(s.tips().find("No spins left today. Come back tomorrow"), std::string::npos);
  // Both videos, the ticket's and the spin's, are reported as the wheel's.
  const auto events = analyticsEvents(*s.host);
  const auto sent = [&](const char* id, const char* value) {
    return std::count(events.begin(), events.end(), std::pair<std::string, std::string>{id, value});
  };
  EXPECT_EQ(sent("video_zuanpan_click", "1"), 2);
  EXPECT_EQ(sent("video_zuanpan_success", "1"), 2);
  EXPECT_EQ(sent("video_all_click", "zhuanpan"), 2);
  EXPECT_EQ(sent("video_all_click_cn", "转盘"), 2);
  ASSERT_TRUE(s.startOn(day(2)));
  EXPECT_EQ(luckyWheel::tickets(s.eng()), 2);
  EXPECT_EQ(luckyWheel::videosLeft(s.eng()), 10);
}

TEST(LuckyWheel, ASpinStillTurningWhenTheSceneGoesIsCountedAndPaid) {
  for (const double at : {0.5, 2.5}) {  // before and after the prize is drawn
    SCOPED_TRACE(at);
    DailyLaunch s(day(1));
    ASSERT_TRUE(FeatureWindows::open(s.openers().luckyWheel));
    s.seconds(0.5);
    const int lives = PlayerProgress::of(s.eng()).Lifes;
    const int boosts = s.data().getBoostNum(0) + s.data().getBoostNum(1);
    ASSERT_TRUE(s.tap(kWheel + "btnStart"));
    EXPECT_EQ(luckyWheel::tickets(s.eng()), 1) << "the ticket is spent as the wheel starts";
    s.seconds(at);
    ASSERT_NE(wheelOf(s).CurState(), LuckyWheelWindow::State::None);
    s.eng().loadScene("game");  // the level ends under the turning wheel
    s.frames(2);
    EXPECT_EQ(luckyWheel::tickets(s.eng()), 1);
    EXPECT_EQ(luckyWheel::spins(s.eng()), 1) << "the spin counts";
    EXPECT_EQ(MissionActivity::of(s.eng()).GetDay_MissionData(0, "zuanpan"), 1);
    const bool paid = PlayerProgress::of(s.eng()).Lifes > lives ||
                      s.data().getBoostNum(0) + s.data().getBoostNum(1) > boosts || s.history().size() == 1 ||
                      luckyWheel::doubled(s.eng());
    EXPECT_TRUE(paid) << "its prize is paid";
    EXPECT_LE(s.history().size(), 1u);
  }
}

// The missions' counts of levels and stars reach every target of the table once the player has
// won enough numbered levels with three stars; beyond the numbered levels nothing more counts.
TEST(NewcomerMissions, EveryLevelAndStarTargetOfTheTableCanBeReached) {
  DailyLaunch s(day(1));
  engine::Prefs& prefs = s.eng().prefs();
  for (int level = 1; level <= 100; ++level) {
    prefs.setInt("Score" + std::to_string(level), 100);
    prefs.setInt(fmt::format("Level.{:03d}.StarsCount", level), 3);
  }
  prefs.setInt("Score101", 100);
  prefs.setInt("Level.101.StarsCount", 3);
  const auto table = nlohmann::json::parse(*s.eng().resources().loadText("missonData.json"));
  int targets = 0;
  for (const auto& row : table) {
    const std::string type = row["type"];
    if (type != "tongguan" && type != "xingxing") continue;
    const Mission m{.day = row["day"].get<int>(), .order = row["order"].get<int>(), .detail = "", .type = type,
                    .num = row["num"].get<int>(), .activty = 5};
    EXPECT_GE(MissionRow::missionCount(s.eng(), m), m.num) << type << " " << m.num;
    ++targets;
  }
  EXPECT_GE(targets, 8);
  EXPECT_EQ(MissionRow::missionCount(s.eng(), {.day = 1, .order = 1, .detail = "", .type = "tongguan", .num = 1, .activty = 5}), 100);
  EXPECT_EQ(MissionRow::missionCount(s.eng(), {.day = 1, .order = 2, .detail = "", .type = "xingxing", .num = 1, .activty = 5}), 300);
}

TEST(NewcomerMissions, LevelsCountWhileTheyAreOpenInARowAndTheLastOpenOneOnlyWithStars) {
  DailyLaunch s(day(1));
  engine::Prefs& prefs = s.eng().prefs();
  for (int level = 1; level <= 4; ++level) {
    prefs.setInt("Score" + std::to_string(level), 100);
    prefs.setInt(fmt::format("Level.{:03d}.StarsCount", level), level == 2 ? 3 : 1);
  }
  prefs.setInt("Score7", 100);  // level 8 is open, but 6 and 7 are not
  const Mission levels{.day = 1, .order = 1, .detail = "", .type = "tongguan", .num = 3, .activty = 5};
  const Mission stars{.day = 1, .order = 2, .detail = "", .type = "xingxing", .num = 3, .activty = 5};
  const Mission unknown{.day = 1, .order = 3, .detail = "", .type = "dance", .num = 3, .activty = 5};
  EXPECT_EQ(MissionRow::missionCount(s.eng(), levels), 4) << "1 to 5 open, 5 without stars";
  prefs.setInt("Level.005.StarsCount", 2);
  EXPECT_EQ(MissionRow::missionCount(s.eng(), levels), 5);
  EXPECT_EQ(MissionRow::missionCount(s.eng(), stars), 8);
  EXPECT_EQ(MissionRow::missionCount(s.eng(), unknown), 0);
}
