/*
 * Builds the wallet's history, explanation, video-tips and login windows, and the row template the
 * history list uses. Each window builder makes a windowkit window, adds the window's component to
 * its root, fills the component's parts and connects the buttons to its methods. Labels whose
 * words depend on data or language start empty and are left to the components. Each builder also
 * tells the window's FocusGroup which button closes it, and all but the history name a default
 * button too.
 */
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/FocusGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiFactory.h"
#include "ui/WindowKit.h"
#include "wallet/AuthorizationWindow.h"
#include "wallet/WalletExplainWindow.h"
#include "wallet/WalletHistoryWindow.h"
#include "wallet/WalletLayouts.h"
#include "wallet/WalletVideoTipsWindow.h"
#include "wallet/WalletWindows.h"

namespace {

// Distance between the centres of neighbouring rows. A row is 82 high, so 10 units stay free
// between two cards.
constexpr float kRowPitch = 92;

void buildHistoryRow(engine::GameObject& row) {
  auto& rect = row.addComponent<engine::RectTransform>();
  rect.sizeDelta = {580, 82};
  auto& card = row.addComponent<engine::Image>("panel_dark");
  card.type = engine::Image::Type::Sliced;
  // The card takes no pointer hits, so a drag that starts on a row is left to the list behind it.
  card.raycastTarget = false;
  auto& item = row.addComponent<WalletHistoryRow>();
  // The left column is 360 wide around x = -90, so it ends at 90. The amount is 180 wide around
  // 190 and begins at 100, which keeps long labels from running into it.
  item.parts.lbType = &windowkit::label(row, "lbType", "", 26, {-90, 14}, {360, 36}, engine::Color::white(),
                                     engine::TextAnchor::MiddleLeft);
  item.parts.lbDataTime = &windowkit::label(row, "lbDataTime", "", 20, {-90, -20}, {360, 28},
                                         engine::Color::rgb8(255, 236, 180), engine::TextAnchor::MiddleLeft);
  item.parts.lbCash = &windowkit::label(row, "lbCash", "", 32, {190, 0}, {180, 44}, engine::Color::rgb8(255, 214, 64),
                                     engine::TextAnchor::MiddleRight);
  item.parts.lbCash->bold = true;
  item.parts.lbNotCounted = &windowkit::label(row, "lbNotCounted", "", 18, {190, -30}, {180, 22},
                                           engine::Color::rgb8(160, 160, 160), engine::TextAnchor::MiddleRight);
  // Off by default, because only a refused credit shows it.
  item.parts.lbNotCounted->gameObject().setActive(false);
}

engine::Button& closeButton(engine::GameObject& panel, engine::Vec2 at) {
  engine::Button& close = windowkit::button(panel, "btnClose", "button_red", at, {76, 76}, "");
  windowkit::picture(close.gameObject(), "Icon", "icon_close", {0, 2}, {64, 64});
  return close;
}

}  // namespace

void registerWalletRowTemplate(engine::Engine& engine) {
  // The path must be the one given to the list as templatePath below, or the list would not find
  // its row.
  engine.registerTemplate(WalletHistoryWindow::ItemTemplate, buildHistoryRow);
}

engine::GameObject& buildWalletHistoryWindow(engine::GameObject& canvas, WalletWindows& windows) {
  windowkit::Window w = windowkit::window(canvas, "walletDataWindow", {660, 1060}, {0, -10}, "Wallet history");
  auto& history = w.root->addComponent<WalletHistoryWindow>();
  WalletHistoryWindow::Parts& p = history.parts;
  p.windows = &windows;
  scrolledList(*w.panel, p.rows, {0, 0}, {600, 820});
  p.rows.templatePath = WalletHistoryWindow::ItemTemplate;
  // The list is 820 high, so its top is at 410. A first row centred on 360 reaches up to 360 + 41
  // = 401, which leaves a margin of 9.
  p.rows.first = {0, 360};
  p.rows.pitch = kRowPitch;
  p.lbEmpty = &windowkit::label(*w.panel, "lbEmpty", "No entries yet", 30, {0, 100}, {500, 50}, windowkit::kSoftInk);
  p.lbVersion = &windowkit::label(*w.panel, "lbVersion", "", 20, {0, -480}, {400, 30}, windowkit::kSoftInk);
  engine::Button& close = closeButton(*w.panel, {270, 468});
  // The button belongs to the same window as the component captured by reference, so the two are
  // expected to live equally long. Removing the component alone would leave the listener dangling.
  close.onClick.addListener([&history] { history.Close(); });
  w.root->getComponent<engine::FocusGroup>()->closeButton = &close;
  return *w.root;
}

engine::GameObject& buildWalletExplainWindow(engine::GameObject& canvas, WalletWindows& windows) {
  windowkit::Window w = windowkit::window(canvas, "walletExplainWindow", {620, 700}, {0, 0}, "");
  auto& explain = w.root->addComponent<WalletExplainWindow>();
  explain.parts.windows = &windows;
  // The window is made with an empty title because this label carries it, and the component can
  // then change it.
  explain.parts.lbTitle = &windowkit::label(*w.panel, "lbTitle", "", 38, {0, 280}, {500, 56});
  explain.parts.lbTitle->bold = true;
  // The tips are centred on y = 150, 20 and -110. Each is 120 high, so 10 units separate them.
  for (int i = 0; i < 3; ++i)
    explain.parts.lbTips[i] = &windowkit::label(*w.panel, "lbTips" + std::to_string(i + 1), "", 26, {0, 150.f - i * 130.f},
                                             {540, 120}, windowkit::kInk, engine::TextAnchor::UpperLeft);
  // The third tip ends at -110 - 60 = -170, exactly where this line begins (-192 + 22). A taller
  // tip would overlap it.
  explain.parts.lbNext = &windowkit::label(*w.panel, "lbNext", "", 24, {0, -192}, {560, 44}, windowkit::kInk);
  explain.parts.lbNext->bold = true;
  engine::Button& ok = windowkit::button(*w.panel, "btnOk", "button_green", {0, -260}, {240, 84}, "OK", 34);
  ok.onClick.addListener([&explain] { explain.Close(); });
  auto* keys = w.root->getComponent<engine::FocusGroup>();
  // One button serves as both default and close, so confirming and cancelling both just leave the
  // window.
  keys->defaultButton = keys->closeButton = &ok;
  return *w.root;
}

engine::GameObject& buildWalletVideoTipsWindow(engine::GameObject& canvas, WalletWindows& windows) {
  windowkit::Window w = windowkit::window(canvas, "walletVideoTipsWindow", {600, 440}, {0, 0}, "Watch videos");
  auto& tips = w.root->addComponent<WalletVideoTipsWindow>();
  tips.parts.windows = &windows;
  windowkit::picture(*w.panel, "Icon", "icon_video", {0, 70}, {100, 100});
  tips.parts.lbTips = &windowkit::label(*w.panel, "lbTips", "", 26, {0, -40}, {540, 80});
  engine::Button& ok = windowkit::button(*w.panel, "btnOk", "button_green", {0, -150}, {240, 84}, "OK", 34);
  ok.onClick.addListener([&tips] { tips.Close(); });
  auto* keys = w.root->getComponent<engine::FocusGroup>();
  keys->defaultButton = keys->closeButton = &ok;
  // The component itself is stored, besides the root returned below, because the counts are
  // written through its setCounts.
  windows.videoTipsWindow = &tips;
  return *w.root;
}

engine::GameObject& buildWalletLoginWindow(engine::GameObject& canvas, WalletWindows& windows) {
  windowkit::Window w = windowkit::window(canvas, "authorizationWindow", {600, 480}, {0, 0}, "Log in");
  auto& login = w.root->addComponent<AuthorizationWindow>();
  login.parts.windows = &windows;
  windowkit::label(*w.panel, "lbTips", "Log in with your account to cash out", 28, {0, 40}, {520, 90});
  engine::Button& go = windowkit::button(*w.panel, "btnLogin", "button_green", {0, -120}, {300, 90}, "Log in", 36);
  go.onClick.addListener([&login] { login.onAuthorization(); });
  engine::Button& close = closeButton(*w.panel, {250, 190});
  close.onClick.addListener([&login] { login.Close(); });
  auto* keys = w.root->getComponent<engine::FocusGroup>();
  // Confirming starts the login while cancelling only closes the window, so the two roles need
  // separate buttons here.
  keys->defaultButton = &go;
  keys->closeButton = &close;
  return *w.root;
}
