#include "engine/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/FocusGroup.h"
#include "engine/ui/Image.h"
#include "ui/WorkLayoutKit.h"
#include "work/CanvasWorkingMgr.h"
#include "work/WorkLayouts.h"
#include "work/wk_GetMoneyWindow.h"

engine::GameObject& buildWorkCollectWindow(engine::GameObject& canvas, CanvasWorkingMgr& mgr) {
  workui::Window w = workui::window(canvas, "getMoneyWindow", {580, 640}, {0, 0}, "Wallet points");
  engine::GameObject& panel = *w.panel;
  auto& collect = w.root->addComponent<wk_GetMoneyWindow>();
  wk_GetMoneyWindow::Parts& p = collect.parts;
  p.mgr = &mgr;

  workui::picture(panel, "Glow", "glow", {0, 120}, {260, 260});
  workui::picture(panel, "Coin", "coin", {-70, 120}, {120, 120});
  engine::Text& basic = workui::label(panel, "lbBasic", "+0", 60, {96, 120}, {200, 80}, workui::kPoints,
                                      engine::TextAnchor::MiddleLeft);
  basic.bold = true;
  basic.outlineWidth = 2;
  basic.outlineColor = engine::Color::rgb8(120, 50, 0, 200);
  p.lbBasic = &basic;
  workui::label(panel, "DoubleCaption", "Watch a video to get", 28, {0, 6}, {460, 40}, workui::kSoftInk);

  engine::Button& twice = workui::button(panel, "btnDouble", "button_orange", {0, -90}, {340, 110}, "", 30, "icon_video");
  p.lbDouble = &workui::label(twice.gameObject(), "lbDouble", "0", 44, {40, 4}, {220, 80}, engine::Color::white());
  p.lbDouble->outlineWidth = 2;
  twice.onClick.addListener([&collect] { collect.GetDouble(); });

  engine::Button& close = workui::button(panel, "btnClose", "button_grey", {0, -220}, {240, 72}, "No, thanks", 26);
  close.onClick.addListener([&collect] { collect.GetBasic(); });
  p.btnClose = &close.gameObject();

  w.root->getComponent<engine::FocusGroup>()->defaultButton = &twice;
  return *w.root;
}
