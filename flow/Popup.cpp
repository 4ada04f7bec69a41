#include "flow/Popup.h"

#include "bridge/HostBridge.h"
#include "core/Analytics.h"
#include "core/GameSettings.h"
#include "core/GameStatus.h"
#include "core/Names.h"
#include "economy/Player.h"
#include "engine/Engine.h"
#include "engine/tween/Ease.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "field/FieldSettings.h"
#include "field/LevelData.h"
#include "flow/MenuManager.h"
#include "flow/PlayerProgress.h"
#include "flow/PopupFlow.h"
#include "ui/GuidanceMasks.h"

namespace {

namespace ids = names::analytics;

constexpr float kOpenSeconds = 0.25f;
constexpr float kOpenFromScale = 0.7f;
constexpr int kPlainContinueMoves = 12;
constexpr int kTiliEvents = 10;   // level starts of a run that are reported as "tili"
constexpr int kNamedLevels = 10;  // levels reported by number; later ones as "level0"

bool named(const engine::GameObject& o, std::initializer_list<const char*> names) {
  for (const char* n : names)
    if (o.name() == n) return true;
  return false;
}

}  // namespace

void Popup::onEnable() {
  continued_ = false;
  if (PlayOnEnable) popupFlow::sound(engine(), "swish", 0);
  if (gameObject().name() == "Tutorial")
    if (HostBridge* bridge = HostBridge::of(engine()).current) bridge->hideBannerAd();
  startRoutine(open());
}

engine::Routine Popup::open() {
  if (engine::Transform* panel = parts.panel) {
    const double start = engine().time().time;
    for (;;) {
      const float t = std::min(1.f, static_cast<float>((engine().time().time - start) / kOpenSeconds));
      const float s = kOpenFromScale + (1 - kOpenFromScale) * engine::evaluate(engine::Ease::OutBack, t);
      panel->setLocalScale({s, s});
      if (t >= 1) break;
      co_await engine::nextFrame();
    }
  }
  OnFinished();
}

void Popup::OnFinished() {
  if (parts.content) parts.content->OnAnimationFinished();
}

void Popup::PlaySoundButton() { popupFlow::sound(engine(), "click"); }

void Popup::hide() { gameObject().setActive(false); }

void Popup::CloseMenu() {
  PlaySoundButton();
  engine::Engine& e = engine();
  GameSettings& common = GameSettings::of(e);
  const engine::GameObject& popup = gameObject();
  if (popup.name() == "PreFailedBanner") {
    // Declining the continue offer plays the same level again; no life is spent.
    PlaySoundButton();
    popupFlow::loadLevel(e);
  }
  if (named(popup, {"MenuComplete", "MenuGameOver"})) GoToMap();
  if (popup.name() == "cashWindow" && common.isLevelComplete) {
    PlaySoundButton();
    Player::of(e).levelWon(popupFlow::playedLevel(e));
    popupFlow::loadLevel(e);
  }
  // Only the pause popup going gives play back: one opened over it (the life shop of its Retry)
  // returns to it.
  const MenuManager* menus = MenuManager::of(e).current;
  const engine::GameObject* pause = menus ? menus->MenuPause : nullptr;
  const bool pauseStays = pause && pause != &popup && pause->activeInHierarchy();
  if (scene().name() == "game" && gameStatus(e) == GameState::Pause && !pauseStays)
    setGameStatus(e, GameState::WaitAfterClose);
  popupFlow::sound(e, "swish", 1);
  hide();
}

void Popup::Pause() {
  // Only a level in play pauses: a win or a loss already running would be cut off.
  const GameState s = gameStatus(engine());
  if (s == GameState::Playing || s == GameState::BlockedGame) setGameStatus(engine(), GameState::Pause);
}

void Popup::ShowMenu(engine::GameObject* menu) {
  if (menu) menu->setActive(true);
}

void Popup::ShowLoading(engine::GameObject* obj) { ShowMenu(obj); }

void Popup::GoToMap() {
  PlaySoundButton();
  popupFlow::loadLevel(engine());
}

void Popup::LoseLifeAndGoMap() {
  PlayerProgress::of(engine()).SpendLife(1);
  GoToMap();
}

void Popup::Play() {
  PlaySoundButton();
  engine::Engine& e = engine();
  GameSettings::of(e).isLevelComplete = false;
  const engine::GameObject& popup = gameObject();
  if (popup.name() == "PreFailedBanner") {
    if (GameSettings::of(e).isKtgame_WhiteBag)
      GoToMap();
    else
      continueByVideo();
    return;
  }
  if (named(popup, {"MenuGameOver", "PlayMain"})) {
    GoToMap();
    return;
  }
  if (named(popup, {"MenuPlay", "MenuFailed", "MenuPause"})) startLevel();
}

void Popup::continueByVideo() {
  engine::Engine& e = engine();
  popupFlow::watchVideo(e, ids::video::label::kMoves, "增加步数", [&e, self = engine::WeakRef<Popup>(this)] {
    // The answer may come after the popup is gone or a second time for one opening (a double
    // tap on a window-ad slot): it adds moves once, to a popup still open.
    Popup* popup = self.get();
    if (!popup || popup->continued_ || !popup->gameObject().activeInHierarchy()) return false;
    popup->continued_ = true;
    LevelData& level = LevelData::of(e);
    const FieldSettings* settings = FieldSettings::of(e).current;
    level.SetLimitAmount(level.LimitAmount() + static_cast<float>(settings ? settings->ExtraFailedMoves : 0));
    setGameStatus(e, GameState::WaitAfterClose);
    popup->hide();
    return true;
  });
}

void Popup::startLevel() {
  engine::Engine& e = engine();
  PlayerProgress::Shared& lives = PlayerProgress::of(e);
  GameSettings& common = GameSettings::of(e);
  newcomerGuide::closeMasks(e);
  if (lives.Lifes >= 1) {
    // Taken from the count now; the store sees it at the next pause or scene change.
    lives.Lifes -= 1;
    common.useLift += 1;
    Analytics& analytics = Analytics::of(e);
    if (common.useLift <= kTiliEvents) analytics.send(ids::level::kLifeUsed, std::to_string(common.useLift));
    const int open = LevelData::of(e).OpenLevel();
    analytics.send(ids::level::kStartPrefix + std::to_string(open <= kNamedLevels ? open : 0), "1");
    popupFlow::loadLevel(e);
    return;
  }
  if (common.isKtgame_WhiteBag) {
    if (MenuManager* menus = MenuManager::of(e).current) menus->ShowCommonNews("体力不足");
  } else {
    BuyLifeShop();
  }
}

void Popup::RestartLevel() {
  if (PlayerProgress::of(engine()).Lifes >= 1)
    engine().loadScene(scene().name());
  else
    BuyLifeShop();
}

void Popup::PlayTutorial() { setGameStatus(engine(), GameState::Playing); }

void Popup::GoOnFailed() {
  LevelData& level = LevelData::of(engine());
  level.SetLimitAmount(level.LimitAmount() + kPlainContinueMoves);
  setGameStatus(engine(), GameState::WaitAfterClose);
  hide();
}

void Popup::Next() {
  PlaySoundButton();
  CloseMenu();
}

void Popup::BuyGems() {
  PlaySoundButton();
  if (MenuManager* menus = MenuManager::of(engine()).current) menus->ShowCurrencyShop();
}

void Popup::Buy(engine::GameObject&) {
  // The gem packs are shown but sell nothing: gems change only by spending and refills.
  PlaySoundButton();
}

// The life shop opens (through PlayerProgress's notification) only while lives are below the cap.
void Popup::BuyLifeShop() { PlayerProgress::of(engine()).BuyLifeShop(); }

void Popup::BuyLife() {
  const std::string price = parts.PriceRefill ? parts.PriceRefill->text : std::string();
  if (PlayerProgress::of(engine()).BuyLife(price) == PlayerProgress::Shared::Refill::Done) CloseMenu();
}

void Popup::ShowAds() { CloseMenu(); }

void Popup::ShowGameOver() {
  popupFlow::sound(engine(), "gameOver");
  if (MenuManager* menus = MenuManager::of(engine()).current; menus && menus->MenuGameOver)
    menus->MenuGameOver->setActive(true);
  hide();
}

void Popup::ShowSettings(engine::GameObject& panel) {
  PlaySoundButton();
  panel.setActive(!panel.activeSelf());
}

void Popup::Quit() {
  if (scene().name() == "game") {
    PlayerProgress::of(engine()).AddLife(1);
    GoToMap();
  } else {
    engine().quit();
  }
}

bool Popup::closable() const {
  const engine::Button* close = parts.closeButton;
  return close && close->gameObject().activeInHierarchy() && close->isInteractable();
}
