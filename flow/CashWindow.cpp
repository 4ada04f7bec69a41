/*
 * Shows a payment, plays its collection and then hands control back to the level flow. onEnable
 * resets the window and fills the texts from the settings and the player's balance; a tap on
 * collect runs CloseWindow, which hides the panel and starts flyPackets. The last packet's arrival
 * calls hideMySelf, which closes the popup and picks what comes next. collecting_ locks the window
 * from that tap until the next onEnable, and redPackList holds the packets weakly while the
 * routine waits.
 */
#include "flow/CashWindow.h"

#include "bridge/AdStrategy.h"
#include "core/CashText.h"
#include "core/GameSettings.h"
#include "core/Texts.h"
#include "economy/Player.h"
#include "engine/Engine.h"
#include "engine/Random.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "flow/FlyingRedPack.h"
#include "flow/GameStateMachine.h"
#include "flow/MenuManager.h"
#include "flow/Popup.h"
#include "flow/PopupFlow.h"
#include "flow/RateUsWindow.h"
#include "flow/ShownName.h"
#include "flow/TopCashLabel.h"

namespace {

// At 60 frames a second the 20 packets take about 1.2 seconds: 0.4 to gather, 19 frames (0.32)
// until the last one leaves, and 0.5 for its flight.
constexpr float kGatherSeconds = 0.4f;
constexpr float kFlightSeconds = 0.5f;
constexpr float kFlightScale = 0.5f;

void setText(engine::Text* label, std::string text) {
  if (label) label->text = std::move(text);
}

}  // namespace

// One label service is shared through the engine. Its hooks may be unset, so this window tests
// each one before calling it.
TopCashLabel& TopCashLabel::of(engine::Engine& engine) { return engine.services().get<TopCashLabel>(); }

void CashWindow::onEnable() {
  engine::Engine& e = engine();
  collecting_ = false;
  setText(parts.lbTitle, popupFlow::uiText(e, 11));
  if (parts.tipsBg) parts.tipsBg->setActive(true);
  if (parts.topTips) parts.topTips->setActive(false);
  // Undoes the clearing by CloseWindow at the last collection; without this the window would open
  // again with an invisible background.
  if (parts.background && backgroundCleared_) {
    parts.background->color = backgroundColor_;
    backgroundCleared_ = false;
  }
  // Packets are created as children of the window, so those left from an earlier collection are
  // found here and removed.
  for (engine::Transform* child : transform().children())
    if (child->gameObject().getComponent<FlyingRedPack>()) e.destroy(child->gameObject());
  redPackList.clear();
  AdStrategy::of(e).showInterstitialAd();
  Player& data = Player::of(e);
  setText(parts.lbRedPackNum, cashText(e, GameSettings::of(e).interactiveWalletData.amount));
  setText(parts.lbCashNum, cashText(e, data.getCash()));
  setText(parts.lbTopCashNum, cashText(e, data.getCash()));
  setText(parts.lbRedPackNumTip, popupFlow::uiText(e, 21));
  setText(parts.lbCashNumTips, popupFlow::uiText(e, 22));
  if (parts.TopuserName) parts.TopuserName->text = data.hasUserData() ? shownName(Texts::of(e), data.myUserInfo()) : std::string();
  if (const std::string& head = MenuManager::of(e).headImg; parts.Topuser_Head && !head.empty())
    parts.Topuser_Head->sprite = head;
}

engine::Vec2 CashWindow::epObj() const {
  const TopCashLabel& label = TopCashLabel::of(engine());
  if (label.worldPosition) return label.worldPosition();
  return parts.labelPlace ? parts.labelPlace->position() : transform().position();
}

void CashWindow::CloseWindow() {
  if (collecting_) return;
  collecting_ = true;
  if (parts.tipsBg) parts.tipsBg->setActive(false);
  // Unseen but still taking touches: a tap during the flight must not reach the field.
  if (parts.background && !backgroundCleared_) {
    // Saved only while the background isn't cleared yet, so the clear colour is never kept as the
    // one to restore.
    backgroundColor_ = parts.background->color;
    parts.background->color = engine::Color::clear();
    backgroundCleared_ = true;
  }
  startRoutine(flyPackets());
}

engine::Routine CashWindow::flyPackets() {
  engine::Engine& e = engine();
  redPackList.clear();
  const engine::Vec2 gather = parts.redPackObj ? parts.redPackObj->position() : transform().position();
  engine::Random& random = e.random();
  for (int i = 0; i < kPackets; ++i) {
    engine::GameObject* packet = e.instantiate("Prefabs/redPackAni", &transform());
    if (!packet) continue;
    auto* fly = packet->getComponent<FlyingRedPack>();
    auto* picture = packet->getComponent<engine::Image>();
    if (!fly || !picture) continue;
    // Each packet starts at the gathering point with zero scale and zero alpha, and the three
    // tweens bring it in from there together.
    packet->transform().setPosition(gather);
    packet->transform().setLocalScale({0, 0});
    picture->color = engine::Color{1, 1, 1, 0};
    engine::tween::color(*picture, engine::Color::white(), kGatherSeconds).setEase(engine::Ease::Linear);
    engine::tween::scale(packet->transform(), 1.f, kGatherSeconds).setEase(engine::Ease::Linear);
    // Scatters the packets up to 2 units sideways and 1 up or down, so they don't lie in a single
    // pile.
    const engine::Vec2 spread{random.range(-2.f, 2.f), random.range(-1.f, 1.f)};
    engine::tween::move(packet->transform(), gather + spread, kGatherSeconds).setEase(engine::Ease::Linear);
    redPackList.push_back(fly);
  }
  co_await engine::waitSeconds(kGatherSeconds);
  popupFlow::sound(e, "getCashWav");
  const engine::Vec2 to = epObj();
  for (std::size_t i = 0; i < redPackList.size(); ++i) {
    // A packet may have been destroyed during the waits; its weak reference then gives null and it
    // is passed over.
    if (FlyingRedPack* fly = redPackList[i].get()) {
      engine::tween::scale(fly->transform(), kFlightScale, kFlightSeconds).setEase(engine::Ease::Linear);
      CallBack<> arrived;
      // The flights last equally long and start one per frame, so the last in the list (index 19
      // of 20) also lands last, and its arrival may close the window.
      if (i + 1 == redPackList.size()) arrived = [this] { hideMySelf(); };
      fly->showRedPack(0, kFlightSeconds, fly->transform().position(), to, std::move(arrived));
    }
    co_await engine::nextFrame();
  }
}

void CashWindow::hideMySelf() {
  engine::Engine& e = engine();
  const GameSettings& common = GameSettings::of(e);
  // Copied before the window closes, so the steps below still go by this payment if closing
  // changes the settings.
  const WalletEntry paid = common.interactiveWalletData;
  if (const TopCashLabel& label = TopCashLabel::of(e); label.ShowTopCashUI2) label.ShowTopCashUI2(paid.amount);
  if (Popup* handler = getComponent<Popup>())
    handler->CloseMenu();
  else
    gameObject().setActive(false);
  afterCashWindowClosed(e);
  MenuManager* menus = MenuManager::of(e).current;
  GameStateMachine* events = GameStateMachine::of(e).current;
  // At most one branch runs, and the order matters: a payment labelled interactiveWalletData leads
  // to the tutorial even when gameType is "pass", and waiting red-pack window data goes before the
  // win or fail screen.
  if (paid.label == "interactiveWalletData") {
    if (menus) menus->ShowTutorial();
  } else if (!common.myOpenRedPackWindowData.empty()) {
    if (menus && menus->redPackCashWindow) menus->redPackCashWindow->setActive(true);
  } else if (common.gameType == "pass") {
    if (events) events->ShowWin();
  } else if (common.gameType == "Fail") {
    if (events) events->ShowFail();
  }
}
