/*
 * Builds the cash-out tier cards and lays them out in centred rows. Each card is a button with a
 * CashOutTierButton component, whose parts are the pieces that change later: the chosen rim, the
 * amount, the "Hot" tag and, for wallet-level tiers, the level tip. Amounts stay empty here, since
 * a window gives each card its index and amount through init when it wakes.
 */
#include "engine/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiFactory.h"
#include "ui/WindowKit.h"
#include "wallet/CashOutTierButton.h"
#include "wallet/WalletLayouts.h"
#include "work/WalletLevelTip.h"

namespace walletui {

namespace {
constexpr engine::Vec2 kCard{180, 132};
// Cards are 180 wide, so 16 units stay free between columns.
constexpr float kColumn = 196;
}  // namespace

CashOutTierButton& tierButton(engine::GameObject& parent, int index, engine::Vec2 at, int requiredLevel) {
  engine::Button& b = engine::addButton(parent, "TixianButton" + std::to_string(index), "wallet_card", at, kCard);
  b.gameObject().getComponent<engine::Image>()->type = engine::Image::Type::Sliced;
  auto& tier = b.gameObject().addComponent<CashOutTierButton>();
  CashOutTierButton::Parts& p = tier.parts;

  // The rim is 8 larger than the card each way, so 4 units of it show on every side.
  engine::Image& rim = windowkit::picture(b.gameObject(), "isChoose", "wallet_card_chosen", {0, 0}, kCard + engine::Vec2{8, 8});
  rim.type = engine::Image::Type::Sliced;
  rim.preserveAspect = false;
  p.isChooseBG = &rim.gameObject();
  p.isChooseBG->setActive(false);

  engine::GameObject& box = engine::createUiObject(b.gameObject(), "textBox", {0, -14}, {170, 70});
  p.cashBox = &box;
  engine::Text& cash = windowkit::label(box, "lbCash", "", 40, {0, 0}, {170, 64}, engine::Color::rgb8(200, 70, 30));
  cash.bold = true;
  p.lbCash = &cash;
  windowkit::picture(b.gameObject(), "Note", "wallet_banknote", {0, 47}, {54, 32});

  engine::GameObject& tips = engine::createUiObject(b.gameObject(), "ButtonTips", {0, 80}, {170, 30});
  windowkit::label(tips, "Text", "Hot", 20, {0, 0}, {170, 30}, engine::Color::rgb8(230, 60, 40));
  p.buttonTips = &tips;
  tips.setActive(false);

  // Without a required level the card gets no level tip and levelItem is not set here, so users of
  // the card test it for null.
  if (requiredLevel > 0) {
    // The work screens' level tip: it tells the level the tier needs, selected or not.
    auto& item = b.gameObject().addComponent<WalletLevelTip>();
    item.level = requiredLevel;
    // Two lines: the tip names the level needed and the current one.
    engine::Image& tipBox = engine::addImage(b.gameObject(), "TipsBoxs", "panel_dark", {0, -62}, {176, 40});
    tipBox.type = engine::Image::Type::Sliced;
    item.parts.TipsBoxs = &tipBox.gameObject();
    item.parts.lbLevel = &windowkit::label(tipBox.gameObject(), "lbLevel", "", 14, {0, 0}, {172, 38}, engine::Color::white());
    item.parts.TipsBoxs->setActive(false);
    p.levelItem = &item;
  }
  b.onClick.addListener([&tier] { tier.onClick(); });
  return tier;
}

std::vector<CashOutTierButton*> tierRow(engine::GameObject& parent, int firstIndex, int count, float y,
                                                const std::vector<int>& requiredLevels) {
  std::vector<CashOutTierButton*> out;
  for (int i = 0; i < count; ++i) {
    const int col = i % 3, row = i / 3;
    const int inRow = std::min(3, count - row * 3);
    // Centres each row on its own number of cards. With count 5 the first row stands at x = -196,
    // 0 and 196, and the second, holding two, at -98 and 98, 150 lower.
    const float x = (col - (inRow - 1) / 2.f) * kColumn;
    // A list shorter than the row is allowed; the cards past its end need no level.
    const int level = i < int(requiredLevels.size()) ? requiredLevels[i] : 0;
    out.push_back(&tierButton(parent, firstIndex + i, {x, y - row * (kCard.y + 18)}, level));
  }
  return out;
}

}  // namespace walletui
