#pragma once
#include <string>

#include "core/BoostType.h"
#include "core/GameState.h"
#include "engine/Component.h"
#include "engine/Multicast.h"

class TipsWindow;

// The popups of the level scene: opens the one each game state asks for and offers the show
// operations other screens use. It sits on the scene's "Canvas", the parent of its popups.
// A reference stays null while its window is not part of the scene yet.
class MenuManager : public engine::Component {
 public:
  struct Shared {
    MenuManager* current = nullptr;
    engine::Multicast<> OnMenuLeadboard;
    std::string headImg;  // picture name of the player's head, once downloaded
  };
  static Shared& of(engine::Engine& engine);

  engine::GameObject* raycaster = nullptr;
  engine::GameObject* MenuPlay = nullptr;
  engine::GameObject* MenuPause = nullptr;
  engine::GameObject* MenuWin = nullptr;
  engine::GameObject* MenuFailed = nullptr;
  engine::GameObject* MenuCurrencyShop = nullptr;
  engine::GameObject* PrePlayBanner = nullptr;
  engine::GameObject* PreFailedBanner = nullptr;
  engine::GameObject* PreWinBanner = nullptr;
  engine::GameObject* RewardPopup = nullptr;
  engine::GameObject* MenuLifeShop = nullptr;
  engine::GameObject* MenuBoostShop = nullptr;
  engine::GameObject* MenuPurchased = nullptr;
  engine::GameObject* MenuTutorial = nullptr;
  engine::GameObject* Loading = nullptr;
  engine::GameObject* CongratulationsMenu = nullptr;
  engine::GameObject* WalletWindow = nullptr;
  engine::GameObject* redPackCashWindow = nullptr;
  engine::GameObject* NewcomerMissionsWindow = nullptr;
  engine::GameObject* SigninWindow = nullptr;
  engine::GameObject* WalletHistoryWindow = nullptr;
  engine::GameObject* WalletExplainWindow = nullptr;
  engine::GameObject* CashWindow = nullptr;
  engine::GameObject* AuthorizationWindow = nullptr;
  engine::GameObject* TipsWindow = nullptr;
  engine::GameObject* NewcomerPacketWindow = nullptr;
  engine::GameObject* LuckyWheelWindow = nullptr;
  engine::GameObject* TimedBonusWindow = nullptr;
  engine::GameObject* MiniWalletWindow = nullptr;
  engine::GameObject* WalletVideoTipsWindow = nullptr;
  engine::GameObject* RateUsWindow = nullptr;
  // Popups the handlers open by their place under "Canvas"; the level list (the scene has no
  // map of its own); the work screen, which keeps the pre-play banner away while it is open.
  engine::GameObject* MenuGameOver = nullptr;
  engine::GameObject* MenuComplete = nullptr;
  engine::GameObject* LevelList = nullptr;
  engine::GameObject* workWindows = nullptr;
  engine::GameObject* shareWindows = nullptr;  // the share windows, as one popup

  // The floating tips of TipsWindow; null while the scene shows none.
  ::TipsWindow* tips = nullptr;

  bool isNewplayer = true;

  void OnStatusChanged(GameState state);
  void ShowCurrencyShop();
  void ShowLifeShop();
  void ShowTutorial();
  void ShowPurchased(BoostType boostType);
  void ShowCommonNews(const std::string& text);
  void showWalletVideoTipsWindow(int nowADNum, int MaxADNum);
  void showReward(int id);             // the reward popup with the picture of reward id
  void showReward_Sp1(float amount);   // the reward popup's cash box, paid when it closes
  void ShowLevelList();

  // The popups shown now, topmost last (in drawing order).
  std::vector<engine::GameObject*> openPopups() const;

  void awake() override;
  void onEnable() override;
  void onDisable() override;
  void update() override;
  void onDestroy() override;

 private:
  void backKey();
  int statusSubscription_ = 0;
  int tutorialSubscription_ = 0;
  int currencyShopSubscription_ = 0, lifeShopSubscription_ = 0;
};
