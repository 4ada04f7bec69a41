#include <gtest/gtest.h>

#include <csignal>
#include <memory>
#include <sys/wait.h>
#include <unistd.h>

#include "core/Texts.h"
#include "economy/WalletHistory.h"
#include "engine/ui/UiReach.h"
#include "scenes/RecordStores.h"
#include "tests/support/PopupLaunch.h"
#include "tests/support/SceneStart.h"
#include "tests/support/TempDir.h"

// The newcomer packet of a new player's first start.

namespace {

constexpr int kSecond = 60;  // frames
const std::string kCollect = "Canvas/newPlayer_RedPackWindow/Panel/Collect";

using Start = SceneStart;

}  // namespace

TEST(NewcomerPacket, OnlyANewPlayerWithTheCashLayerOnMeetsIt) {
  struct Case {
    const char* who;
    int newPlayerGuide;
    bool whiteBag;
    bool opens;
  };
  const Case cases[] = {
      {"a new player", 0, false, true},
      {"past the first start", PopupLaunch::kPastFirstStart, false, false},
      {"in the guidance's first step", 1, false, false},
      {"the cash layer off", 0, true, false},
  };
  for (const Case& c : cases) {
    PopupLaunch s({.level = blueCannotWin(), .whiteBag = c.whiteBag, .newPlayerGuide = c.newPlayerGuide});
    s.frames(kSecond / 2);
    EXPECT_EQ(PopupLaunch::open(s.menus().NewcomerPacketWindow), c.opens) << c.who;
  }
}

// However often Collect is pressed (twice within one frame, or again in a window opened once
// more), $5 is paid once, without a video, and the counter moves past the first start; the
// cash window's flight ends in the how-to-play popup.
TEST(NewcomerPacket, CollectPaysFiveOnceWithoutAVideo) {
  PopupLaunch s({.level = blueCannotWin(), .newPlayerGuide = 0});
  s.frames(kSecond / 2);
  ASSERT_TRUE(PopupLaunch::open(s.menus().NewcomerPacketWindow));
  const engine::UiReach reach = engine::uiReach(s.eng(), *s.eng().find(kCollect));
  ASSERT_TRUE(reach.reached()) << reach.describe();
  for (int tap = 0; tap < 2; ++tap) {
    s.eng().input().push({engine::PointerEvent::Type::Press, reach.point});
    s.eng().input().push({engine::PointerEvent::Type::Release, reach.point});
  }
  s.frames(2);
  EXPECT_FALSE(PopupLaunch::open(s.menus().NewcomerPacketWindow));
  ASSERT_TRUE(PopupLaunch::open(s.menus().CashWindow));
  s.frames(kSecond / 2);
  EXPECT_EQ(PopupLaunch::textAt(s.eng(), "Canvas/cashWindow/TopUser/TopuserName"), "Visitante") << "the stored guest name, in the fixture's Portuguese";
  ASSERT_TRUE(s.tap("Canvas/cashWindow/Panel/Collect"));
  ASSERT_TRUE(s.until([&] { return PopupLaunch::open(s.menus().MenuTutorial); })) << "after the flight";
  s.menus().NewcomerPacketWindow->setActive(true);
  s.frames(kSecond / 2);
  ASSERT_TRUE(s.tap(kCollect));
  EXPECT_FALSE(PopupLaunch::open(s.menus().NewcomerPacketWindow)) << "closed without paying again";

  const std::vector<WalletEntry>& history = WalletHistory::of(s.eng()).myWalleData();
  ASSERT_EQ(history.size(), 1u);
  EXPECT_EQ(history[0].label, "interactiveWalletData");
  EXPECT_FLOAT_EQ(history[0].amount, 5.f);
  Player& data = Player::of(s.eng());
  EXPECT_FLOAT_EQ(data.getCash(), 5.f);
  EXPECT_EQ(data.getNewPlayerGuide(), 9);
  EXPECT_EQ(s.host->count("UploadforNewplay"), 1);
  EXPECT_EQ(s.host->count("showVideoAd"), 0);
  EXPECT_EQ(s.events("xinshou_hongbao"), std::vector<std::string>{"1"});
}

// The game killed the moment the payment is stored: the next start finds it paid and the
// counter moved with it, and opens no second packet.
TEST(NewcomerPacket, AKillRightAfterThePaymentNeverPaysItAgain) {
  TempDir dir;
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    Start first(dir.path());
    // The first call the collect makes after its stored writes.
    first.host->on("UploadforNewplay", [](ScriptedHost&, const std::string&) { ::raise(SIGKILL); });
    if (first.packetOpen()) PopupLaunch::tapAt(*first.engine, kCollect, 2);
    ::_exit(0);  // not reached when the collect ran
  }
  int status = 0;
  ::waitpid(child, &status, 0);
  ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "the collect reached the host";

  Start next(dir.path());
  EXPECT_FALSE(next.packetOpen());
  Player& data = Player::of(*next.engine);
  EXPECT_EQ(data.getNewPlayerGuide(), 9);
  EXPECT_FLOAT_EQ(data.getCash(), 5.f);
  EXPECT_EQ(WalletHistory::of(*next.engine).myWalleData().size(), 1u);
}
