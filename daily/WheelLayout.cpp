// The lucky wheel ("turnTableWindow"): the wheel under its pointer with a prize on each
// sector, the tickets, and the progress boxes along their bar.
#include <algorithm>
#include <cmath>
#include <string>

#include "daily/DailyLayouts.h"
#include "daily/DailyTables.h"
#include "daily/LuckyWheelWindow.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/FocusGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiFactory.h"
#include "flow/MenuManager.h"
#include "flow/PopupKit.h"

namespace {

constexpr float kWheelSize = 500.f;
// A slot is 130 high, so its outer edge lies 165 + 65 = 230 from the centre, inside the wheel's
// radius of 250.
constexpr float kPrizeRadius = 165.f;
// Both the bar and the boxes above it are laid out from this width; they must share it for a box
// to stand over its own fill.
constexpr float kBarWidth = 540.f;

struct PrizeLook {
  const char* picture;
  std::string label;
};

// An id without a case shows the name from its table row, so a new prize is readable before it
// gets a picture here.
PrizeLook lookOf(const WheelPrize& prize) {
  switch (prize.id) {
    case 1001: return {"heart", "+1"};
    case 1002: return {"heart", "+2"};
    case 1003: return {"heart", "+3"};
    case 2001: return {"cash", "$"};
    case 2002: return {"cash", "$$"};
    case 4001: return {"boost_moves", "+1"};
    case 4002: return {"boost_rainbow", "+1"};
    case 9001: return {"", "x2"};
    default: return {"", prize.name};
  }
}

// Entry i of the table sits i × 45 degrees counter-clockwise from the pointer, so the wheel's
// end angle of −(i × 45) brings it under the pointer.
void placePrizes(engine::GameObject& wheel, const std::vector<WheelPrize>& table) {
  // At 45 degrees each, eight entries fill the circle; a ninth would lie over the first.
  for (std::size_t i = 0; i < table.size(); ++i) {
    const float degrees = static_cast<float>(i) * 45.f;
    const float a = degrees * 3.14159265f / 180.f;
    // Angles count from the top, hence sine for x and cosine for y, with x negated to go
    // counter-clockwise: entry 2 is at 90 degrees and lands at (−165, 0), on the left.
    const engine::Vec2 at{-std::sin(a) * kPrizeRadius, std::cos(a) * kPrizeRadius};
    engine::GameObject& slot = engine::createUiObject(wheel, "Prize" + std::to_string(i), at, {110, 130});
    // The slot is turned by its own angle, so its upper side faces outward and it stands upright
    // once the wheel has brought it under the pointer.
    slot.transform().setLocalRotation(degrees);
    const PrizeLook look = lookOf(table[i]);
    // With no picture the label takes the middle of the slot in larger type; otherwise it sits
    // below the icon.
    if (*look.picture) engine::addImage(slot, "Icon", look.picture, {0, 12}, {80, 80}).raycastTarget = false;
    engine::Text& label = popupKit::text(slot, "Label", look.label, *look.picture ? 30 : 56, {0, *look.picture ? -42.f : 0.f},
                                         {110, *look.picture ? 40.f : 80.f}, engine::Color::white());
    label.outlineWidth = 3;
    label.outlineColor = engine::Color::rgb8(150, 40, 20, 220);
    label.bold = true;
  }
}

// A number of a box's layout data; a missing or mistyped one keeps the fallback.
float number(const nlohmann::json& def, const char* key, float fallback) {
  auto it = def.find(key);
  return it != def.end() && it->is_number() ? it->get<float>() : fallback;
}

WheelProgressBox& progressBox(engine::GameObject& track, LuckyWheelWindow& window, const nlohmann::json& def,
                                float fill, std::size_t index) {
  // The track's origin is its middle, so fill 0 is at −270, 0.5 at 0 and 1 at 270.
  const float x = -kBarWidth / 2 + fill * kBarWidth;
  engine::GameObject& root = engine::createUiObject(track, "Box" + std::to_string(index), {x, 70}, {110, 140});
  auto& box = root.addComponent<WheelProgressBox>();
  // A box without an id gets its place in the row counted from 1, so changing the order of such
  // boxes changes their ids.
  box.id = static_cast<int>(number(def, "id", static_cast<float>(index) + 1));
  box.ProcessNum = static_cast<int>(number(def, "spins", 0));
  box.RewardNum = std::max(number(def, "reward", 0), 0.f);  // a box never takes money
  WheelProgressBox::Parts& p = box.parts;
  p.window = &window;
  auto& light = engine::addImage(root, "BGLight", "glow", {0, 10}, {140, 140}, engine::Color::rgb8(255, 230, 120));
  light.raycastTarget = false;
  p.BGLight = &light.gameObject();
  engine::Image& chest = engine::addImage(root, "btnBox", "daily_chest", {0, 10}, {92, 92});
  auto& claim = chest.gameObject().addComponent<engine::Button>();
  claim.targetGraphic = &chest;
  // The listener holds a reference to the component, so the box must stay on its object for as
  // long as the chest can be pressed.
  claim.onClick.addListener([&box] { box.passProgressBox(); });
  p.BGRedPoint = &engine::addImage(root, "BGRedPoint", "red_point", {36, 48}, {30, 30}).gameObject();
  p.ImgPass = &engine::addImage(root, "ImgPass", "daily_claimed", {0, 10}, {70, 70}).gameObject();
  // This picture lies over the chest, so it must let presses through to the button.
  p.ImgPass->getComponent<engine::Image>()->raycastTarget = false;
  p.lbRewardNum = &popupKit::text(root, "lbRewardNum", "", 24, {0, -46}, {110, 30});
  // This label hangs on the track rather than on the box, so that all of them share one parent;
  // the index keeps their names apart.
  p.lbProcessNum = &popupKit::text(track, "lbProcessNum" + std::to_string(index), "", 22, {x, -32}, {90, 28}, popupKit::kSoftInk);
  return box;
}

}  // namespace

// Builds the window from two sources: the prizes come from DailyTables, while the bar's fills and
// the boxes come from the given table. Either list may be missing or not an array, and is then
// left empty.
LuckyWheelWindow& buildWheelWindow(PopupScene& s, const nlohmann::json& table) {
  engine::Engine& e = s.engine();
  popupKit::Frame f = popupKit::popup(s.canvas, "turnTableWindow", dailyui::kOrder, {680, 1080}, "转盘");
  auto& window = f.root->addComponent<LuckyWheelWindow>();
  LuckyWheelWindow::Parts& p = window.parts;
  popupKit::closeButton(f, [&window] { window.closeWindow(); });

  engine::Image& wheel = engine::addImage(*f.panel, "turnTable", "lucky_wheel", {0, 185}, {kWheelSize, kWheelSize});
  wheel.raycastTarget = false;
  placePrizes(wheel.gameObject(), DailyTables::of(e).GetWheelRewardDataList());
  // The prizes are children of this transform, so turning it carries them along; the pointer is a
  // child of the panel and stays still.
  p.wheel = &wheel.transform();
  engine::addImage(*f.panel, "Pointer", "wheel_pointer", {0, 185 + kWheelSize / 2 - 30}, {72, 96}).raycastTarget = false;

  engine::Image& twice = engine::addImage(*f.panel, "doubleTips", "button_red", {250, 420}, {120, 60});
  twice.type = engine::Image::Type::Sliced;
  twice.raycastTarget = false;
  popupKit::text(twice.gameObject(), "Text", "x2", 34, {0, 3}, {110, 50}, engine::Color::white()).bold = true;
  p.doubleTips = &twice.gameObject();

  engine::addImage(*f.panel, "Ticket", "daily_ticket", {-150, -110}, {96, 60}).raycastTarget = false;
  p.lbTickets = &popupKit::text(*f.panel, "lbQuanNum", "", 32, {30, -110}, {260, 50});
  p.lbTickets->bold = true;
  engine::Button& spin = popupKit::button(*f.panel, "btnStart", "button_orange", {-120, -200}, {240, 100}, "GO", "icon_wheel", 36);
  spin.onClick.addListener([&window] { window.startTurn(); });
  engine::Button& more = popupKit::button(*f.panel, "btnAddQuan", "button_green", {140, -200}, {240, 100}, "+1", "icon_video", 36);
  more.onClick.addListener([&window] { window.AddTickets(); });

  engine::Image& bar = dailyui::bar(*f.panel, "barProgress", {0, -420}, {kBarWidth, 30});
  p.barProgress = &bar;
  // A value that is not a number still takes a place, as 1, so the fills after it keep their
  // index.
  if (auto it = table.find("wheelBarFills"); it != table.end() && it->is_array())
    for (const auto& v : *it) p.fillAmountNums.push_back(v.is_number() ? v.get<float>() : 1.f);
  if (auto it = table.find("wheelBoxes"); it != table.end() && it->is_array()) {
    std::size_t i = 0;
    for (const auto& def : *it) {
      // Skipped entries do not advance i, so the remaining boxes pair with the fills without a
      // gap: in box, number, box the second box takes fill 1. A box beyond the last fill stands at
      // the right end.
      if (!def.is_object()) continue;
      const float fill = i < p.fillAmountNums.size() ? p.fillAmountNums[i] : 1.f;
      // Boxes hang on the parent of the bar's image, not on the image whose fill changes.
      p.progressBoxes.push_back(&progressBox(bar.transform().parent()->gameObject(), window, def, fill, i));
      ++i;
    }
  }
  // Captures a pointer to the menus and not the scene, because the callback is used after this
  // function has returned; the menus must outlive the window.
  p.showReward = [menus = &s.menus](int id) { menus->showReward(id); };
  f.root->getComponent<engine::FocusGroup>()->defaultButton = &spin;
  return window;
}
