/*
 * Builds the second variant's window and returns its root. The amounts go into the component's
 * three lists first, then each row of buttons goes into the matching button list, numbered from 0,
 * 3 and 6. Those starts agree with the component's own S and S+B arithmetic as long as the
 * check-in and basic lists hold three amounts each.
 */
#include "engine/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiFactory.h"
#include "ui/WindowKit.h"
#include "wallet/WalletCheckInDay.h"
#include "wallet/WalletLayouts.h"
#include "wallet/WalletWindowMenu2.h"

// The second variant: three check-in tiers with their check-in cards, three basic tiers and
// three wallet-level tiers.
engine::GameObject& buildWalletWindowMenu2(engine::GameObject& canvas, WalletWindows& windows) {
  walletui::Frame f = walletui::frame(canvas, "WalletWindowMenu2", {"My Wallet"}, {660, 1120});
  auto& menu = f.root->addComponent<WalletWindowMenu2>();
  walletui::wire(f, menu, windows);
  const CashOutTiers tiers = walletui::tierTable(canvas.engine());
  menu.Signin_CashOutCash = tiers.signin;
  menu.Basic_CashOutCash = tiers.basic;
  menu.Work_CashOutCash = tiers.work;
  engine::GameObject& panel = *f.panel;
  walletui::caption(panel, "Check-in cash out", 338);
  menu.Signin_CashOutButtons = walletui::tierRow(panel, 0, 3, 256);
  // The check-in cards under the check-in tiers.
  for (int card = 1; card <= 3; ++card) {
    // Cards 1, 2 and 3 land at x = -196, 0 and 196, centred on the panel.
    const float x = (card - 2) * 196.f;
    engine::Image& box = engine::addImage(panel, "wallet_signinItem" + std::to_string(card), "panel_dark", {x, 160}, {186, 52});
    box.type = engine::Image::Type::Sliced;
    auto& item = box.gameObject().addComponent<WalletCheckInDay>();
    item.id = card;
    item.parts.lbDay = &windowkit::label(box.gameObject(), "lbDay", "", 16, {-30, 0}, {124, 48}, engine::Color::white());
    engine::Button& sign = windowkit::button(box.gameObject(), "BtnSignin", "button_orange", {60, 0}, {60, 42}, "Sign", 16);
    item.parts.BtnSignin = &sign.gameObject();
    // The listener holds a reference to the card's component, so that component has to live as
    // long as the button does.
    sign.onClick.addListener([&item] { item.Signin(); });
  }
  walletui::caption(panel, "Novice cash out", 106);
  menu.Basic_CashOutButtons = walletui::tierRow(panel, 3, 3, 24);
  walletui::caption(panel, "Wallet level cash out", -76);
  // The last argument gives the wallet levels of the three tiers: 1, 2 and 3.
  menu.Work_CashOutButtons = walletui::tierRow(panel, 6, 3, -158, {1, 2, 3});
  return *f.root;
}
