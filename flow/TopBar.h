#pragma once
#include <string>

#include "economy/PictureFetch.h"
#include "engine/Component.h"

namespace engine {
class Text;
class Image;
class Transform;
}  // namespace engine
class TopCashRises;

// The top user bar of the level scene: the player's head and name, the balance the red packets
// fly into, the level, the quick red packets left, and the buttons of the reward features.
// Each button opens its window through FeatureWindows; an empty opener leaves the button
// without effect. The bar fills the TopCashLabel seam while it exists.
class TopBar : public engine::Component {
 public:
  struct Shared {
    TopBar* current = nullptr;
  };
  static Shared& of(engine::Engine& engine);

  engine::Text* cashText = nullptr;
  engine::Text* userName = nullptr;
  engine::Text* lbLevel = nullptr;
  engine::Image* user_Head = nullptr;
  engine::Text* lbRedPack_TimeTips = nullptr;
  engine::GameObject* signin_RedPoint = nullptr;
  engine::GameObject* rewardClick_RedPoint = nullptr;
  TopCashRises* TopCashUI = nullptr;
  engine::GameObject* btnSound = nullptr;
  engine::GameObject* btnSignin = nullptr;   // "BottomPanel/btnSignin"
  engine::GameObject* btnWorking = nullptr;  // "BottomPanel/btnWorking"
  engine::GameObject* bottomPanel = nullptr;  // hidden without the cash layer
  std::string levelTips;
  std::string QuickRedPackName = "Claim red envelope";

  void awake() override;
  void onEnable() override;
  void update() override;
  void onDestroy() override;

  void SetUserInfo();
  // The head picture of `url`, fetched off the main thread (and kept in the data folder); the
  // placeholder stays while it comes, and when it cannot be had.
  void GetImage(engine::Image* image, const std::string& url);
  void updataSigninRedPoint();

  void gotoWallatWindow();
  void gotoSigninWindow();
  void gotoNewPalyerWindow();
  void gotoZhuanPan();
  void gotoMiniWallet();
  void gotoTimedBonus();
  void gotoWorking();
  void gotoShare();
  void gotoQuickRedPack();
  // The bar's own credit: a quick red packet paid straight into the balance.
  void addCash(float num);
  void ShowTopCashUI2(float amount);
  // A red-packet bubble's tiny credit reached the balance.
  void addTick(float amount);

 private:
  void tip(int newsText);

  PictureFetch::Ticket headTicket_ = 0;  // the head picture on its way
};
