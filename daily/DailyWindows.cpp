/*
 * Builds the three daily windows under the level scene's canvas and publishes one opener per
 * window in FeatureWindows. The openers belong to the engine and can outlive a scene, so an
 * engine-wide record names the component whose scene filled them last. That component clears them
 * on destruction only if it is still the one named.
 */
#include "daily/DailyWindows.h"

#include <spdlog/spdlog.h>

#include "core/FeatureWindows.h"
#include "daily/DailyLayouts.h"
#include "daily/LuckyWheelWindow.h"
#include "daily/NewcomerMissionsWindow.h"
#include "daily/SigninWindow.h"
#include "engine/Engine.h"
#include "engine/Resources.h"
#include "engine/Services.h"
#include "engine/WeakRef.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiFactory.h"
#include "flow/MenuManager.h"

namespace {

// Which level scene's windows the openers open now: the next scene is built before the last
// one goes, so only the scene that filled them empties them.
struct DailyOpenersOwner {
  const void* owner = nullptr;
};

// Empties the openers when the scene that holds the windows goes.
class DailyOpeners : public engine::Component {
 public:
  void onDestroy() override {
    DailyOpenersOwner& current = engine().services().get<DailyOpenersOwner>();
    // If scene B has filled the openers before scene A is destroyed, owner is B's component, so A
    // leaves B's openers alone.
    if (current.owner != this) return;
    current.owner = nullptr;
    FeatureWindows& openers = FeatureWindows::of(engine());
    openers.signin = nullptr;
    openers.newPlayerGift = nullptr;
    openers.luckyWheel = nullptr;
  }
};

template <class Window>
CallBack<> opener(Window& window) {
  // The opener holds a weak reference, so calling it after the window has been destroyed does
  // nothing instead of touching a dead object.
  return [ref = engine::WeakRef<Window>(&window)] {
    if (Window* w = ref.get()) w->gameObject().setActive(true);
  };
}

}  // namespace

namespace dailyui {

engine::Image& bar(engine::GameObject& parent, const char* name, engine::Vec2 at, engine::Vec2 size) {
  engine::Image& track = engine::addImage(parent, std::string(name) + "Track", "bar_bg", at, size);
  track.type = engine::Image::Type::Sliced;
  track.raycastTarget = false;
  // The fill is 8 smaller than the track both ways, a margin of 4 on each side: a 230 by 26 bar
  // gets a 222 by 18 fill. The fill is what is returned, so callers set its amount directly.
  engine::Image& fill = engine::addImage(track.gameObject(), name, "bar_fill", {0, 0}, {size.x - 8, size.y - 8});
  fill.type = engine::Image::Type::Filled;
  fill.fillMethod = engine::Image::FillMethod::Horizontal;
  fill.fillOrigin = engine::Image::Left;
  fill.raycastTarget = false;
  fill.setFillAmount(0);
  return fill;
}

}  // namespace dailyui

void buildDailyWindows(PopupScene& s) {
  engine::Engine& e = s.engine();
  nlohmann::json table = nlohmann::json::object();
  // A missing table, or one that is not an object, is logged and the builders get an empty object,
  // so the windows are still built.
  if (auto doc = e.resources().loadTable("Daily/windows"); doc && doc->is_object())
    table = *doc;
  else
    spdlog::error("DataError! Path: Daily/windows");
  SigninWindow& signin = buildSigninWindow(s, table);
  NewcomerMissionsWindow& gift = buildNewPlayerGift(s);
  LuckyWheelWindow& wheel = buildWheelWindow(s, table);
  s.menus.SigninWindow = &signin.gameObject();
  s.menus.NewcomerMissionsWindow = &gift.gameObject();
  s.menus.LuckyWheelWindow = &wheel.gameObject();
  FeatureWindows& openers = FeatureWindows::of(e);
  openers.signin = opener(signin);
  openers.newPlayerGift = opener(gift);
  openers.luckyWheel = opener(wheel);
  // The component sits on the canvas so that it is destroyed with the scene. Its address is only
  // compared, never dereferenced, through owner.
  e.services().get<DailyOpenersOwner>().owner = &s.canvas.addComponent<DailyOpeners>();
}
