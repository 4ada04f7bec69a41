#pragma once
#include <string>
#include <vector>

#include "engine/Component.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

// The reward popup: the picture and hint of an item reward (a prize of the wheel, lives of the
// timed bonus), or a cash box whose amount is paid as "福利" when the player closes it. A cash
// box is paid exactly once: by its close button, or, when the popup goes some other way (a new
// scene, the game closing), as it goes, without the cash window.
class RewardPopupWindow : public engine::Component {
 public:
  struct Parts {
    engine::Image* icon = nullptr;        // the reward's picture
    engine::Text* imgTips = nullptr;      // its hint
    engine::GameObject* basicBox = nullptr;  // picture and hint
    engine::GameObject* SpBox = nullptr;     // the cash box
    engine::Text* sp1_text = nullptr;        // the cash box's amount
  };
  Parts parts;
  std::vector<std::string> sprites;  // the pictures, by reward id
  std::vector<std::string> tips;     // the hints, by reward id
  int OpenID = 0;                    // 0 picture reward, 1 cash reward
  float rewardNum = 0;

  static constexpr const char* kWalletType = "福利";

  // false (and nothing shown) for an id without a picture.
  bool showReward(int id);
  void showReward_Sp1(float amount);
  void CloseWindow();  // the close button

  void onDisable() override;
  void onDestroy() override;

 private:
  // Pays a cash box not yet paid; true when it paid.
  bool settle();
  bool unpaid_ = false;
};
