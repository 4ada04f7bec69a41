#include <gtest/gtest.h>

#include <fmt/format.h>

#include <cmath>

#include "core/CashText.h"
#include "core/FeatureWindows.h"
#include "core/GameSettings.h"
#include "economy/DailyAllowance.h"
#include "economy/Player.h"
#include "economy/WalletHistory.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "field/Ball.h"
#include "flow/FieldPackets.h"
#include "flow/Praise.h"
#include "flow/RedPackQueue.h"
#include "flow/RedPackWindow.h"
#include "flow/TopBar.h"
#include "flow/TopCashRises.h"
#include "tests/support/PopupLaunch.h"

// The red packets of a level: the queue and its window, the praise, the packet bubbles and the
// top bar they fly into, played through the level scene.

namespace {

constexpr int kSecond = 60;  // frames

RedPackWindow& window(PopupLaunch& s) { return *s.menus().redPackCashWindow->getComponent<RedPackWindow>(); }
bool windowOpen(PopupLaunch& s) { return PopupLaunch::open(s.menus().redPackCashWindow); }
bool cashOpen(PopupLaunch& s) { return PopupLaunch::open(s.menus().CashWindow); }

double historyTotal(PopupLaunch& s) {
  double sum = 0;
  for (const WalletEntry& w : WalletHistory::of(s.eng()).myWalleData()) sum += w.amount;
  return sum;
}

// Collects the cash window's packets and waits until they have flown. The tap stays with the
// window: while its backdrop is cleared for the flight no shot goes off under it.
void collectCash(PopupLaunch& s) {
  ASSERT_TRUE(s.until([&] { return cashOpen(s); }, kSecond));
  s.frames(kSecond / 2);
  const float moves = s.scene.level().LimitAmount();
  ASSERT_TRUE(s.tap("Canvas/cashWindow/Panel/Collect"));
  ASSERT_TRUE(s.until([&] { return !cashOpen(s); }, 3 * kSecond));
  s.frames(kSecond / 2);
  EXPECT_EQ(s.scene.level().LimitAmount(), moves) << "the tap fired a shot";
}

int videoRequests(PopupLaunch& s) { return static_cast<int>(s.host->argumentsOf("showVideoAd").size()); }

FieldPackets& packets(PopupLaunch& s) { return *s.eng().find("FieldPackets")->getComponent<FieldPackets>(); }
Praise& praise(PopupLaunch& s) { return *packets(s).praise; }

TopBar& bar(PopupLaunch& s) { return *TopBar::of(s.eng()).current; }

std::vector<std::string> risesShown(PopupLaunch& s) {
  std::vector<std::string> out;
  for (TopCashItem* item : bar(s).TopCashUI->itemList)
    if (item->gameObject().activeSelf()) out.push_back(item->lbCash->text);
  return out;
}

}  // namespace

// Packets queued during play open one window at a time, oldest first; collecting pays the
// shown amount and the cash window's close brings the next; declining pays nothing. After the
// last one a won level goes on to its win popup.
TEST(Packets, QueuedPacketsOpenOneWindowAtATimeInOrderAndTheLastResumesTheWonLevel) {
  PopupLaunch s({.level = blueCannotWin()});
  ASSERT_TRUE(s.untilReady());
  redPackQueue::push(s.eng(), redPackQueue::kBubble);
  redPackQueue::push(s.eng(), redPackQueue::kClaim);
  redPackQueue::push(s.eng(), redPackQueue::kBubble);
  s.frames(kSecond / 2);
  ASSERT_TRUE(windowOpen(s));
  EXPECT_EQ(window(s).ORPWD.name, redPackQueue::kBubble);
  EXPECT_EQ(GameSettings::of(s.eng()).myOpenRedPackWindowData.size(), 2u) << "the shown one left the queue";
  const std::string shown = s.eng().find("Canvas/redPackCashWindow/Panel/lbDoubleCash")->getComponent<engine::Text>()->text;
  EXPECT_EQ(shown, cashText(window(s).addDoubleCashNum, false));
  EXPECT_GE(window(s).addDoubleCashNum, 0.8f) << "a fresh player's packet";

  ASSERT_TRUE(s.tap("Canvas/redPackCashWindow/Panel/Collect"));
  const float first = window(s).addDoubleCashNum;
  collectCash(s);
  ASSERT_EQ(WalletHistory::of(s.eng()).myWalleData().size(), 1u);
  EXPECT_EQ(WalletHistory::of(s.eng()).myWalleData()[0].label, "Bubble red envelope");
  EXPECT_FLOAT_EQ(WalletHistory::of(s.eng()).myWalleData()[0].amount, first);

  // The second: a quick red packet, which spends one of the day's allowance.
  ASSERT_TRUE(s.until([&] { return windowOpen(s); }, kSecond));
  EXPECT_EQ(window(s).ORPWD.name, redPackQueue::kClaim);
  const int quickLeft = DailyAllowance::quickRedPack(s.eng()).record().usesLeft;
  s.frames(kSecond / 2);
  ASSERT_TRUE(s.tap("Canvas/redPackCashWindow/Panel/Collect"));
  collectCash(s);
  EXPECT_EQ(DailyAllowance::quickRedPack(s.eng()).record().usesLeft, quickLeft - 1);
  EXPECT_EQ(WalletHistory::of(s.eng()).myWalleData().back().label, "Claim red envelope");

  // The third is declined once its close button shows (3 s), with the level already won.
  ASSERT_TRUE(s.until([&] { return windowOpen(s); }, kSecond));
  EXPECT_FALSE(s.tap("Canvas/redPackCashWindow/Panel/btnClose")) << "hidden for the first 3 s";
  s.frames(3 * kSecond);
  GameSettings::of(s.eng()).gameType = "pass";
  const std::size_t paid = WalletHistory::of(s.eng()).myWalleData().size();
  ASSERT_TRUE(s.tap("Canvas/redPackCashWindow/Panel/btnClose"));
  s.frames(2);
  EXPECT_FALSE(windowOpen(s));
  EXPECT_EQ(WalletHistory::of(s.eng()).myWalleData().size(), paid) << "declining pays nothing";
  EXPECT_TRUE(GameSettings::of(s.eng()).myOpenRedPackWindowData.empty());
  EXPECT_EQ(s.state(), GameState::WinMenu);
  EXPECT_NEAR(Player::of(s.eng()).getCash(), historyTotal(s), 1e-3);
}

// Opened with nothing queued the window closes itself and the lost level goes on to the
// continue offer; a video that is not watched pays nothing and leaves the window open.
TEST(Packets, AnEmptyQueueClosesTheWindowAndAnUnwatchedVideoPaysNothing) {
  PopupLaunch s({.level = blueCannotWin()});
  ASSERT_TRUE(s.untilReady());
  GameSettings::of(s.eng()).gameType = "Fail";
  redPackQueue::openWindow(s.eng());
  s.frames(3);
  EXPECT_FALSE(windowOpen(s));
  EXPECT_EQ(s.state(), GameState::PreFailed);

  GameSettings::of(s.eng()).gameType.clear();
  s.host->on("showVideoAd", [](ScriptedHost& host, const std::string&) { host.reply("videoFailCallBack", "0"); });
  redPackQueue::push(s.eng(), redPackQueue::kBubble);
  s.frames(kSecond / 2);
  ASSERT_TRUE(windowOpen(s));
  ASSERT_TRUE(s.tap("Canvas/redPackCashWindow/Panel/Collect"));
  s.frames(kSecond / 2);
  EXPECT_TRUE(windowOpen(s));
  EXPECT_FALSE(cashOpen(s));
  EXPECT_TRUE(WalletHistory::of(s.eng()).myWalleData().empty());
}

// 9 destroyed bubbles give no praise, 10-12 GOOD, 13 or more GREAT; a second big shot while
// the praise shows gives nothing more. 1.5 s later the praise is gone and its packet's window
// is open; a GOOD packet pays at once, a GREAT one by video.
TEST(Packets, ThePraiseByCountTurnsIntoItsPacketAfterOneAndAHalfSeconds) {
  struct Case {
    int count;
    const char* picture;  // empty: no praise
    const char* packet;
    int videos;           // rewarded videos its packet asks for
    const char* praised;  // the analytics ids of the praise and of collecting its packet
    const char* claimed;
  };
  const Case cases[] = {{9, "", "", 0, "", ""},
                        {10, "praise_good", redPackQueue::kGood, 0, "good_eject", "good_success"},
                        {12, "praise_good", redPackQueue::kGood, 0, "good_eject", "good_success"},
                        {13, "praise_great", redPackQueue::kGreat, 1, "perfect_eject", "perfect_success"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.count);
    PopupLaunch s({.level = blueCannotWin()});
    ASSERT_TRUE(s.untilReady());
    GameSettings::of(s.eng()).language = "en";
    Praise& p = praise(s);
    p.ShowPerfectTips(c.count);
    if (!*c.picture) {
      s.frames(2 * kSecond);
      EXPECT_FALSE(p.gameObject().activeSelf());
      EXPECT_FALSE(windowOpen(s));
      EXPECT_TRUE(s.events("good_eject").empty() && s.events("perfect_eject").empty());
      continue;
    }
    ASSERT_TRUE(p.gameObject().activeSelf());
    EXPECT_EQ(p.picture->sprite, c.picture);
    p.ShowPerfectTips(20);  // while it shows
    EXPECT_EQ(p.picture->sprite, c.picture);
    s.frames(kSecond + kSecond / 2 - 3);
    EXPECT_TRUE(p.gameObject().activeSelf());
    EXPECT_FALSE(windowOpen(s));
    s.frames(6);
    EXPECT_FALSE(p.gameObject().activeSelf());
    ASSERT_TRUE(windowOpen(s));
    EXPECT_EQ(window(s).ORPWD.name, c.packet);
    EXPECT_EQ(s.events(c.praised), std::vector<std::string>{"1"});
    EXPECT_TRUE(GameSettings::of(s.eng()).myOpenRedPackWindowData.empty()) << "one packet for the two shots";
    s.frames(kSecond / 2);
    const int before = videoRequests(s);
    ASSERT_TRUE(s.tap("Canvas/redPackCashWindow/Panel/Collect"));
    EXPECT_EQ(videoRequests(s) - before, c.videos);
    EXPECT_EQ(s.events(c.claimed), std::vector<std::string>{"1"});
    ASSERT_TRUE(s.until([&] { return cashOpen(s); }, kSecond));
    EXPECT_EQ(WalletHistory::of(s.eng()).myWalleData().back().label, c.packet);
  }
}

// The Portuguese pictures when the device speaks Portuguese, through the field's praise seam.
TEST(Packets, ThePraiseSpeaksTheDeviceLanguage) {
  PopupLaunch s({.level = blueCannotWin()});
  ASSERT_TRUE(s.untilReady());
  GameSettings::of(s.eng()).language = "pt-BR";
  s.scene.hooks().showPraise(true);
  EXPECT_EQ(praise(s).picture->sprite, "praise_great_pt");
}

// A removed red-packet bubble flies to the counter; there it is counted, pays its tiny credit
// with a history entry and shows a rise on the bar; the counter's button then opens it as a
// red packet, and with none counted the button does nothing.
TEST(Packets, ARedPacketBubbleFliesToTheCounterAndCreditsTheBar) {
  PopupLaunch s({.level = blueCannotWin()});
  ASSERT_TRUE(s.untilReady());
  ASSERT_FALSE(s.tap("UIUserInfo/BottomPanel/btnPopoReward") && windowOpen(s)) << "none counted yet";
  s.frames(2);
  ASSERT_FALSE(windowOpen(s));
  Ball* ball = s.scene.cell(0, 1)->Busy();
  ASSERT_NE(ball, nullptr);
  engine::WeakRef<Ball> flying(ball);
  ball->isRedPack = true;
  ball->destroy(false, {}, {});
  const double cash = Player::of(s.eng()).getCash();
  s.frames(kSecond / 2);
  ASSERT_TRUE(flying.get());
  EXPECT_EQ(Player::of(s.eng()).floatingRedPacks(), 0);
  ASSERT_TRUE(s.until([&] { return !flying.get(); }, kSecond));
  s.frames(1);
  EXPECT_EQ(Player::of(s.eng()).floatingRedPacks(), 1);
  EXPECT_NEAR(Player::of(s.eng()).getCash() - cash, FieldPackets::kBubbleTick, 1e-4);
  ASSERT_EQ(WalletHistory::of(s.eng()).myWalleData().size(), 1u);
  EXPECT_EQ(WalletHistory::of(s.eng()).myWalleData()[0].label, FieldPackets::kTickLabel);
  EXPECT_EQ(s.eng().find("UIUserInfo/BottomPanel/btnPopoReward/lbPopoReward")->getComponent<engine::Text>()->text, "x1");
  s.frames(kSecond / 4);
  EXPECT_EQ(risesShown(s), std::vector<std::string>{"+$0.01"});
  EXPECT_EQ(bar(s).cashText->text, cashText(Player::of(s.eng()).getCash(), false));

  ASSERT_TRUE(s.tap("UIUserInfo/BottomPanel/btnPopoReward"));
  s.frames(kSecond / 2);
  ASSERT_TRUE(windowOpen(s));
  EXPECT_EQ(window(s).ORPWD.name, redPackQueue::kPopo);
  ASSERT_TRUE(s.tap("Canvas/redPackCashWindow/Panel/Collect"));
  collectCash(s);
  EXPECT_EQ(Player::of(s.eng()).floatingRedPacks(), 0) << "the collected packet is spent";
  EXPECT_EQ(GameSettings::of(s.eng()).popoCash, 0.f);
  EXPECT_NEAR(Player::of(s.eng()).getCash(), historyTotal(s), 1e-3);
}

// Three bubbles reaching the bar 0.1 s apart raise the balance by 0.015 and show one rise of
// it (up to cents), 0.2 s after the last.
TEST(Packets, ThreeTicksATenthApartShowOneRiseOfTheirSumAFifthAfterTheLast) {
  PopupLaunch s({.level = blueCannotWin()});
  ASSERT_TRUE(s.untilReady());
  const double cash = Player::of(s.eng()).getCash();
  for (int i = 0; i < 3; ++i) {
    packets(s).arrived();
    if (i < 2) s.frames(kSecond / 10);
  }
  EXPECT_NEAR(Player::of(s.eng()).getCash() - cash, 0.015, 1e-4);
  s.frames(kSecond / 5 - 2);
  EXPECT_TRUE(risesShown(s).empty()) << "not before 0.2 s have passed";
  s.frames(3);
  EXPECT_EQ(risesShown(s), std::vector<std::string>{"+$0.02"});
  EXPECT_EQ(TopCashRises::of(s.eng()).addMaxCash, 0.f);
  s.frames(kSecond);
  EXPECT_TRUE(risesShown(s).empty()) << "the rise hides itself";
}

// Every button of the bar opens its feature's window through its opener, once a tap; a button
// whose feature is not there does nothing. With no quick red packets left the bar says so.
TEST(Packets, TheBarsButtonsOpenTheirFeaturesThroughTheOpeners) {
  PopupLaunch s({.level = blueCannotWin()});
  ASSERT_TRUE(s.untilReady());
  s.frames(kSecond);
  FeatureWindows& windows = FeatureWindows::of(s.eng());
  std::map<std::string, int> opened;
  const std::pair<const char*, CallBack<>*> buttons[] = {
      {"btnWallet", &windows.wallet},          {"btnNewPlayerGift", &windows.newPlayerGift},
      {"btnLuckyWheel", &windows.luckyWheel},  {"btnBonus", &windows.timedBonus},
      {"btnMiniWallet", &windows.miniWallet},  {"btnShare", &windows.share},
      {"btnSignin", &windows.signin},
  };
  for (const auto& [name, opener] : buttons) *opener = nullptr;  // as if no feature were there
  for (const auto& [name, opener] : buttons) {
    EXPECT_TRUE(s.tap(std::string("UIUserInfo/BottomPanel/") + name)) << name << ": no feature, no effect";
    const std::string key = name;
    *opener = [&opened, key] { ++opened[key]; };
  }
  for (const auto& [name, opener] : buttons) {
    ASSERT_TRUE(s.tap(std::string("UIUserInfo/BottomPanel/") + name)) << name;
    EXPECT_EQ(opened[name], 1) << name;
  }
  for (const auto& [name, opener] : buttons) *opener = nullptr;

  ASSERT_TRUE(s.tap("UIUserInfo/BottomPanel/btnQuickRedPack"));
  s.frames(kSecond / 2);
  ASSERT_TRUE(windowOpen(s));
  EXPECT_EQ(window(s).ORPWD.name, "Claim red envelope");
  ASSERT_TRUE(s.tap("Canvas/redPackCashWindow/Panel/Collect"));
  collectCash(s);
  DailyAllowance::quickRedPack(s.eng()).record().usesLeft = 0;
  ASSERT_TRUE(s.tap("UIUserInfo/BottomPanel/btnQuickRedPack"));
  s.frames(2);
  EXPECT_FALSE(windowOpen(s));
  EXPECT_EQ(s.eng().find("UIUserInfo/BottomPanel/lbRedPack_TimeTips")->getComponent<engine::Text>()->text.substr(0, 2),
            "0 ");
}
