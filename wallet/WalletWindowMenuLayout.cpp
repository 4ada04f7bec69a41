#include "engine/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiFactory.h"
#include "ui/WindowKit.h"
#include "wallet/CashOutTierButton.h"
#include "wallet/QuickCashOutTip.h"
#include "wallet/WalletLayouts.h"
#include "wallet/WalletWindowMenu.h"

// The first variant: a daily tier, two newcomer tiers, three wallet-level tiers and two last
// tiers, with the same amounts while the work system is on.
engine::GameObject& buildWalletWindowMenu(engine::GameObject& canvas, WalletWindows& windows) {
  walletui::Frame f = walletui::frame(canvas, "WalletWindowMenu", {"我的钱包", "余额", "提现"}, {660, 1120});
  auto& menu = f.root->addComponent<WalletWindowMenu>();
  walletui::wire(f, menu, windows);
  // The wallet-level tiers are the work table's cash-out levels ($3 at level 8, $10 at 13, $20
  // at 19).
  menu.CashOutCash = walletui::tierTable(canvas.engine()).first;
  menu.SP_CashOutCash = menu.CashOutCash;
  engine::GameObject& panel = *f.panel;
  walletui::caption(panel, "每日与新手提现", 320);
  auto first = walletui::tierRow(panel, 0, 3, 230);
  walletui::caption(panel, "钱包等级提现", 130);
  auto work = walletui::tierRow(panel, 3, 3, 40, {8, 13, 19});
  walletui::caption(panel, "大额提现", -60);
  auto last = walletui::tierRow(panel, 6, 2, -150);
  for (auto* list : {&first, &work, &last}) menu.CashOutButtons.insert(menu.CashOutButtons.end(), list->begin(), list->end());

  // The newcomer tiers' progress tips (hidden whenever the window opens).
  for (int tier = 1; tier <= 2; ++tier) {
    engine::Image& box = engine::addImage(*menu.CashOutButtons[tier]->parts.isChooseBG, "QuickItem", "panel_dark", {0, -54}, {176, 30});
    box.type = engine::Image::Type::Sliced;
    auto& tip = box.gameObject().addComponent<QuickCashOutTip>();
    tip.id = tier;
    tip.parts.lbTips = &windowkit::label(box.gameObject(), "lbTips", "", 16, {0, 0}, {172, 28}, engine::Color::white());
    menu.CashOutButtons[tier]->parts.quickItem = &box.gameObject();
  }

  // The daily tier's next-day tip.
  engine::Image& next = engine::addImage(panel, "QuickWalletTipsItem_NextDay", "panel_dark", {0, -300}, {560, 100});
  next.type = engine::Image::Type::Sliced;
  auto& nextDay = next.gameObject().addComponent<QuickCashOutTipNextDay>();
  nextDay.parts.mission1 = &windowkit::label(next.gameObject(), "misson1", "明天再来就能提现了哦", 22, {-90, 22}, {340, 36},
                                         engine::Color::white()).gameObject();
  nextDay.parts.mission2 = &windowkit::label(next.gameObject(), "misson2", "通知已打开", 22, {-90, -22}, {340, 36},
                                         engine::Color::rgb8(160, 240, 160)).gameObject();
  engine::Button& notice = windowkit::button(next.gameObject(), "btnNotice", "button_orange", {190, 0}, {160, 70}, "打开通知", 24);
  notice.onClick.addListener([&nextDay] { nextDay.gotoOpenNotice(); });
  return *f.root;
}
