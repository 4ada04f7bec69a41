// The share canvas's main window, friends list and news window, and the friend row.
#include <spdlog/spdlog.h>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Resources.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiFactory.h"
#include "engine/ui/FocusGroup.h"
#include "share/CrossPromotionPanel.h"
#include "share/FriendRow.h"
#include "share/FriendsListWindow.h"
#include "share/FriendshipCashOutTier.h"
#include "share/ShareCanvasManager.h"
#include "share/ShareLayouts.h"
#include "share/ShareMainWindow.h"
#include "ui/WindowKit.h"

using engine::Vec2;

namespace {

// A row is 96 high and the pitch is 104, which leaves a gap of 8 between rows.
constexpr Vec2 kRowSize{560, 96};
constexpr float kRowPitch = 104;
constexpr const char* kTierTable = "Social/shareTixian";

struct Tier {
  int level;
  int yuan;
};

// The friendship tiers: rows of {"level", "tixian" (whole yuan)}; a bad row is left out.
std::vector<Tier> readTiers(engine::Engine& e) {
  std::vector<Tier> out;
  auto doc = e.resources().loadTable(kTierTable);
  // A missing or misshapen table gives an empty list, and the main window is then built without
  // tier buttons.
  if (!doc || !doc->is_array()) {
    spdlog::error("{}: expected an array of tiers", kTierTable);
    return out;
  }
  for (const auto& row : *doc) {
    // A row that is not an object has no keys to look up; end() stands in, and the is_object test
    // that comes first in the condition below rejects it.
    auto level = row.is_object() ? row.find("level") : row.end();
    auto yuan = row.is_object() ? row.find("tixian") : row.end();
    // The order counts: presence is tested before the iterators are followed, and the type before
    // a number is read. The limits are checked on 64 bits, before the amount is narrowed to int.
    // Level 0 passes, an amount of 0 does not.
    if (!row.is_object() || level == row.end() || yuan == row.end() || !level->is_number_integer() ||
        !yuan->is_number_integer() || level->get<int64_t>() < 0 || yuan->get<int64_t>() <= 0 ||
        yuan->get<int64_t>() > 1000000) {
      spdlog::error("{}: a tier needs a whole \"level\" and a whole \"tixian\" from 1 to 1000000", kTierTable);
      // A bad row costs just itself; the tiers around it are kept and move up to close the gap.
      continue;
    }
    out.push_back({static_cast<int>(level->get<int64_t>()), static_cast<int>(yuan->get<int64_t>())});
  }
  return out;
}

// Builds the empty row that FriendRow later fills. It starts with the default head and no name,
// and its parts are handed to the component as pointers, so they have to live as long as the row
// does.
void buildFriendRow(engine::GameObject& root) {
  auto& rect = root.addComponent<engine::RectTransform>();
  rect.sizeDelta = kRowSize;
  auto& card = root.addComponent<engine::Image>("panel_dark");
  card.type = engine::Image::Type::Sliced;
  // The card is a background and takes no touches itself.
  card.raycastTarget = false;
  auto& item = root.addComponent<FriendRow>();
  FriendRow::Parts& p = item.parts;
  p.headImg = &windowkit::picture(root, "imgHead", FriendRow::DefaultHead, {-222, 0}, {76, 76});
  p.lbName = &windowkit::label(root, "lbName", "", 28, {-20, 0}, {300, 40}, engine::Color::white(),
                            engine::TextAnchor::MiddleLeft);
  p.lbName->outlineWidth = 2;
  p.loginMark = &windowkit::picture(root, "loginMark", "share_mark_login", {220, 0}, {64, 64}).gameObject();
  p.successMark = &windowkit::picture(root, "successMark", "share_mark_success", {220, 0}, {64, 64}).gameObject();
  // Both marks stand at the same spot and would cover each other, so the row starts with neither.
  p.loginMark->setActive(false);
  p.successMark->setActive(false);
}

// Sets up a scrolled list for the friends and the news window alike; the height passed in decides
// how many rows fit. The rows come from the template under ItemTemplate, so registerShareTemplates
// must have run before rows are made, which buildShareCanvas sees to by calling it first.
engine::GameObject& rowsList(engine::GameObject& panel, ListRows& rows, Vec2 at, float height) {
  engine::GameObject& list = scrolledList(panel, rows, at, {kRowSize.x, height});
  rows.templatePath = FriendsListWindow::ItemTemplate;
  // Puts the first row's top edge at the top of the list, measured from its centre. For seven rows
  // the height is 7 × 104 = 728, so the first row's centre lies at 364 - 48 = 316; for four rows
  // it is 208 - 48 = 160.
  rows.first = {0, height / 2 - kRowSize.y / 2};
  rows.pitch = kRowPitch;
  return list;
}

}  // namespace

void registerShareTemplates(engine::Engine& engine) {
  engine.registerTemplate(FriendsListWindow::ItemTemplate, buildFriendRow);
  // The dot component sits on the root while the button is a child, and the "on" picture is a
  // child of the button, so it is drawn over the plain dot and can be switched by itself.
  engine.registerTemplate(CrossPromotionPanel::ChooseItemTemplate, [](engine::GameObject& root) {
    auto& rect = root.addComponent<engine::RectTransform>();
    rect.sizeDelta = {32, 32};
    auto& dot = root.addComponent<CrossPromotionDot>();
    engine::Button& b = engine::addButton(root, "Button", "neidao_dot", {0, 0}, {32, 32}, "", 10);
    dot.showImg = &windowkit::picture(b.gameObject(), "showImg", "neidao_dot_on", {0, 0}, {32, 32}).gameObject();
    // The listener refers to a component in the same object tree, so the dot must not be removed
    // while its button can still be pressed.
    b.onClick.addListener([&dot] { dot.onPressed(); });
  });
}

// Builds the window and hands its labels, bar and tiers to ShareMainWindow, which fills them when
// it is enabled; the texts given here are what stands there before the first draw. The listeners
// hold references to the components, which therefore have to live as long as the buttons.
engine::GameObject& buildShareMainWindow(engine::GameObject& canvas, ShareCanvasManager& mgr) {
  engine::Engine& e = canvas.engine();
  windowkit::Window w = windowkit::window(canvas, "MainWindow", {660, 980}, {0, -20}, "Invite friends");
  engine::GameObject& panel = *w.panel;
  auto& main = w.root->addComponent<ShareMainWindow>();
  ShareMainWindow::Parts& p = main.parts;
  // Closing the window and opening the friends list both go through this pointer; without it those
  // buttons would just click.
  p.mgr = &mgr;

  // The friendship level in a gold badge, its name, points and bar.
  windowkit::picture(panel, "LevelBadge", "star", {-220, 300}, {120, 120});
  p.lbLevel = &windowkit::label(panel, "lbLevel", "0", 40, {-220, 296}, {100, 50}, engine::Color::white());
  p.lbLevel->bold = true;
  p.lbLevel->outlineWidth = 2;
  p.lbLevelName = &windowkit::label(panel, "lbLevelName", "", 34, {-40, 330}, {200, 44}, windowkit::kPoints,
                                 engine::TextAnchor::MiddleLeft);
  p.lbExp = &windowkit::label(panel, "lbExp", "", 26, {60, 282}, {400, 36}, windowkit::kInk, engine::TextAnchor::MiddleLeft);
  // Only the bar's fill changes later: draw sets it from the points had and the points needed.
  p.expBar = &windowkit::levelBar(panel, {40, 236}, {420, 36});
  windowkit::label(panel, "NeedCaption", "Points to the next level:", 24, {-60, 190}, {380, 34}, windowkit::kSoftInk,
                engine::TextAnchor::MiddleLeft);
  p.lbNeed = &windowkit::label(panel, "lbNeed", "", 26, {230, 190}, {100, 34}, windowkit::kInk, engine::TextAnchor::MiddleLeft);

  // The cash-out tiers, two to a row.
  const std::vector<Tier> tiers = readTiers(e);
  engine::GameObject& list = engine::createUiObject(panel, "Tiers", {0, -10}, {600, 300});
  for (std::size_t i = 0; i < tiers.size(); ++i) {
    // Even entries go left and odd ones right, and the whole-number i / 2 gives the row. Tiers 0
    // and 1 stand at y 90, tiers 2 and 3 at 90 - 130 = -40. Buttons of 270 × 116 leave 30 between
    // the columns and 14 between the rows.
    const Vec2 at{i % 2 == 0 ? -150.f : 150.f, 90.f - 130.f * static_cast<float>(i / 2)};
    engine::Button& b = windowkit::button(list, "Tier" + std::to_string(i), "button_orange", at, {270, 116}, "");
    auto& tier = b.gameObject().addComponent<FriendshipCashOutTier>();
    // Both labels stay empty until the window's draw calls InitData, which writes the level and
    // the amount.
    tier.parts.lbLevel = &windowkit::label(b.gameObject(), "lbLevel", "", 26, {0, 24}, {240, 36}, engine::Color::white());
    tier.parts.lbCashOut = &windowkit::label(b.gameObject(), "lbTixian", "", 28, {0, -16}, {240, 44}, engine::Color::white());
    tier.parts.lbLevel->outlineWidth = tier.parts.lbCashOut->outlineWidth = 2;
    b.onClick.addListener([&tier] { tier.btnCashOutEvent(); });
    // The three lists grow together, so index i means the same tier in each; draw pairs them by
    // that index.
    main.cashOutLevel_List.push_back(tiers[i].level);
    main.cashOutNum_List.push_back(tiers[i].yuan);
    main.cashOutItemList.push_back(&tier);
  }

  engine::Button& invite = windowkit::button(panel, "btnShare", "button_green", {0, -290}, {440, 100}, "Invite", 38, "icon_invite");
  invite.onClick.addListener([&main] { main.GotoShare(); });
  // ShareAutoplay looks this button up as "Panel/btnList" and the close buttons as
  // "Panel/btnClose", so renaming an object here means changing the paths there too.
  engine::Button& friends = windowkit::button(panel, "btnList", "button_blue", {-150, -400}, {260, 84}, "Friends", 30);
  friends.onClick.addListener([&main] { main.GotoLsitWindow(); });
  engine::Button& close = windowkit::button(panel, "btnClose", "button_red", {150, -400}, {260, 84}, "Close", 30);
  close.onClick.addListener([&main] { main.Close(); });
  // The group is used without a null test, so windowkit::window has to have put a FocusGroup on
  // the window's root.
  w.root->getComponent<engine::FocusGroup>()->closeButton = &close;
  return *w.root;
}

// Builds the friends list: two captions with their counts above, the scrolled rows in the middle
// and the way back below. The counts start at "0" and the rows empty; FriendsListWindow fills
// them.
engine::GameObject& buildShareListWindow(engine::GameObject& canvas, ShareCanvasManager& mgr) {
  windowkit::Window w = windowkit::window(canvas, "listWindow", {660, 1000}, {0, -20}, "My friends");
  engine::GameObject& panel = *w.panel;
  auto& list = w.root->addComponent<FriendsListWindow>();
  FriendsListWindow::Parts& p = list.parts;
  p.mgr = &mgr;
  windowkit::label(panel, "SuccessCaption", "Invited:", 26, {-170, 340}, {160, 36}, windowkit::kSoftInk,
                engine::TextAnchor::MiddleRight);
  p.lbSuccess = &windowkit::label(panel, "lbSuccess", "0", 30, {-50, 340}, {80, 36}, windowkit::kPoints,
                               engine::TextAnchor::MiddleLeft);
  windowkit::label(panel, "FailCaption", "Waiting:", 26, {90, 340}, {160, 36}, windowkit::kSoftInk,
                engine::TextAnchor::MiddleRight);
  p.lbFail = &windowkit::label(panel, "lbFail", "0", 30, {210, 340}, {80, 36}, windowkit::kInk, engine::TextAnchor::MiddleLeft);
  // The list is sized in whole pitches, so seven rows of 96 with their gaps fit exactly; further
  // friends are reached by scrolling.
  rowsList(panel, p.rows, {0, -30}, 7 * kRowPitch);
  engine::Button& back = windowkit::button(panel, "btnClose", "button_red", {0, -420}, {240, 84}, "Back", 32);
  back.onClick.addListener([&list] { list.Close(); });
  w.root->getComponent<engine::FocusGroup>()->closeButton = &back;
  return *w.root;
}

// Builds the news window in the same way as the friends list, but without counts and lower, as it
// has room for four rows. Its component needs just the manager and the rows.
engine::GameObject& buildShareNewsWindow(engine::GameObject& canvas, ShareCanvasManager& mgr) {
  windowkit::Window w = windowkit::window(canvas, "newsWindow", {660, 760}, {0, 0}, "New friends!");
  engine::GameObject& panel = *w.panel;
  auto& news = w.root->addComponent<ShareNewsWindow>();
  news.parts.mgr = &mgr;
  rowsList(panel, news.parts.rows, {0, 10}, 4 * kRowPitch);
  // The caption says OK, but the object keeps the name btnClose, by which autoplay finds it.
  engine::Button& ok = windowkit::button(panel, "btnClose", "button_green", {0, -300}, {240, 84}, "OK", 32);
  ok.onClick.addListener([&news] { news.Close(); });
  w.root->getComponent<engine::FocusGroup>()->closeButton = &ok;
  return *w.root;
}
