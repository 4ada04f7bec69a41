/*
 * Builds the window in which finished work is collected and connects it to WorkCollectWindow. The
 * coin stands beside the basic amount, the orange button leads to GetDouble and the grey one to
 * GetBasic. Both amounts start as placeholders, and their labels are handed over in parts so that
 * the component can fill them.
 */
#include "engine/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/FocusGroup.h"
#include "engine/ui/Image.h"
#include "ui/WindowKit.h"
#include "work/WorkCanvasManager.h"
#include "work/WorkCollectWindow.h"
#include "work/WorkLayouts.h"

engine::GameObject& buildWorkCollectWindow(engine::GameObject& canvas, WorkCanvasManager& mgr) {
  windowkit::Window w = windowkit::window(canvas, "getMoneyWindow", {580, 640}, {0, 0}, "Wallet points");
  engine::GameObject& panel = *w.panel;
  auto& collect = w.root->addComponent<WorkCollectWindow>();
  WorkCollectWindow::Parts& p = collect.parts;
  // Just a pointer is kept, so the manager has to outlive the window.
  p.mgr = &mgr;

  windowkit::picture(panel, "Glow", "glow", {0, 120}, {260, 260});
  windowkit::picture(panel, "Coin", "coin", {-70, 120}, {120, 120});
  engine::Text& basic = windowkit::label(panel, "lbBasic", "+0", 60, {96, 120}, {200, 80}, windowkit::kPoints,
                                      engine::TextAnchor::MiddleLeft);
  basic.bold = true;
  basic.outlineWidth = 2;
  basic.outlineColor = engine::Color::rgb8(120, 50, 0, 200);
  p.lbBasic = &basic;
  windowkit::label(panel, "DoubleCaption", "Watch a video to get", 28, {0, 6}, {460, 40}, windowkit::kSoftInk);

  engine::Button& twice = windowkit::button(panel, "btnDouble", "button_orange", {0, -90}, {340, 110}, "", 30, "icon_video");
  // The button's own caption is empty; this separate label carries the amount.
  p.lbDouble = &windowkit::label(twice.gameObject(), "lbDouble", "0", 44, {40, 4}, {220, 80}, engine::Color::white());
  p.lbDouble->outlineWidth = 2;
  twice.onClick.addListener([&collect] { collect.GetDouble(); });

  engine::Button& close = windowkit::button(panel, "btnClose", "button_grey", {0, -220}, {240, 72}, "No, thanks", 26);
  // Declining the video goes to GetBasic, not to a plain close.
  close.onClick.addListener([&collect] { collect.GetBasic(); });
  p.btnClose = &close.gameObject();

  // This relies on windowkit::window having put a FocusGroup on the root.
  w.root->getComponent<engine::FocusGroup>()->defaultButton = &twice;
  return *w.root;
}
