/*
 * Plays the sharing windows in headless launches against a server process started by each test. A
 * test seeds the server through its admin commands, opens a launch on a temporary data folder,
 * taps by object path, then compares labels, tips, host calls and the server's own lists. Answers
 * come over the network, so a check on something that must arrive waits with runUntil. The server
 * and the folder are declared before the launch, so the launch is destroyed first.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>

#include "economy/Player.h"
#include "economy/WalletHistory.h"
#include "share/CrossPromotionPanel.h"
#include "share/ShareStore.h"
#include "tests/support/ShareLaunch.h"
#include "tests/support/TempDir.h"

// The invitations, the friendship cash-outs and the cross-promotion panel against the real
// stand-in server, through the windows as a player taps them.
namespace {

constexpr const char* kWindows = "CanvasShareWindows/ShareWindows/";

std::string w(const std::string& path) { return kWindows + path; }

// ASSERT_EQ returns only from this helper, so after a failed command the calling test still goes
// on, with the command's error text in the report.
void admin(const ServerProcess& server, std::vector<std::string> args) {
  const ToolRun r = server.admin(std::move(args));
  ASSERT_EQ(r.exitCode, 0) << r.err;
}

// The status decides what the list shows: 2 gives the success mark, 1 the login mark, and 0 the
// default head with a fixed name in place of the nickname.
void invite(const ServerProcess& server, const std::string& uuid, int status, const std::string& nickname) {
  admin(server, {"invite", "set", "--openid", "o1", "--uuid", uuid, "--status", std::to_string(status), "--nickname",
                 nickname});
}

}  // namespace

TEST(ShareScreens, InvitationsAppearInTheListAndEachIsAnnouncedOnce) {
  ServerProcess server;
  invite(server, "f1", 2, "Ana");
  invite(server, "f2", 1, "Bruno");
  invite(server, "f3", 0, "Sent by the server");
  TempDir data;
  {
    // The braces end this launch before the next one opens the same folder, which is how the
    // second start can find what the first one saved.
    ShareLaunch game(data.path(), &server, {loggedInAs("o1")});
    ASSERT_TRUE(game.runUntil([&] { return game.shown(w("newsWindow")); })) << "three new invitations";
    EXPECT_TRUE(game.shown(w("newsWindow/Panel/List/share_listItem2")));
    EXPECT_FALSE(game.shown(w("newsWindow/Panel/List/share_listItem3")));
    game.tap(w("newsWindow/Panel/btnClose"));
    EXPECT_FALSE(game.shown(kWindows + std::string("newsWindow")));

    game.tap("UIUserInfo/BottomPanel/btnShare");
    EXPECT_TRUE(game.sent("fenxiang_icon_click"));
    game.tap(w("MainWindow/Panel/btnList"));
    EXPECT_TRUE(game.sent("fenxiang_liebiao_click"));
    // Only status 2 counts as a success: Ana makes 1, while Bruno at 1 and f3 at 0 make the 2
    // awaited here.
    ASSERT_TRUE(game.runUntil([&] { return game.text(w("listWindow/Panel/lbFail")) == "2"; }));
    EXPECT_EQ(game.text(w("listWindow/Panel/lbSuccess")), "1");
    const std::string row = w("listWindow/Panel/List/share_listItem");
    EXPECT_EQ(game.text(row + "0/lbName"), "Ana");
    EXPECT_TRUE(game.shown(row + "0/successMark"));
    EXPECT_FALSE(game.shown(row + "0/loginMark"));
    EXPECT_EQ(game.text(row + "1/lbName"), "Bruno");
    EXPECT_TRUE(game.shown(row + "1/loginMark"));
    // Not authorised yet: the default head and the fixed name, whatever the server sent.
    EXPECT_EQ(game.text(row + "2/lbName"), "Usuário não autorizado");
    EXPECT_EQ(game.sprite(row + "2/imgHead"), "share_head_default");
    EXPECT_FALSE(game.shown(row + "3"));
  }
  {
    // The next start knows them all: no news.
    ShareLaunch game(data.path(), &server, {loggedInAs("o1")});
    // A wait for the window to be absent would succeed at once, before the server has answered, so
    // the launch is given time first.
    game.settle();
    EXPECT_FALSE(game.shown(w("newsWindow")));
  }
  invite(server, "f4", 0, "Dora");
  {
    ShareLaunch game(data.path(), &server, {loggedInAs("o1")});
    ASSERT_TRUE(game.runUntil([&] { return game.shown(w("newsWindow")); }));
    const auto& news = ShareStore::of(game.eng()).tmpShowList;
    ASSERT_EQ(news.size(), 1u);
    EXPECT_EQ(news[0].uuid, "f4");
    EXPECT_FALSE(game.shown(w("newsWindow/Panel/List/share_listItem1")));
  }
}

TEST(ShareScreens, NotLoggedInTheButtonsAskForTheLogin) {
  ServerProcess server;
  // The invitation is there for o1, so the missing news window below comes from the missing login
  // and not from an empty list.
  invite(server, "f1", 2, "Ana");
  TempDir data;
  ShareLaunch game(data.path(), &server);
  game.settle();
  EXPECT_FALSE(game.shown(w("newsWindow")));
  game.tap("UIUserInfo/BottomPanel/btnShare");
  for (const char* button : {"btnList", "btnShare", "Tiers/Tier0"}) {
    game.host->clearCalls();
    game.tap(w(std::string("MainWindow/Panel/") + button));
    // back() on an empty list is undefined, so no call at all is compared as an empty name and
    // fails the check.
    ASSERT_EQ(game.host->calls().size() > 0 ? game.host->calls().back().method : "", "wxLogin") << button;
  }
  EXPECT_FALSE(game.shown(w("listWindow")));
}

TEST(ShareScreens, AFriendshipTierIsPaidOnceRefusedOnReplayAndLockedBelowItsLevel) {
  ServerProcess server;
  admin(server, {"tier", "import", "--file", std::string(PELLARO_SOURCE_RESOURCES) + "/WorkSys/json/walletLevel.json"});
  admin(server, {"tier", "import", "--friendship", "--file", std::string(PELLARO_SOURCE_RESOURCES) + "/Social/shareTixian.json"});
  admin(server, {"account", "set", "--openid", "o1", "--friend-level", "3", "--friend-exp", "40", "--next-exp", "100"});
  const ToolRun tiers = server.admin({"tier", "list"});
  EXPECT_NE(tiers.out.find("\"1000\""), std::string::npos) << "the wallet's tiers stay: " << tiers.out;
  EXPECT_NE(tiers.out.find("\"1500\""), std::string::npos) << tiers.out;
  TempDir data;
  ShareLaunch game(data.path(), &server, {loggedInAs("o1")});
  game.settle();
  game.tap("UIUserInfo/BottomPanel/btnShare");
  ASSERT_TRUE(game.runUntil([&] { return game.text(w("MainWindow/Panel/lbLevel")) == "3"; }));
  EXPECT_EQ(game.text(w("MainWindow/Panel/lbLevelName")), "Nív. 3");
  EXPECT_EQ(game.text(w("MainWindow/Panel/lbExp")), "Amizade: 40/100");
  EXPECT_EQ(game.text(w("MainWindow/Panel/lbNeed")), "60");
  EXPECT_EQ(game.text(w("MainWindow/Panel/Tiers/Tier1/lbLevel")), "Nív. 3");
  // The amount is kept in hundredths: 1500 in the server's list reads as $15.00 here.
  EXPECT_EQ(game.text(w("MainWindow/Panel/Tiers/Tier1/lbTixian")), "Sacar $15.00");

  const float balance = Player::of(game.eng()).getCash();
  game.tap(w("MainWindow/Panel/Tiers/Tier1"));
  ASSERT_TRUE(game.runUntil([&] { return !WalletHistory::of(game.eng()).myWalleData().empty(); }));
  EXPECT_EQ(WalletHistory::of(game.eng()).myWalleData().back().label, "任务提现");
  EXPECT_EQ(Player::of(game.eng()).getCash(), balance) << "the tier is paid outside the balance";
  // Kept whole, as the same listing is compared again at the end to show that neither refused tap
  // added a withdrawal.
  const ToolRun paid = server.admin({"withdrawals", "--openid", "o1"});
  EXPECT_NE(paid.out.find("1500"), std::string::npos) << paid.out;

  game.tap(w("MainWindow/Panel/Tiers/Tier1"));
  // The wait ends on the first tip there is, so it needs the paid cash-out before it to have shown
  // none.
  ASSERT_TRUE(game.runUntil([&] { return !game.tips.empty(); }));
  EXPECT_EQ(game.tips.back(), "this cash-out was already paid to the account");
  EXPECT_EQ(WalletHistory::of(game.eng()).myWalleData().size(), 1u);

  // Level 5 at friendship level 3: refused here, nothing is sent.
  game.tips.clear();
  game.tap(w("MainWindow/Panel/Tiers/Tier2"));
  // Checked without a wait: the refusal comes within the frames of the tap itself. After settle
  // the count must still be 1, as a refusal from the server would arrive later as a second tip.
  ASSERT_EQ(game.tips.size(), 1u);
  EXPECT_EQ(game.tips[0], "Work harder and you can redeem it!");
  game.settle();
  EXPECT_EQ(game.tips.size(), 1u);
  EXPECT_EQ(server.admin({"withdrawals", "--openid", "o1"}).out, paid.out);
}

// The window's level is the one it read when it opened; the server holds to the account's level
// at the moment of the cash-out, and the window shows its refusal.
TEST(ShareScreens, AFriendshipLevelLoweredMeanwhileIsRefusedByTheServer) {
  ServerProcess server;
  admin(server, {"tier", "import", "--friendship", "--file", std::string(PELLARO_SOURCE_RESOURCES) + "/Social/shareTixian.json"});
  admin(server, {"account", "set", "--openid", "o1", "--friend-level", "3"});
  TempDir data;
  ShareLaunch game(data.path(), &server, {loggedInAs("o1")});
  game.settle();
  game.tap("UIUserInfo/BottomPanel/btnShare");
  // The window must have read level 3 before the account drops to 2; lowered earlier, it would
  // show 2 and refuse Tier1, which asks for level 3, by itself.
  ASSERT_TRUE(game.runUntil([&] { return game.text(w("MainWindow/Panel/lbLevel")) == "3"; }));
  admin(server, {"account", "set", "--openid", "o1", "--friend-level", "2"});
  game.tips.clear();
  game.tap(w("MainWindow/Panel/Tiers/Tier1"));
  ASSERT_TRUE(game.runUntil([&] { return !game.tips.empty(); }));
  EXPECT_EQ(game.tips.back(), "Work harder and you can redeem it!");
  EXPECT_TRUE(WalletHistory::of(game.eng()).myWalleData().empty());
  EXPECT_EQ(nlohmann::json::parse(server.admin({"withdrawals", "--openid", "o1"}).out), nlohmann::json::array());
}

TEST(ShareScreens, TheCarouselTurnsEveryFiveSecondsAndTheDownloadGoesToTheHost) {
  ServerProcess server;
  admin(server, {"push", "add", "--name", "Alpha", "--detailed", "First", "--download", "https://example.org/a.apk"});
  admin(server, {"push", "add", "--name", "Beta", "--detailed", "Second"});
  admin(server, {"push", "add", "--name", "Gamma", "--detailed", "Third", "--download", "https://example.org/g.apk"});
  TempDir data;
  ShareLaunch game(data.path(), &server);
  game.settle();
  game.tap("CanvasShare/Icons/btnNeiDao");
  EXPECT_TRUE(game.sent("waidao_game_click"));
  const std::string panel = w("neiDaoWindow/Panel/");
  ASSERT_TRUE(game.runUntil([&] { return game.text(panel + "lbTitle") == "Alpha"; }));
  EXPECT_EQ(game.text(panel + "lbDescribe"), "First");
  for (int i = 0; i < 3; ++i) EXPECT_TRUE(game.shown(panel + "chooseItemList/NeiDao_ChooseItem" + std::to_string(i)));
  EXPECT_TRUE(game.shown(panel + "chooseItemList/NeiDao_ChooseItem0/Button/showImg"));
  EXPECT_FALSE(game.shown(panel + "chooseItemList/NeiDao_ChooseItem1/Button/showImg"));

  auto* window = game.object(kWindows + std::string("neiDaoWindow"))->getComponent<CrossPromotionPanel>();
  // 4.8 s and then 0.4 s straddle the turn: still the first game before 5 s, the second by 5.2 s.
  // The gap leaves room for the frames run while the title was awaited.
  game.seconds(4.8);
  EXPECT_EQ(window->dataId, 0);
  game.seconds(0.4);
  EXPECT_EQ(window->dataId, 1);
  EXPECT_EQ(game.text(panel + "lbTitle"), "Beta");
  EXPECT_TRUE(game.shown(panel + "chooseItemList/NeiDao_ChooseItem1/Button/showImg"));
  // No link: the download button does nothing, not even the tip.
  game.host->clearCalls();
  game.tap(panel + "btnDownload");
  EXPECT_TRUE(game.tips.empty());
  // A little over 10.2 s after opening, so the second turn at 10 s is past and the third at 15 s
  // is far enough off for the taps that follow.
  game.seconds(5);
  EXPECT_EQ(window->dataId, 2);
  game.tap(panel + "btnRight");
  EXPECT_EQ(window->dataId, 0) << "past the last game the first";
  game.tap(panel + "btnLeft");
  EXPECT_EQ(window->dataId, 2);

  game.tap(panel + "btnDownload");
  // Without this flag the loop would pass when no gamePush call was made, since its check would
  // not run.
  bool handed = false;
  for (const auto& c : game.host->calls())
    if (c.method == "gamePush") {
      EXPECT_EQ(nlohmann::json::parse(c.argument), (nlohmann::json{{"title", "Gamma"}, {"url", "https://example.org/g.apk"}}));
      handed = true;
    }
  EXPECT_TRUE(handed);
  EXPECT_TRUE(game.sent("waidao_click", "Gamma"));
  ASSERT_EQ(game.tips.size(), 1u);
  EXPECT_EQ(game.tips[0], "开始下载");

  // Closed, the carousel stands; reopened on a failing service, the last list and game stay.
  game.tap(panel + "btnClose");
  // Longer than one 5 s turn, so a carousel still running would have moved from 2 to 0.
  game.seconds(6);
  EXPECT_EQ(window->dataId, 2);
  GameSettings::of(game.eng()).screct = "wrong";
  game.tap("CanvasShare/Icons/btnNeiDao");
  game.settle();
  EXPECT_EQ(game.text(panel + "lbTitle"), "Gamma");
}

// Through the desktop host: the download's call, with the game's title and link, is written to
// host.jsonl in the data folder.
TEST(ShareScreens, TheDesktopHostWritesTheDownloadToHostJsonl) {
  ServerProcess server;
  admin(server, {"push", "add", "--name", "Alpha", "--download", "https://example.org/alpha.apk"});
  TempDir data;
  ShareLaunch::Options options;
  options.desktopHost = true;
  ShareLaunch game(data.path(), &server, options);
  game.settle();
  game.tap("CanvasShare/Icons/btnNeiDao");
  const std::string panel = w("neiDaoWindow/Panel/");
  ASSERT_TRUE(game.runUntil([&] { return game.text(panel + "lbTitle") == "Alpha"; }));
  game.tap(panel + "btnDownload");
  game.run(2);
  std::ifstream in(data.path() / "host.jsonl");
  std::string line;
  int handed = 0;
  while (std::getline(in, line)) {
    // With exceptions off, a broken line becomes a discarded value, which is not an object and is
    // skipped like the calls of other methods.
    const auto j = nlohmann::json::parse(line, nullptr, false);
    if (!j.is_object() || j.value("method", "") != "gamePush") continue;
    // arg holds JSON as a string, so it is parsed a second time; compared as objects, key order
    // does not matter.
    EXPECT_EQ(nlohmann::json::parse(j.value("arg", "")),
              (nlohmann::json{{"title", "Alpha"}, {"url", "https://example.org/alpha.apk"}}));
    ++handed;
  }
  // A count rather than a flag, so a call written twice fails as well as one not written.
  EXPECT_EQ(handed, 1);
}
