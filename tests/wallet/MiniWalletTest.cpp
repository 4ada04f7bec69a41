#include <gtest/gtest.h>

#include <fmt/format.h>

#include <string>

#include "engine/GameObject.h"
#include "engine/ui/Image.h"
#include "tests/support/RewardLaunch.h"
#include "wallet/WalletWindowBase.h"
#include "wallet/WalletWindows.h"

namespace {

// The mini wallet, the top bar's button and the rules name one next cash-out: the first tier,
// $0.30, first short of balance, then waiting on two days of check-in (the wallet's refusal).
TEST(MiniWallet, ShowsTheBalanceAndTheNextCashOutAsTheTopBarAndRulesNameItAndOpensTheWallet) {
  struct Case {
    float cash;
    const char* progress;
    float fill;
    const char* button;
  };
  const Case cases[] = {{0.12f, "$0.12 / $0.30", 0.4f, "cash out $0.30"},
                        {10.65f, "Check in 2 days", 1.f, "$0.30: Check in 2 days"}};
  RewardLaunch s;
  ASSERT_TRUE(s.scene.untilReady());
  for (const Case& c : cases) {
    SCOPED_TRACE(c.cash);
    s.data().addCash(c.cash - s.data().getCash());
    ASSERT_TRUE(s.tap("UIUserInfo/BottomPanel/btnMiniWallet"));
    ASSERT_TRUE(s.shown("Canvas/miniWalletWindow"));
    const std::string panel = "Canvas/miniWalletWindow/Panel/";
    EXPECT_EQ(s.text(panel + "lbCash"), fmt::format("${:.2f}", c.cash));
    EXPECT_EQ(s.text(panel + "tierBox/lbTier"), "Next cash-out: $0.30");
    EXPECT_EQ(s.text("CanvasSceneWorking/btSceneWorking/Text"), c.button);
    EXPECT_EQ(s.text(panel + "tierBox/lbProgress"), c.progress);
    EXPECT_NEAR(s.eng().find(panel + "tierBox/barTierTrack/barTier")->getComponent<engine::Image>()->fillAmount(), c.fill,
                1e-4);
    ASSERT_TRUE(s.tap(panel + "Close"));
    EXPECT_FALSE(s.shown("Canvas/miniWalletWindow"));
  }
  // A credit while it is open shows at once; its button leads into the full wallet.
  ASSERT_TRUE(s.tap("UIUserInfo/BottomPanel/btnMiniWallet"));
  s.data().addCash(1.f);
  s.frames(1);
  EXPECT_EQ(s.text("Canvas/miniWalletWindow/Panel/lbCash"), "$11.65");
  ASSERT_TRUE(s.tap("Canvas/miniWalletWindow/Panel/btnWallet"));
  EXPECT_FALSE(s.shown("Canvas/miniWalletWindow"));
  EXPECT_TRUE(s.shown("CanvasWallet/WalletWindows"));
  // The rules end with the same tier and condition.
  WalletWindows* windows = WalletWindows::of(s.eng()).current;
  ASSERT_TRUE(windows);
  windows->walletWindow()->OpenWalletExplainWindow();
  s.frames(2);
  EXPECT_EQ(s.text("CanvasWallet/WalletWindows/walletExplainWindow/Panel/lbNext"), "Next cash-out: $0.30 · Check in 2 days");
}

}  // namespace
