// The jobs and tasks windows and their row templates.
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/FocusGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiFactory.h"
#include "ui/WorkLayoutKit.h"
#include "work/CanvasWorkingMgr.h"
#include "work/WorkLayouts.h"
#include "work/WorkListWindow.h"
#include "work/wk_WorkItem.h"
#include "work/wk_missonItem.h"

using engine::Vec2;

namespace {

constexpr Vec2 kRowSize{600, 118};
constexpr float kRowPitch = 128;

// A row's backing card, the root of a row template.
engine::GameObject& rowCard(engine::GameObject& root) {
  auto& rect = root.addComponent<engine::RectTransform>();
  rect.sizeDelta = kRowSize;
  auto& card = root.addComponent<engine::Image>("panel_dark");
  card.type = engine::Image::Type::Sliced;
  card.raycastTarget = false;
  return root;
}

// What both rows show: a title line, the reward under it, and at the right a running button
// with a label of its own and the collect button in its place.
struct RowFace {
  engine::Text* title;
  engine::Text* reward;
  engine::Button* doing;
  engine::Text* doingLabel;
  engine::Button* get;
};

RowFace rowFace(engine::GameObject& root, const char* titleName, const char* doingLabelName, float left, float width,
                int titleSize) {
  rowCard(root);
  RowFace f{};
  f.title = &workui::label(root, titleName, "", titleSize, {left + width / 2, 24}, {width, 40}, engine::Color::white(),
                           engine::TextAnchor::MiddleLeft);
  f.title->outlineWidth = 2;
  workui::picture(root, "Coin", "coin", {left + 18, -26}, {36, 36});
  f.reward = &workui::label(root, "lbWalletNum", "", 28, {left + 124, -26}, {160, 36}, engine::Color::rgb8(255, 214, 90),
                            engine::TextAnchor::MiddleLeft);
  f.doing = &workui::button(root, "btnDoing", "button_blue", {196, 0}, {180, 84}, "", 30);
  f.doingLabel = &workui::label(f.doing->gameObject(), doingLabelName, "", 30, {0, 4}, {170, 60}, engine::Color::white());
  f.doingLabel->outlineWidth = 2;
  f.get = &workui::button(root, "btnGet", "button_orange", {196, 0}, {180, 84}, "Collect", 30);
  return f;
}

void buildWorkItem(engine::GameObject& root) {
  const RowFace face = rowFace(root, "lbTips", "lbTimeNum", -184, 240, 30);
  auto& item = root.addComponent<wk_WorkItem>();
  wk_WorkItem::Parts& p = item.parts;
  p.icon = &workui::picture(root, "icon", "WorkSys/pic/item1", {-238, 0}, {96, 96});
  p.lbTips = face.title;
  p.lbWalletNum = face.reward;
  p.lbTimeNum = face.doingLabel;
  engine::Button& play = workui::button(root, "btnPlay", "button_green", {196, 0}, {180, 84}, "Start", 30);
  p.btnPlay = &play.gameObject();
  p.btnDoing = &face.doing->gameObject();
  p.btnGet = &face.get->gameObject();
  play.onClick.addListener([&item] { item.PlayWork(); });
  face.doing->onClick.addListener([&item] { item.Doing(); });
  face.get->onClick.addListener([&item] { item.Get(); });
}

void buildMissonItem(engine::GameObject& root) {
  const RowFace face = rowFace(root, "LbTips", "lbDoingText", -280, 390, 26);
  auto& item = root.addComponent<wk_missonItem>();
  wk_missonItem::Parts& p = item.parts;
  p.LbTips = face.title;
  p.lbWalletNum = face.reward;
  p.lbDoingText = face.doingLabel;
  p.btnDoing = &face.doing->gameObject();
  p.btnGet = &face.get->gameObject();
  p.btnPass = &workui::picture(root, "btnPass", "wk_done", {196, 0}, {84, 84}).gameObject();
  face.doing->onClick.addListener([&item] { item.Doing(); });
  face.get->onClick.addListener([&item] { item.Get(); });
}

// A list window: the panel, its rows' place and the back button.
template <class Window>
engine::GameObject& listWindow(engine::GameObject& canvas, CanvasWorkingMgr& mgr, const char* name, const char* title) {
  workui::Window w = workui::window(canvas, name, {660, 1000}, {0, -20}, title);
  auto& window = w.root->addComponent<Window>();
  window.parts.mgr = &mgr;
  engine::GameObject& list = engine::createUiObject(*w.panel, "List", {0, 0}, {600, 800});
  WorkRows& rows = window.parts.rows;
  rows.templatePath = Window::ItemTemplate;
  rows.list = &list;
  rows.first = {0, 340};
  rows.pitch = kRowPitch;
  engine::Button& back = workui::button(*w.panel, "btnBack", "button_red", {0, -420}, {240, 84}, "Back", 32);
  back.onClick.addListener([&window] { window.gotoMainWindow(); });
  return *w.root;
}

}  // namespace

void registerWorkRowTemplates(engine::Engine& engine) {
  engine.registerTemplate(wk_WorkingWindow::ItemTemplate, buildWorkItem);
  engine.registerTemplate(wk_missonWindow::ItemTemplate, buildMissonItem);
}

engine::GameObject& buildWorkJobsWindow(engine::GameObject& canvas, CanvasWorkingMgr& mgr) {
  return listWindow<wk_WorkingWindow>(canvas, mgr, "WorkingWindow", "Jobs");
}

engine::GameObject& buildWorkTasksWindow(engine::GameObject& canvas, CanvasWorkingMgr& mgr) {
  return listWindow<wk_missonWindow>(canvas, mgr, "missonWindow", "Daily tasks");
}
