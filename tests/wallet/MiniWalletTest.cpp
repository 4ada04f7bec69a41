#include <gtest/gtest.h>

#include <fmt/format.h>

#include <string>

#include "engine/GameObject.h"
#include "engine/ui/Image.h"
#include "tests/support/RewardLaunch.h"

namespace {

TEST(MiniWallet, ShowsTheBalanceAndHowFarTheNearestTierIsAndOpensTheWallet) {
  struct Case {
    float cash;
    const char* tier;
    const char* progress;
    float fill;
  };
  const Case cases[] = {{0.12f, "$0.30", "$0.12 / $0.30", 0.4f}, {0.6f, "$1.00", "$0.60 / $1.00", 0.6f}};
  RewardLaunch s;
  ASSERT_TRUE(s.scene.untilReady());
  for (const Case& c : cases) {
    SCOPED_TRACE(c.cash);
    s.data().addCash(c.cash - s.data().getCash());
    ASSERT_TRUE(s.tap("UIUserInfo/BottomPanel/btnMiniWallet"));
    ASSERT_TRUE(s.shown("Canvas/miniWalletWindow"));
    const std::string panel = "Canvas/miniWalletWindow/Panel/";
    EXPECT_EQ(s.text(panel + "lbCash"), fmt::format("${:.2f}", c.cash));
    EXPECT_EQ(s.text(panel + "tierBox/lbTier"), std::string("Cash-out condition: ") + c.tier);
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
  EXPECT_EQ(s.text("Canvas/miniWalletWindow/Panel/lbCash"), "$1.60");
  ASSERT_TRUE(s.tap("Canvas/miniWalletWindow/Panel/btnWallet"));
  EXPECT_FALSE(s.shown("Canvas/miniWalletWindow"));
  EXPECT_TRUE(s.shown("CanvasWallet/WalletWindows"));
}

}  // namespace
