/*
 * Builds the wallet points window: the level block on top, two money cards, three buttons that
 * lead elsewhere and a close button. Nothing here reads the store; widgets that change are handed
 * to WorkMainWindow through its parts, and the buttons call its methods. The component is added
 * before its contents, because later steps write into its parts and the listeners refer to it.
 */
#include "engine/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/FocusGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiFactory.h"
#include "ui/WindowKit.h"
#include "work/WorkCanvasManager.h"
#include "work/WorkLayouts.h"
#include "work/WorkMainWindow.h"

using engine::Vec2;

namespace {

// A card of the main window: an icon, a title, a line under it and a button at the right.
struct Card {
  // Pointers to the card's own objects, for the caller to wire to the component.
  engine::GameObject* root;
  engine::Text* line;
  engine::Button* button;
};

// Both cards use the same child names, such as Times and Button, so a lookup by name has to start
// from the card's root. Child positions count from the card's centre.
Card card(engine::GameObject& panel, const char* name, Vec2 at, const char* icon, const char* title,
          const char* buttonPicture, const char* buttonText, const char* buttonIcon) {
  engine::Image& box = engine::addImage(panel, name, "panel_dark", at, {580, 150});
  box.type = engine::Image::Type::Sliced;
  engine::GameObject& o = box.gameObject();
  windowkit::picture(o, "Icon", icon, {-220, 0}, {104, 104});
  windowkit::label(o, "Title", title, 32, {-40, 34}, {250, 44}, engine::Color::white(), engine::TextAnchor::MiddleLeft)
      .outlineWidth = 2;
  engine::Text& line = windowkit::label(o, "Times", "", 24, {-40, -10}, {260, 36}, engine::Color::rgb8(255, 236, 180),
                                     engine::TextAnchor::MiddleLeft);
  engine::Button& b = windowkit::button(o, "Button", buttonPicture, {178, 0}, {200, 90}, buttonText, 30, buttonIcon);
  return {&o, &line, &b};
}

}  // namespace

engine::GameObject& buildWorkMainWindow(engine::GameObject& canvas, WorkCanvasManager& mgr) {
  windowkit::Window w = windowkit::window(canvas, "MainWindow", {660, 920}, {0, -20}, "Wallet points");
  engine::GameObject& panel = *w.panel;
  auto& main = w.root->addComponent<WorkMainWindow>();
  WorkMainWindow::Parts& p = main.parts;
  p.mgr = &mgr;

  // The level, its points and its bar.
  engine::Text& level = windowkit::label(panel, "lbLevel", "LV.0", 44, {-200, 290}, {200, 60}, windowkit::kPoints);
  level.bold = true;
  level.outlineWidth = 2;
  level.outlineColor = engine::Color::rgb8(120, 50, 0, 200);
  p.level.lbLevel = &level;
  p.level.lbWallet = &windowkit::label(panel, "lbWallet", "", 28, {90, 290}, {360, 44}, windowkit::kInk,
                                    engine::TextAnchor::MiddleRight);
  p.level.expBar = &windowkit::levelBar(panel, {0, 232}, {560, 40});
  windowkit::label(panel, "NextCaption", "Next level at", 24, {-170, 182}, {220, 34}, windowkit::kSoftInk,
                engine::TextAnchor::MiddleLeft);
  p.level.lbLevelExp = &windowkit::label(panel, "lbLevelExp", "", 24, {-20, 182}, {100, 34}, windowkit::kInk,
                                      engine::TextAnchor::MiddleLeft);
  windowkit::label(panel, "NeedCaption", "Still needed", 24, {110, 182}, {160, 34}, windowkit::kSoftInk,
                engine::TextAnchor::MiddleRight);
  p.level.lbNeedExp = &windowkit::label(panel, "lbNeedExp", "", 24, {240, 182}, {90, 34}, windowkit::kInk,
                                     engine::TextAnchor::MiddleLeft);

  // Free money and video money.
  Card free = card(panel, "FreeMoney", {0, 50}, "coin", "Free money", "button_green", "Get", "");
  p.lbFreeTime = free.line;
  // Only this card has a third line. At y -46 and 32 high it ends at -62, inside the card's lower
  // edge at -75. It starts hidden and has to be switched on when there is a wait to show.
  p.lbFreeWait = &windowkit::label(*free.root, "lbFreeWait", "", 22, {-40, -46}, {260, 32}, engine::Color::rgb8(255, 200, 120),
                                engine::TextAnchor::MiddleLeft);
  p.lbFreeWait->gameObject().setActive(false);
  // A child of the button, close to its upper right corner at {100, 45}.
  p.freeRedPoint = &windowkit::redPoint(free.button->gameObject(), {86, 34});
  free.button->onClick.addListener([&main] { main.FreeMoney(); });

  Card video = card(panel, "VideoMoney", {0, -120}, "icon_video", "Video money", "button_orange", "+1500", "icon_video");
  p.lbVideoTime = video.line;
  video.button->onClick.addListener([&main] { main.VideoMoney(); });

  // The ways out.
  struct Way {
    const char* name;
    const char* icon;
    const char* text;
    float x;
    // A pointer to member, called on main. The redPoint field after it is the address of the
    // pointer that receives the badge, or null for a button without one.
    void (WorkMainWindow::*go)();
    engine::GameObject** redPoint;
  };
  // Centres 200 apart with buttons 180 wide leave gaps of 20.
  const Way ways[] = {{"btnWorking", "icon_work", "Jobs", -200, &WorkMainWindow::GotoWorking, &p.workRedPoint},
                      {"btnMisson", "icon_tasks", "Tasks", 0, &WorkMainWindow::GotoMission, &p.missionRedPoint},
                      {"btnTixian", "icon_cashout", "Cash out", 200, &WorkMainWindow::GotoCashOut, nullptr}};
  for (const Way& way : ways) {
    engine::Button& b = windowkit::button(panel, way.name, "button_blue", {way.x, -310}, {180, 180}, "", 28);
    windowkit::picture(b.gameObject(), "Icon", way.icon, {0, 22}, {100, 100});
    windowkit::label(b.gameObject(), "Text", way.text, 28, {0, -54}, {170, 40}, engine::Color::white()).outlineWidth = 2;
    // go is copied because way refers to a local array that is gone once the function returns;
    // main can be a reference because the component stays with the window.
    b.onClick.addListener([&main, go = way.go] { (main.*go)(); });
    // p refers to main.parts, so this write puts the badge straight into the component.
    if (way.redPoint) *way.redPoint = &windowkit::redPoint(b.gameObject(), {70, 70});
  }

  // Spans 232 to 308 across and 362 to 438 up, inside the panel's upper right corner at {330,
  // 460}. The cross is a child picture, as the button's text is empty.
  engine::Button& close = windowkit::button(panel, "btnClose", "button_red", {270, 400}, {76, 76}, "", 28, "");
  windowkit::picture(close.gameObject(), "Icon", "icon_close", {0, 2}, {64, 64});
  close.onClick.addListener([&main] { main.Close(); });
  w.root->getComponent<engine::FocusGroup>()->closeButton = &close;

  w.root->getComponent<engine::FocusGroup>()->defaultButton = free.button;
  return *w.root;
}
