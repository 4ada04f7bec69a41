/*
 * Shows one boost at a time and applies it after a video. SetBoost stores the type and the
 * callback and fills in the pictures and texts; BuyBoost asks for the video, and an accepted
 * answer runs the callback with the type's price and closes the popup. The flag paid_ belongs to
 * one opening: onEnable clears it and the first accepted answer sets it.
 */
#include "flow/BoostShop.h"

#include "core/Names.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "flow/Popup.h"
#include "flow/PopupFlow.h"
#include "flow/SoundPlayer.h"

const char* boostLabelCn(BoostType type) {
  switch (type) {
    case BoostType::ExtraSwitchBallsBoost: return "额外球";
    case BoostType::ColorBallBoost: return "万能球";
    case BoostType::AimBoost: return "瞄准";
  }
  return "";
}

namespace {

// The enum's value is the index into icons, titlesPng and prices, so those have to be filled in
// enum order.
std::size_t indexOf(BoostType type) { return static_cast<std::size_t>(type); }

// A missing image or an empty name leaves the present picture alone. The native size is taken
// after the sprite changes and replaces the size from the layout.
void showPicture(engine::Image* image, const std::string& picture) {
  if (!image || picture.empty()) return;
  image->sprite = picture;
  image->setNativeSize();
}

}  // namespace

// Keeps the laid-out texts before SetBoost writes over the labels; read later, they could be
// another boost's.
void BoostShop::awake() {
  if (lbTitle) aimTitle_ = lbTitle->text;
  if (description) aimDescription_ = description->text;
}

void BoostShop::onEnable() { paid_ = false; }

void BoostShop::SetBoost(BoostType type, std::function<void(int)> callback) {
  engine::Engine& e = engine();
  SoundPlayer::play(e, "click");
  boostType = type;
  gameObject().setActive(true);
  const std::size_t i = indexOf(type);
  if (i < icons.size()) showPicture(icon, icons[i]);
  if (i < titlesPng.size()) showPicture(title, titlesPng[i]);
  // The aim boost has no numbered texts; it shows its own instead of the last boost's.
  std::string heading = aimTitle_, text = aimDescription_;
  if (type == BoostType::ExtraSwitchBallsBoost) {
    heading = popupFlow::uiText(e, 6);
    text = popupFlow::uiText(e, 7);
  } else if (type == BoostType::ColorBallBoost) {
    heading = popupFlow::uiText(e, 8);
    text = popupFlow::uiText(e, 9);
  }
  if (lbTitle) lbTitle->text = heading;
  if (description) description->text = text;
  if (lbBtnTips) lbBtnTips->text = popupFlow::uiText(e, 10);
  // The video's answer indexes prices by type, so a callback is stored only for a type that has a
  // price.
  if (i < prices.size()) buySuccess = std::move(callback);
}

void BoostShop::BuyBoost() {
  engine::Engine& e = engine();
  SoundPlayer::play(e, "click");
  const BoostType type = boostType;
  // Counted from one in the label: enum value 0 gives the prefix followed by 1.
  const std::string item = names::analytics::video::label::kBoostPrefix + std::to_string(static_cast<int>(type) + 1);
  popupFlow::watchVideo(e, item, boostLabelCn(type), [self = engine::WeakRef<BoostShop>(this), type] {
    // An answer for a shop that closed, or a second answer for one opening, applies nothing.
    BoostShop* shop = self.get();
    if (!shop || shop->paid_ || !shop->gameObject().activeInHierarchy() || shop->boostType != type) return false;
    // Set before the callback and the close, so a further answer during either of them is refused.
    shop->paid_ = true;
    if (shop->buySuccess) shop->buySuccess(shop->prices[indexOf(type)]);
    if (auto* handler = shop->getComponent<Popup>()) handler->CloseMenu();
    return true;
  });
}
