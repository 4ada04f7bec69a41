// The jobs and tasks windows and their row templates.
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/FocusGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiFactory.h"
#include "ui/WindowKit.h"
#include "work/JobRow.h"
#include "work/TaskRow.h"
#include "work/WorkCanvasManager.h"
#include "work/WorkLayouts.h"
#include "work/WorkListWindow.h"

using engine::Vec2;

namespace {

constexpr Vec2 kRowSize{600, 118};
// Against a row height of 118 this leaves gaps of 10. Stepping down from the first centre at 340,
// the sixth row sits at -300 and ends at -359, clear of the Back button, whose top is at -378; a
// seventh would cover the button.
constexpr float kRowPitch = 128;

// A row's backing card, the root of a row template.
engine::GameObject& rowCard(engine::GameObject& root) {
  // The root comes in as a bare object, so it gets its RectTransform here, before children are
  // placed on it.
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
  // Pointers into the row's own objects, valid as long as its root lives.
  engine::Text* title;
  engine::Text* reward;
  engine::Button* doing;
  engine::Text* doingLabel;
  engine::Button* get;
};

// Labels are placed by their centre, hence left + width / 2: a job's -184 and 240 give -64,
// spanning -184 to 56. That clears the 96 wide icon at -238, which ends at -190. Coin and reward
// hang on the same left edge.
RowFace rowFace(engine::GameObject& root, const char* titleName, const char* doingLabelName, float left, float width,
                int titleSize) {
  rowCard(root);
  RowFace f{};
  f.title = &windowkit::label(root, titleName, "", titleSize, {left + width / 2, 24}, {width, 40}, engine::Color::white(),
                           engine::TextAnchor::MiddleLeft);
  f.title->outlineWidth = 2;
  windowkit::picture(root, "Coin", "coin", {left + 18, -26}, {36, 36});
  f.reward = &windowkit::label(root, "lbWalletNum", "", 28, {left + 124, -26}, {160, 36}, engine::Color::rgb8(255, 214, 90),
                            engine::TextAnchor::MiddleLeft);
  // The running and collect buttons share one place and size, so a row must keep just one of them
  // active. The label is a child of the running button and disappears with it.
  f.doing = &windowkit::button(root, "btnDoing", "button_blue", {196, 0}, {180, 84}, "", 30);
  f.doingLabel = &windowkit::label(f.doing->gameObject(), doingLabelName, "", 30, {0, 4}, {170, 60}, engine::Color::white());
  f.doingLabel->outlineWidth = 2;
  f.get = &windowkit::button(root, "btnGet", "button_orange", {196, 0}, {180, 84}, "Collect", 30);
  return f;
}

// Adds btnPlay at that same place, giving one button for each state of JobRow. The listeners refer
// to the component on the root that also carries the buttons. mgr is still null after this; the
// window sets it.
void buildWorkItem(engine::GameObject& root) {
  const RowFace face = rowFace(root, "lbTips", "lbTimeNum", -184, 240, 30);
  auto& item = root.addComponent<JobRow>();
  JobRow::Parts& p = item.parts;
  p.icon = &windowkit::picture(root, "icon", "WorkSys/pic/item1", {-238, 0}, {96, 96});
  p.lbTips = face.title;
  p.lbWalletNum = face.reward;
  p.lbTimeNum = face.doingLabel;
  engine::Button& play = windowkit::button(root, "btnPlay", "button_green", {196, 0}, {180, 84}, "Start", 30);
  p.btnPlay = &play.gameObject();
  p.btnDoing = &face.doing->gameObject();
  p.btnGet = &face.get->gameObject();
  play.onClick.addListener([&item] { item.PlayWork(); });
  face.doing->onClick.addListener([&item] { item.Doing(); });
  face.get->onClick.addListener([&item] { item.Get(); });
}

// A task row has no icon, so its text starts further left and gets more width. btnPass is a
// picture without a listener: a collected task offers nothing to press.
void buildMissionItem(engine::GameObject& root) {
  const RowFace face = rowFace(root, "LbTips", "lbDoingText", -280, 390, 26);
  auto& item = root.addComponent<TaskRow>();
  TaskRow::Parts& p = item.parts;
  p.LbTips = face.title;
  p.lbWalletNum = face.reward;
  p.lbDoingText = face.doingLabel;
  p.btnDoing = &face.doing->gameObject();
  p.btnGet = &face.get->gameObject();
  p.btnPass = &windowkit::picture(root, "btnPass", "wk_done", {196, 0}, {84, 84}).gameObject();
  face.doing->onClick.addListener([&item] { item.Doing(); });
  face.get->onClick.addListener([&item] { item.Get(); });
}

// A list window: the panel, its rows' place and the back button.
template <class Window>
engine::GameObject& listWindow(engine::GameObject& canvas, WorkCanvasManager& mgr, const char* name, const char* title) {
  // Window can be any class with ItemTemplate, gotoMainWindow() and parts that hold mgr and rows.
  windowkit::Window w = windowkit::window(canvas, name, {660, 1000}, {0, -20}, title);
  auto& window = w.root->addComponent<Window>();
  window.parts.mgr = &mgr;
  engine::GameObject& list = engine::createUiObject(*w.panel, "List", {0, 0}, {600, 800});
  ListRows& rows = window.parts.rows;
  rows.templatePath = Window::ItemTemplate;
  rows.list = &list;
  rows.first = {0, 340};
  rows.pitch = kRowPitch;
  engine::Button& back = windowkit::button(*w.panel, "btnBack", "button_red", {0, -420}, {240, 84}, "Back", 32);
  back.onClick.addListener([&window] { window.gotoMainWindow(); });
  w.root->getComponent<engine::FocusGroup>()->closeButton = &back;
  return *w.root;
}

}  // namespace

// Ties each template name to its builder. listWindow() stores just the name, so both places have
// to use the same ItemTemplate constant.
void registerWorkRowTemplates(engine::Engine& engine) {
  engine.registerTemplate(JobsWindow::ItemTemplate, buildWorkItem);
  engine.registerTemplate(TasksWindow::ItemTemplate, buildMissionItem);
}

engine::GameObject& buildWorkJobsWindow(engine::GameObject& canvas, WorkCanvasManager& mgr) {
  return listWindow<JobsWindow>(canvas, mgr, "WorkingWindow", "Jobs");
}

engine::GameObject& buildWorkTasksWindow(engine::GameObject& canvas, WorkCanvasManager& mgr) {
  return listWindow<TasksWindow>(canvas, mgr, "missonWindow", "Daily tasks");
}
