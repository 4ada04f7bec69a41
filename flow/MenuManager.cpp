#include "flow/MenuManager.h"

#include <algorithm>
#include <utility>

#include "bridge/HostBridge.h"
#include "core/GameSettings.h"
#include "core/Names.h"
#include "core/Texts.h"
#include "economy/Player.h"
#include "engine/Engine.h"
#include "engine/Input.h"
#include "engine/Prefs.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/FocusGroup.h"
#include "field/LevelController.h"
#include "flow/GameStateMachine.h"
#include "flow/PlayerProgress.h"
#include "flow/Popup.h"
#include "flow/RewardPopupWindow.h"
#include "ui/GuidanceMasks.h"
#include "ui/TipsWindow.h"

MenuManager::Shared& MenuManager::of(engine::Engine& engine) { return engine.services().get<Shared>(); }

namespace {

// Tests the whole hierarchy, so a popup under a hidden parent does not count as open.
bool open(const engine::GameObject* o) { return o && o->activeInHierarchy(); }

void show(engine::GameObject* o) {
  if (o) o->setActive(true);
}

int drawOrder(const engine::GameObject& popup) {
  const engine::Canvas* c = popup.getComponent<engine::Canvas>();
  return c ? c->sortingOrder : 0;
}

}  // namespace

void MenuManager::awake() {
  engine::Engine& e = engine();
  of(e).current = this;
  GameStateMachine::Shared& events = GameStateMachine::of(e);
  if (!events.newPlayerGuide) events.newPlayerGuide = [&e] { return Player::of(e).getNewPlayerGuide(); };
  // A new player (a user record whose guidance has not begun) meets the newcomer packet first,
  // when the store can keep what it pays.
  Player& data = Player::of(e);
  if (data.paysCash() && data.getNewPlayerGuide() == 0 && !GameSettings::of(e).isKtgame_WhiteBag) {
    isNewplayer = false;
    show(NewcomerPacketWindow);
  }
}

void MenuManager::onDestroy() {
  Shared& shared = of(engine());
  if (shared.current == this) shared.current = nullptr;
  if (HostBridge* bridge = HostBridge::of(engine()).current) bridge->screens.ShowCommonNews = nullptr;
}

void MenuManager::onEnable() {
  GameStateMachine::Shared& events = GameStateMachine::of(engine());
  statusSubscription_ = events.OnStatus.subscribe([this](GameState s) { OnStatusChanged(s); });
  tutorialSubscription_ = events.OnTutorialRequested.subscribe([this] { ShowTutorial(); });
  if (HostBridge* bridge = HostBridge::of(engine()).current)
    bridge->screens.ShowCommonNews = [this](const std::string& text) { ShowCommonNews(text); };
  PlayerProgress::Shared& progress = PlayerProgress::of(engine());
  currencyShopSubscription_ = progress.OnCurrencyShopWanted.subscribe([this] { ShowCurrencyShop(); });
  lifeShopSubscription_ = progress.OnLifeShopWanted.subscribe([this] { ShowLifeShop(); });
  progress.levelChoiceBlocked = [this] { return open(MenuPlay) || open(MenuCurrencyShop) || open(MenuLifeShop); };
  Player& data = Player::of(engine());
  if (data.getNewPlayerGuide() == 1) data.addNewPlayerGuide();
}

void MenuManager::onDisable() {
  GameStateMachine::Shared& events = GameStateMachine::of(engine());
  events.OnStatus.unsubscribe(statusSubscription_);
  events.OnTutorialRequested.unsubscribe(tutorialSubscription_);
  PlayerProgress::Shared& progress = PlayerProgress::of(engine());
  progress.OnCurrencyShopWanted.unsubscribe(currencyShopSubscription_);
  progress.OnLifeShopWanted.unsubscribe(lifeShopSubscription_);
  progress.levelChoiceBlocked = nullptr;
  statusSubscription_ = tutorialSubscription_ = currencyShopSubscription_ = lifeShopSubscription_ = 0;
}

void MenuManager::OnStatusChanged(GameState state) {
  Shared& shared = of(engine());
  // A popup that plays takes the guidance mask with it; the pre-level popup brings its own.
  if (state == GameState::PlayMenu || state == GameState::GameOver || state == GameState::PreFailed ||
      state == GameState::Pause || state == GameState::WinMenu)
    newcomerGuide::closeMasks(engine());
  switch (state) {
    case GameState::PlayMenu:
      show(MenuPlay);
      shared.OnMenuLeadboard();
      break;
    case GameState::GameOver:
      show(MenuFailed);
      PlayerProgress::of(engine()).SpendLife(1);
      shared.OnMenuLeadboard();
      break;
    case GameState::PreFailed:
      show(PreFailedBanner);
      break;
    case GameState::Pause:
      show(MenuPause);
      break;
    case GameState::WinMenu:
      show(MenuWin);
      shared.OnMenuLeadboard();
      break;
    case GameState::PrePlayBanner: {
      const LevelController* main = LevelController::of(engine()).current;
      const int level = main ? main->currentLevel : 1;
      if (level >= 2) {
        if (!open(workWindows)) show(PrePlayBanner);
      } else if (GameStateMachine* events = GameStateMachine::of(engine()).current) {
        // The first level opens with the tip banner instead; it ends the pre-play step too.
        events->ShowPreTutorial();
      }
      break;
    }
    default:
      break;
  }
}

void MenuManager::ShowCurrencyShop() { show(MenuCurrencyShop); }
void MenuManager::ShowLifeShop() { show(MenuLifeShop); }
void MenuManager::ShowTutorial() {
  // Once for good: the newcomer packet's flight and the first level both ask, and level 1 may be replayed.
  engine::Prefs& prefs = engine().prefs();
  if (prefs.getInt(names::prefs::seen::kHowToPlay) != 0) return;
  prefs.setInt(names::prefs::seen::kHowToPlay, 1);
  show(MenuTutorial);
}
void MenuManager::ShowLevelList() { show(LevelList); }

void MenuManager::ShowPurchased(BoostType) { show(MenuPurchased); }

void MenuManager::ShowCommonNews(const std::string& text) {
  if (!TipsWindow || !tips) return;
  if (!TipsWindow->activeSelf()) TipsWindow->setActive(true);
  // A tip written as a literal, or a message stored with its row's text, reads in the player's language.
  tips->ShowCommonNews(Texts::of(engine()).inLanguage(text));
}

void MenuManager::showWalletVideoTipsWindow(int, int) { show(WalletVideoTipsWindow); }

void MenuManager::showReward(int id) {
  if (RewardPopupWindow* popup = RewardPopup ? RewardPopup->getComponent<RewardPopupWindow>() : nullptr) popup->showReward(id);
}

void MenuManager::showReward_Sp1(float amount) {
  if (RewardPopupWindow* popup = RewardPopup ? RewardPopup->getComponent<RewardPopupWindow>() : nullptr) popup->showReward_Sp1(amount);
}

std::vector<engine::GameObject*> MenuManager::openPopups() const {
  std::vector<engine::GameObject*> out;
  for (engine::GameObject* p :
       {MenuPlay, MenuPause, MenuWin, MenuFailed, MenuCurrencyShop, PrePlayBanner, PreFailedBanner, PreWinBanner,
        RewardPopup, MenuLifeShop, MenuBoostShop, MenuPurchased, MenuTutorial, Loading, CongratulationsMenu,
        WalletWindow, redPackCashWindow, NewcomerMissionsWindow, SigninWindow, WalletHistoryWindow, WalletExplainWindow, CashWindow,
        AuthorizationWindow, NewcomerPacketWindow, LuckyWheelWindow, TimedBonusWindow, MiniWalletWindow,
        WalletVideoTipsWindow, RateUsWindow, MenuGameOver, MenuComplete, LevelList, workWindows, shareWindows})
    if (open(p)) out.push_back(p);
  std::stable_sort(out.begin(), out.end(),
                   [](engine::GameObject* a, engine::GameObject* b) { return drawOrder(*a) < drawOrder(*b); });
  return out;
}

void MenuManager::update() {
  if (engine().input().keyPressedThisFrame(engine::Key::Back)) backKey();
}

// Back works as the player expects of a phone's back button: it closes the topmost window when
// that window can be closed (as its close button would), opens the pause popup while a level is
// played and nothing covers it, and otherwise does nothing. It never reaches what lies beneath
// the topmost window.
void MenuManager::backKey() {
  if (engine::EventSystem::of(engine()).focused()) return;  // the key belongs to the field being typed in
  // Every window has the keys while it is the topmost (the level's popups and the features'
  // windows alike); the level's popups say themselves when their close button may be pressed.
  if (engine::FocusGroup* top = engine::topmostFocusGroup(engine())) {
    if (const Popup* popup = top->getComponent<Popup>()) {
      if (popup->closable()) popup->parts.closeButton->click();
    } else if (engine::Button* close = top->closeButton;
               close && close->isActiveAndEnabled() && close->isInteractable()) {
      close->click();
    }
    return;
  }
  if (!openPopups().empty()) return;  // a banner or the loading screen keeps the key
  if (engine::GameObject* pause = MenuPause)
    if (Popup* handler = pause->getComponent<Popup>()) handler->Pause();
}
