/*
 * Runs the game against a server holding twelve invitations and checks that both the news window
 * and the friends list can be scrolled to the last one. The invitations are stored before the game
 * launches, so they are waiting at login. Each window is then checked the same way: last row out
 * of view, wheel to the end, last row in view.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollView.h"
#include "tests/support/ShareLaunch.h"
#include "tests/support/TempDir.h"

// The friends list and the news keep every invitation: past the rows they have room for, the
// list scrolls to the last one.
namespace {

constexpr const char* kWindows = "CanvasShareWindows/ShareWindows/";
constexpr int kFriends = 12;

// Stricter than being active: a row whose CanvasGroup has alpha 0 is out of view, while a row with
// no CanvasGroup counts as in view whenever it is active in the hierarchy.
bool inView(GameLaunch& game, const std::string& row) {
  const engine::GameObject* o = game.object(row);
  const auto* g = o ? o->getComponent<engine::CanvasGroup>() : nullptr;
  return o && o->activeInHierarchy() && (!g || g->alpha > 0);
}

// Wheel notches towards the player over the list's centre, until it goes no further.
void wheelToTheEnd(GameLaunch& game, const std::string& window) {
  const engine::GameObject* view = game.object(window + "/Panel/ListView");
  ASSERT_TRUE(view);
  const auto corners = view->getComponent<engine::RectTransform>()->worldCorners();
  const engine::Vec2 centre = game.eng().camera().worldToScreen((corners[0] + corners[2]) * 0.5f);
  const auto* scroll = view->getComponent<engine::ScrollView>();
  // The cap of 40 notches keeps a list that never reaches its end from looping forever; the
  // comparison after the loop then fails.
  for (int i = 0; i < 40 && scroll->offset() < scroll->maxOffset(); ++i) {
    game.eng().input().push(engine::WheelEvent{-1, centre});
    game.run(2);
  }
  // With nothing to scroll, offset and maximum would both be 0 and the next check would pass
  // without a single notch.
  EXPECT_GT(scroll->maxOffset(), 0);
  EXPECT_FLOAT_EQ(scroll->offset(), scroll->maxOffset());
}

}  // namespace

TEST(FriendsScroll, TwelveFriendsAreAllListedAndTheLastIsReachedByScrolling) {
  ServerProcess server;
  for (int i = 0; i < kFriends; ++i) {
    const ToolRun r = server.admin({"invite", "set", "--openid", "o1", "--uuid", "f" + std::to_string(i), "--status", "1",
                                    "--nickname", "Friend " + std::to_string(i)});
    ASSERT_EQ(r.exitCode, 0) << r.err;
  }
  TempDir data;
  ShareLaunch game(data.path(), &server, {loggedInAs("o1")});
  const std::string news = std::string(kWindows) + "newsWindow";
  ASSERT_TRUE(game.runUntil([&] { return game.shown(news); }));
  const std::string newsRow = news + "/Panel/List/share_listItem";
  EXPECT_TRUE(game.shown(newsRow + std::to_string(kFriends - 1))) << "every new friend has a row";
  // Rows count from 0, so the last of twelve is share_listItem11: present in the list, yet not in
  // view until scrolled to.
  EXPECT_FALSE(inView(game, newsRow + std::to_string(kFriends - 1)));
  wheelToTheEnd(game, news);
  EXPECT_TRUE(inView(game, newsRow + std::to_string(kFriends - 1)));
  // The first row has to leave the view, which shows that the list moved rather than fitting all
  // twelve rows at once.
  EXPECT_FALSE(inView(game, newsRow + "0"));
  game.tap(news + "/Panel/btnClose");

  game.tap("/UIUserInfo/BottomPanel/btnShare");
  game.tap(std::string(kWindows) + "MainWindow/Panel/btnList");
  const std::string list = std::string(kWindows) + "listWindow";
  const std::string row = list + "/Panel/List/share_listItem";
  ASSERT_TRUE(game.runUntil([&] { return game.shown(row + std::to_string(kFriends - 1)); })) << "the list stopped early";
  EXPECT_TRUE(inView(game, row + "0"));
  EXPECT_FALSE(inView(game, row + std::to_string(kFriends - 1)));
  wheelToTheEnd(game, list);
  EXPECT_TRUE(inView(game, row + std::to_string(kFriends - 1)));
}
