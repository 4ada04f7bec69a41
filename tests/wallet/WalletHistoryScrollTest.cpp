/*
 * Fills the wallet history before the scene is built, opens its window from the wallet and drives
 * the list with raw pointer and wheel events. After each step the visible rows are added to one
 * set, so the proof is the set reaching the full count, not any single screen.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "economy/WalletHistory.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollView.h"
#include "tests/support/TempDir.h"
#include "tests/wallet/WalletLaunch.h"

// Every entry of the wallet history can be checked: the list opens on the newest and scrolls,
// by the finger and by the wheel, to the oldest.
TEST(WalletHistoryScroll, ThirteenEntriesAreAllShownByScrollingFromTheNewestToTheOldest) {
  constexpr int kEntries = 13;
  TempDir dir;
  WalletLaunch::Options options;
  options.beforeScene = [](engine::Engine& e) {
    // The row index follows the order of adding: entry 0 is 0.01 at 11:10, entry 12 is 0.13 at
    // 11:22, so the newest is kEntries - 1.
    for (int i = 0; i < kEntries; ++i)
      WalletHistory::of(e).addWalletData({0.01f * float(i + 1), "Bubble red envelope", "2025-03-01 11:" + std::to_string(10 + i) + ":00"});
  };
  WalletLaunch w(dir.path(), options);
  w.openWallet();
  w.tap("WalletWindowMenu2/Panel/btnHistory");
  ASSERT_TRUE(w.shown("walletDataWindow"));
  const std::string row = "walletDataWindow/Panel/List/WalletDataItem";
  std::set<int> seen;
  auto look = [&] {
    for (int i = 0; i < kEntries; ++i) {
      const engine::GameObject* o = w.object(row + std::to_string(i));
      // A row without a group has only to be active to count as shown.
      const auto* g = o ? o->getComponent<engine::CanvasGroup>() : nullptr;
      if (o && o->activeInHierarchy() && (!g || g->alpha > 0)) seen.insert(i);
    }
  };
  look();
  EXPECT_TRUE(seen.count(kEntries - 1)) << "it opens on the newest";
  EXPECT_FALSE(seen.count(0));

  // The finger drags the rows down, towards the oldest, and the wheel does the rest.
  const engine::GameObject* view = w.object("walletDataWindow/Panel/ListView");
  ASSERT_TRUE(view);
  const auto corners = view->getComponent<engine::RectTransform>()->worldCorners();
  const engine::Vec2 centre = w.eng().camera().worldToScreen((corners[0] + corners[2]) * 0.5f);
  using T = engine::PointerEvent::Type;
  w.eng().input().push({T::Press, centre});
  w.run(1);
  // Steps of 30, 150 in all, with a look after each, since one jump could pass over rows unseen.
  for (int k = 1; k <= 5; ++k) {
    w.eng().input().push({T::Move, centre + engine::Vec2{0, 30.f * k}});
    w.run(1);
    look();
  }
  w.eng().input().push({T::Release, centre + engine::Vec2{0, 150}});
  w.run(30);
  look();
  const auto* scroll = view->getComponent<engine::ScrollView>();
  // Offset 0 is the oldest end. The limit of 30 turns ends the loop on a list that stops moving,
  // and the check below then fails.
  for (int i = 0; i < 30 && scroll->offset() > 0; ++i) {
    w.eng().input().push(engine::WheelEvent{1, centre});
    w.run(2);
    look();
  }
  EXPECT_FLOAT_EQ(scroll->offset(), 0);
  EXPECT_EQ(seen.size(), std::size_t(kEntries)) << "an entry was never shown";
  EXPECT_TRUE(w.shown("walletDataWindow")) << "the drag tapped nothing";
}
