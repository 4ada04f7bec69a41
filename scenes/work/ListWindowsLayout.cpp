// The jobs and tasks windows and their row templates.
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/FocusGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiFactory.h"
#include "scenes/work/WorkLayoutKit.h"
#include "scenes/work/WorkLayouts.h"
#include "work/screens/CanvasWorkingMgr.h"
#include "work/screens/WorkListWindow.h"
#include "work/screens/wk_WorkItem.h"
#include "work/screens/wk_missonItem.h"

using engine::Vec2;

namespace {

constexpr Vec2 kRowSize{600, 118};
// Rows are 118 high, so this leaves 10 between them.
constexpr float kRowPitch = 128;

// A row's backing card, the root of a row template.
engine::GameObject& rowCard(engine::GameObject& root) {
  // The rect is added and sized first, so the card image has its full size from the start.
  auto& rect = root.addComponent<engine::RectTransform>();
  rect.sizeDelta = kRowSize;
  auto& card = root.addComponent<engine::Image>("panel_dark");
  card.type = engine::Image::Type::Sliced;
  card.raycastTarget = false;
  return root;
}

// Lays out one job row. The three buttons sit on the same spot and none is hidden here; their
// objects go into the item's parts, through which wk_WorkItem can switch between them.
void buildWorkItem(engine::GameObject& root) {
  rowCard(root);
  auto& item = root.addComponent<wk_WorkItem>();
  // A reference, so the assignments below fill the item's own parts.
  wk_WorkItem::Parts& p = item.parts;
  p.icon = &workui::picture(root, "icon", "WorkSys/pic/item1", {-238, 0}, {96, 96});
  p.lbTips = &workui::label(root, "lbTips", "", 30, {-60, 22}, {240, 44}, engine::Color::white(),
                            engine::TextAnchor::MiddleLeft);
  p.lbTips->outlineWidth = 2;
  workui::picture(root, "Coin", "coin", {-166, -26}, {36, 36});
  p.lbWalletNum = &workui::label(root, "lbWalletNum", "", 28, {-60, -26}, {160, 36}, engine::Color::rgb8(255, 214, 90),
                                 engine::TextAnchor::MiddleLeft);
  engine::Button& play = workui::button(root, "btnPlay", "button_green", {196, 0}, {180, 84}, "Start", 30);
  // Gets no caption of its own, because the time label added next is its text.
  engine::Button& doing = workui::button(root, "btnDoing", "button_blue", {196, 0}, {180, 84}, "", 30);
  p.lbTimeNum = &workui::label(doing.gameObject(), "lbTimeNum", "00:00", 32, {0, 4}, {170, 60}, engine::Color::white());
  p.lbTimeNum->outlineWidth = 2;
  engine::Button& get = workui::button(root, "btnGet", "button_orange", {196, 0}, {180, 84}, "Collect", 30);
  p.btnPlay = &play.gameObject();
  p.btnDoing = &doing.gameObject();
  p.btnGet = &get.gameObject();
  // The listeners hold the item by reference. It is a component of root, which the buttons hang
  // under, so it must not be removed while the row stays in use.
  play.onClick.addListener([&item] { item.PlayWork(); });
  doing.onClick.addListener([&item] { item.Doing(); });
  get.onClick.addListener([&item] { item.Get(); });
}

// Lays out one task row like a job row, but without an icon, so the text starts further left and
// runs wider. Doing, collect and done again share one spot, with all three objects handed to the
// item.
void buildMissonItem(engine::GameObject& root) {
  rowCard(root);
  auto& item = root.addComponent<wk_missonItem>();
  wk_missonItem::Parts& p = item.parts;
  p.LbTips = &workui::label(root, "LbTips", "", 26, {-90, 24}, {390, 40}, engine::Color::white(),
                            engine::TextAnchor::MiddleLeft);
  p.LbTips->outlineWidth = 2;
  workui::picture(root, "Coin", "coin", {-262, -26}, {36, 36});
  p.lbWalletNum = &workui::label(root, "lbWalletNum", "", 28, {-156, -26}, {160, 36}, engine::Color::rgb8(255, 214, 90),
                                 engine::TextAnchor::MiddleLeft);
  engine::Button& doing = workui::button(root, "btnDoing", "button_blue", {196, 0}, {180, 84}, "", 30);
  p.lbDoingText = &workui::label(doing.gameObject(), "lbDoingText", "", 30, {0, 4}, {170, 60}, engine::Color::white());
  p.lbDoingText->outlineWidth = 2;
  engine::Button& get = workui::button(root, "btnGet", "button_orange", {196, 0}, {180, 84}, "Collect", 30);
  // A picture and not a button, so a finished task has nothing to press.
  engine::Image& done = workui::picture(root, "btnPass", "wk_done", {196, 0}, {84, 84});
  p.btnDoing = &doing.gameObject();
  p.btnGet = &get.gameObject();
  p.btnPass = &done.gameObject();
  doing.onClick.addListener([&item] { item.Doing(); });
  get.onClick.addListener([&item] { item.Get(); });
}

// A list window: the panel, its rows' place and the back button.
template <class Window>
engine::GameObject& listWindow(engine::GameObject& canvas, CanvasWorkingMgr& mgr, const char* name, const char* title) {
  // Works for a Window type that has parts.mgr, parts.rows, an ItemTemplate path and
  // gotoMainWindow. It makes no rows, and only tells the window where they go and which template
  // they use.
  workui::Window w = workui::window(canvas, name, {660, 1000}, {0, -20}, title);
  auto& window = w.root->addComponent<Window>();
  window.parts.mgr = &mgr;
  engine::GameObject& list = engine::createUiObject(*w.panel, "List", {0, 0}, {600, 800});
  WorkRows& rows = window.parts.rows;
  // The same constant that registerWorkRowTemplates registers under, so the path and the row's
  // builder cannot drift apart.
  rows.templatePath = Window::ItemTemplate;
  rows.list = &list;
  // Measured from the middle of the 800 high list: a row centred at 340 reaches up to 399, just
  // inside the edge at 400. Stepping down by the pitch, the sixth row is at 340 - 5 * 128 = -300
  // and ends at -359; a seventh would end at -487, past the list's lower edge.
  rows.first = {0, 340};
  rows.pitch = kRowPitch;
  engine::Button& back = workui::button(*w.panel, "btnBack", "button_red", {0, -420}, {240, 84}, "Back", 32);
  back.onClick.addListener([&window] { window.gotoMainWindow(); });
  return *w.root;
}

}  // namespace

// Ties each window's row path to its builder. This has to run before a window makes its first row
// from that path.
void registerWorkRowTemplates(engine::Engine& engine) {
  engine.registerTemplate(wk_WorkingWindow::ItemTemplate, buildWorkItem);
  engine.registerTemplate(wk_missonWindow::ItemTemplate, buildMissonItem);
}

// The type argument settles both the row template and the component that the Back button calls, so
// the jobs and tasks windows differ only in type, object name and title.
engine::GameObject& buildWorkJobsWindow(engine::GameObject& canvas, CanvasWorkingMgr& mgr) {
  return listWindow<wk_WorkingWindow>(canvas, mgr, "WorkingWindow", "Jobs");
}

engine::GameObject& buildWorkTasksWindow(engine::GameObject& canvas, CanvasWorkingMgr& mgr) {
  return listWindow<wk_missonWindow>(canvas, mgr, "missonWindow", "Daily tasks");
}
