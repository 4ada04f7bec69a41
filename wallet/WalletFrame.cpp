/*
 * Supplies the parts that wallet windows are put together from: the tier table, a common frame
 * with balance band and buttons, and a caption line. frame() only creates widgets and returns
 * pointers to them; wire() then ties the buttons to a window's methods, so it needs a frame that
 * is already filled.
 */
#include <spdlog/spdlog.h>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Resources.h"
#include "engine/ui/Button.h"
#include "engine/ui/FocusGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiFactory.h"
#include "ui/WindowKit.h"
#include "wallet/WalletLayouts.h"
#include "wallet/WalletWindowBase.h"
#include "wallet/WalletWindows.h"

namespace walletui {

// A missing or unreadable table is logged and replaced by a default-constructed one, so building
// the wallet goes on in either case. The two errors are worded differently to tell an absent
// resource from one that does not parse.
CashOutTiers tierTable(engine::Engine& engine) {
  const std::optional<std::string> text = engine.resources().loadText(CashOutTiers::kResource);
  if (!text) {
    spdlog::error("{}: the wallet's tier table is missing", CashOutTiers::kResource);
    return {};
  }
  auto read = readCashOutTiers(*text);
  if (auto* why = std::get_if<std::string>(&read)) {
    spdlog::error("{}: {}", CashOutTiers::kResource, *why);
    return {};
  }
  return std::get<CashOutTiers>(read);
}

namespace {

engine::Button& iconButton(engine::GameObject& panel, const char* name, const char* picture, const char* icon,
                           engine::Vec2 at) {
  engine::Button& b = windowkit::button(panel, name, picture, at, {76, 76}, "");
  windowkit::picture(b.gameObject(), "Icon", icon, {0, 2}, {64, 64});
  return b;
}

}  // namespace

Frame frame(engine::GameObject& canvas, const std::string& name, const FrameWords& words, engine::Vec2 size) {
  windowkit::Window w = windowkit::window(canvas, name, size, {0, -10}, words.title);
  engine::GameObject& panel = *w.panel;
  // Positions count from the panel's centre with y upwards. For a panel 1000 high top is 500,
  // which puts the band at y 350 and the cash-out button at -420.
  const float top = size.y / 2;
  Frame f;
  f.root = w.root;
  f.panel = &panel;

  // Leaves 40 on each side: a panel 640 wide gets a band of 560. The band's children are placed
  // from the band's own centre, so the banknote then sits at x -210.
  const float bandWidth = size.x - 80;
  engine::Image& band = engine::addImage(panel, "BalanceBand", "panel_dark", {0, top - 150}, {bandWidth, 96});
  band.type = engine::Image::Type::Sliced;
  windowkit::picture(band.gameObject(), "Note", "wallet_banknote", {-bandWidth / 2 + 70, 0}, {104, 62});
  f.balanceCaption = &windowkit::label(band.gameObject(), "Caption", words.balance, 28, {-bandWidth / 2 + 220, 0}, {160, 40},
                engine::Color::rgb8(255, 236, 180), engine::TextAnchor::MiddleLeft);
  f.lbCash = &windowkit::label(band.gameObject(), "lbCash", "$0.00", 48, {bandWidth / 2 - 150, 0}, {260, 64},
                            engine::Color::white(), engine::TextAnchor::MiddleRight);
  f.lbCash->bold = true;
  f.lbCash->outlineWidth = 2;

  f.history = &iconButton(panel, "btnHistory", "button_blue", "icon_history", {-size.x / 2 + 70, top - 62});
  f.explain = &iconButton(panel, "btnExplain", "button_blue", "icon_explain", {-size.x / 2 + 156, top - 62});
  f.close = &iconButton(panel, "btnClose", "button_red", "icon_close", {size.x / 2 - 60, top - 62});
  f.cashOut = &windowkit::button(panel, "btnTixian", "button_green", {0, -top + 80}, {320, 96}, words.cashOut, 38);
  // Relies on windowkit::button naming its label child "Text"; the result is used without a test,
  // so a rename there has to be followed here.
  f.cashOutText = f.cashOut->gameObject().transform().find("Text")->gameObject().getComponent<engine::Text>();
  // The focus group is expected on the root that windowkit::window returns.
  w.root->getComponent<engine::FocusGroup>()->defaultButton = f.cashOut;
  w.root->getComponent<engine::FocusGroup>()->closeButton = f.close;
  return f;
}

// The listeners hold the window by reference, so it must live as long as the buttons can be
// clicked; the frame itself is not captured and may go after the call. Call it once per frame: a
// second call would add the listeners again and run each action twice.
void wire(const Frame& f, WalletWindowBase& window, WalletWindows& windows) {
  window.windows = &windows;
  window.lbCash = f.lbCash;
  f.history->onClick.addListener([&window] { window.OpenWalletDataListWindow(); });
  f.explain->onClick.addListener([&window] { window.OpenWalletExplainWindow(); });
  f.close->onClick.addListener([&window] { window.Close(); });
  f.cashOut->onClick.addListener([&window] { window.btnCashOutEvent(); });
}

void caption(engine::GameObject& panel, const std::string& text, float y) {
  windowkit::label(panel, "Caption", text, 28, {0, y}, {560, 40}, windowkit::kSoftInk).bold = true;
}

}  // namespace walletui
