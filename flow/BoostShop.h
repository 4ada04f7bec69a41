#pragma once
#include <array>
#include <functional>
#include <string>

#include "core/BoostType.h"
#include "engine/Component.h"
#include "engine/WeakRef.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

// The boost shop ("MenuBoostShop"): the boost a button had none of, with a button that applies
// it after a rewarded video. A failed or skipped video changes nothing.
class BoostShop : public engine::Component, public engine::Referable {
 public:
  std::array<std::string, 3> icons;       // the boost's badge, by type
  std::array<std::string, 3> titlesPng;   // the large picture across the top, by type
  std::array<int, 3> prices{};            // what the purchase callback is handed, by type
  engine::Image* icon = nullptr;
  engine::Image* title = nullptr;
  engine::Text* lbTitle = nullptr;
  engine::Text* lbBtnTips = nullptr;
  engine::Text* description = nullptr;
  BoostType boostType = BoostType::ExtraSwitchBallsBoost;
  std::function<void(int)> buySuccess;

  // Opens the shop for `type`; `callback` applies the boost once a video was watched.
  void SetBoost(BoostType type, std::function<void(int)> callback);
  // The video button.
  void BuyBoost();

  void awake() override;
  void onEnable() override;

 private:
  // The texts the shop was laid out with, the aim boost's (they are not among texts 6 to 9).
  std::string aimTitle_, aimDescription_;
  bool paid_ = false;  // this opening's video has applied its boost
};

// The label of a boost in video requests: "额外球", "万能球", "瞄准".
const char* boostLabelCn(BoostType type);
