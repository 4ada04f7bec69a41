/*
 * Builds the e-mail wallet variant on the shared wallet frame. The frame supplies the panel,
 * balance and common buttons, and wire connects them to the component; this code adds the titles,
 * one row of tiers and two overlays, one for typing the address and one for success. The component
 * receives each label it has to fill and each overlay root it has to show or hide. Both overlays
 * start hidden.
 */
#include "engine/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/UiFactory.h"
#include "ui/WindowKit.h"
#include "wallet/WalletLayouts.h"
#include "wallet/WalletWindow_ie.h"

namespace {

// A small panel over the window, hidden until the window shows it.
struct Overlay {
  // The root is what gets shown and hidden; content goes into the box, whose centre is the origin
  // for its positions.
  engine::GameObject* root;
  engine::GameObject* box;
};
Overlay overlay(engine::GameObject& panel, const char* name, engine::Vec2 size) {
  engine::GameObject& root = engine::createUiObject(panel, name, {0, 0}, {660, 900});
  // The dim sheet covers the whole 660 by 900 window and is added before the box, so it is drawn
  // behind it.
  engine::addImage(root, "Dim", "", {0, 0}, {660, 900}, engine::Color::rgb8(8, 10, 30, 150));
  engine::Image& box = engine::addImage(root, "Panel", "panel", {0, 0}, size);
  box.type = engine::Image::Type::Sliced;
  root.setActive(false);
  return {&root, &box.gameObject()};
}

}  // namespace

// The e-mail variant: three basic tiers, paid to the address typed in its e-mail window.
engine::GameObject& buildWalletWindowIe(engine::GameObject& canvas, WalletWindows& windows) {
  // The title is left empty because this variant fills its own lbTitle. The caption and button
  // words passed here are only defaults.
  walletui::Frame f = walletui::frame(canvas, "WalletWindow_ie", {}, {660, 900});
  auto& ie = f.root->addComponent<WalletWindow_ie>();
  walletui::wire(f, ie, windows);
  WalletWindow_ie::Parts& p = ie.parts;
  engine::GameObject& panel = *f.panel;
  p.lbTitle = &windowkit::label(panel, "lbTitle", "", 38, {0, 388}, {400, 56});
  p.lbTitle->bold = true;
  p.lbTopTitle = &windowkit::label(panel, "lbTopTitle", "", 24, {0, 234}, {400, 30}, windowkit::kSoftInk);
  p.lbMiddleTitles[0] = &windowkit::label(panel, "lbMiddleTitle1", "", 28, {0, 194}, {560, 40}, windowkit::kSoftInk);
  p.lbMiddleTitles[1] = &windowkit::label(panel, "lbMiddleTitle2", "", 22, {0, -40}, {560, 60}, windowkit::kSoftInk);
  // The balance's caption and the cash-out button's words are this variant's own texts.
  p.lbBalanceCaption = f.balanceCaption;
  p.lbButtonTips = f.cashOutText;
  // The amounts are an empty list when the tier table is missing or wrong, yet the three cards
  // below are still made. The list can therefore be shorter than the row.
  ie.Basic_CashOutCash = walletui::tierTable(canvas.engine()).email;
  ie.Basic_CashOutButtons = walletui::tierRow(panel, 0, 3, 100);
  p.btnCashOut = &f.cashOut->gameObject();
  p.lbCashOutSuccen = &windowkit::label(panel, "lbTixianSuccen", "", 32, {0, -370}, {400, 60}, engine::Color::rgb8(60, 150, 70));
  // Hidden from the start, as nothing has been cashed out yet.
  p.lbCashOutSuccen->gameObject().setActive(false);

  // The e-mail window: three lines, the address field, confirm and close.
  const Overlay mailWindow = overlay(panel, "EmailTipsWindow", {600, 520});
  engine::GameObject& mail = *mailWindow.box;
  p.EmailTipsWindow = mailWindow.root;
  windowkit::picture(mail, "Icon", "icon_email", {0, 190}, {90, 90});
  // The first line is a heading in size 32 at y = 120, the second is smaller, in size 22 at y =
  // 76.
  for (int i = 0; i < 2; ++i)
    p.EmailTips[i] = &windowkit::label(mail, "EmailTips_" + std::to_string(i + 1), "", i == 0 ? 32 : 22,
                                    {0, 120.f - i * 44.f}, {540, 40});
  engine::InputField& input = engine::addInputField(mail, "emailInput", "panel_dark", {0, -40}, {520, 70}, "name@example.com", 28);
  input.contentType = engine::InputField::ContentType::EmailAddress;
  // The field's background is the dark panel, so the typed text has to be light to be readable.
  if (input.textComponent) input.textComponent->color = engine::Color::white();
  p.emailInput = &input;
  // The button gets no words of its own, because a separate label on it must be reachable by the
  // component.
  engine::Button& confirm = windowkit::button(mail, "btnConfirm", "button_green", {0, -170}, {260, 84}, "", 34);
  // The third line of the e-mail window is the confirm button's words.
  p.EmailTips[2] = &windowkit::label(confirm.gameObject(), "EmailTips_3", "", 34, {0, 4}, {240, 80}, engine::Color::white());
  confirm.onClick.addListener([&ie] { ie.ConfirmEmail(); });
  engine::Button& closeMail = windowkit::button(mail, "btnClose", "button_red", {250, 210}, {64, 64}, "");
  windowkit::picture(closeMail.gameObject(), "Icon", "icon_close", {0, 2}, {52, 52});
  closeMail.onClick.addListener([&ie] { ie.CloseEmailTipsWindow(); });

  // The success window.
  const Overlay doneWindow = overlay(panel, "EmailSuccenWindow", {560, 420});
  engine::GameObject& done = *doneWindow.box;
  p.EmailSuccenWindow = doneWindow.root;
  windowkit::picture(done, "Icon", "wk_done", {0, 120}, {100, 100});
  p.SuccenWindow_title = &windowkit::label(done, "SuccenWindow_title", "", 32, {0, 40}, {500, 44});
  p.SuccenWindow_Tips = &windowkit::label(done, "SuccenWindow_Tips", "", 22, {0, -20}, {500, 60});
  engine::Button& ok = windowkit::button(done, "btnOk", "button_green", {0, -130}, {240, 84}, "", 32);
  // The words are a separate label for the same reason as on the confirm button.
  p.SuccenWindow_btnTips = &windowkit::label(ok.gameObject(), "SuccenWindow_btnTips", "", 30, {0, 4}, {220, 70},
                                          engine::Color::white());
  ok.onClick.addListener([&ie] { ie.CloseSuccenWindow(); });
  return *f.root;
}
