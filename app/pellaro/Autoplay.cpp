#include "app/pellaro/Autoplay.h"

#include <spdlog/spdlog.h>

#include <algorithm>
#include <chrono>

#include "bridge/HostBridge.h"
#include "core/BoostType.h"
#include "core/GameStatus.h"
#include "core/Names.h"
#include "economy/Player.h"
#include "engine/Camera.h"
#include "engine/Engine.h"
#include "engine/Prefs.h"
#include "engine/Resources.h"
#include "engine/ui/Button.h"
#include "engine/ui/FocusGroup.h"
#include "engine/ui/UiReach.h"
#include "field/Lamp.h"
#include "field/LevelController.h"
#include "field/LevelRun.h"
#include "field/ShotBot.h"
#include "flow/GameStateMachine.h"
#include "flow/MenuManager.h"
#include "flow/PlayerProgress.h"

namespace {

using PointerType = engine::PointerEvent::Type;

constexpr int kHoldFrames = 2;  // the finger rests on an aim this long, so the aim line follows it

// The popups of the running level scene that are open, in drawing order, with the banners the
// state machine shows by itself.
std::vector<engine::GameObject*> shownPopups(engine::Engine& engine) {
  std::vector<engine::GameObject*> out;
  if (const MenuManager* menus = MenuManager::of(engine).current) out = menus->openPopups();
  if (const GameStateMachine* events = GameStateMachine::of(engine).current)
    for (engine::GameObject* banner : {events->parts.PreTutorial, events->parts.LevelCleared, events->parts.OutOfMoves})
      if (banner && banner->activeInHierarchy()) out.insert(out.begin(), banner);
  return out;
}

bool within(const engine::GameObject& o, const engine::GameObject& root) {
  for (const engine::Transform* t = &o.transform(); t; t = t->parent())
    if (&t->gameObject() == &root) return true;
  return false;
}

}  // namespace

// Whether one of the shown popups lies over the wallet's close button.
bool Autoplay::coversWallet(const std::vector<engine::GameObject*>& shown) const {
  const engine::GameObject* close = wallet_.closeButton();
  if (!close) return false;
  const engine::UiReach reach = engine::uiReach(engine_, *close);
  if (reach.result != engine::UiReach::Result::Covered || !reach.cover) return false;
  return std::any_of(shown.begin(), shown.end(), [&](const engine::GameObject* p) { return within(*reach.cover, *p); });
}

Autoplay::Autoplay(engine::Engine& engine, Host host) : engine_(engine), host_(std::move(host)) { loadTable(); }

void Autoplay::loadTable() {
  auto doc = engine_.resources().loadTable("Autoplay/popups");
  if (!doc || !doc->is_object()) {
    spdlog::warn("autoplay: no table Autoplay/popups; every popup gets its first button");
    return;
  }
  if (auto s = doc->find("settleSeconds"); s != doc->end() && s->is_number()) settleSeconds_ = s->get<double>();
  if (auto s = doc->find("retrySeconds"); s != doc->end() && s->is_number()) retrySeconds_ = s->get<double>();
  auto readList = [&doc](const char* key, std::map<std::string, std::vector<std::string>>& table) {
    auto popups = doc->find(key);
    if (popups == doc->end() || !popups->is_object()) return;
    for (const auto& [name, buttons] : popups->items()) {
      if (!buttons.is_array()) continue;
      std::vector<std::string>& list = table[name];
      for (const auto& b : buttons)
        if (b.is_string()) list.push_back(b.get<std::string>());
    }
  };
  readList("popups", table_);
  readList("withoutVideos", withoutVideos_);
}

std::vector<std::string> Autoplay::buttonsFor(const std::string& popup) const {
  // A video that just failed would fail again: the popup is declined instead (a packet paid
  // without a video is still collected).
  if (auto it = withoutVideos_.find(popup);
      it != withoutVideos_.end() && HostBridge::videoFailedLately(engine_) && !packets_.freePacketShown())
    return it->second;
  auto it = table_.find(popup);
  return it == table_.end() ? std::vector<std::string>{} : it->second;
}

bool Autoplay::tap(const engine::GameObject& target) {
  const engine::UiReach reach = engine::uiReach(engine_, target);
  if (!reach.reached()) return false;
  engine_.input().push({PointerType::Press, reach.point});
  engine_.input().push({PointerType::Release, reach.point});
  lastPress_ = engine_.time().time;
  return true;
}

void Autoplay::beforeFrame() {
  if (held_ > 0) {
    if (--held_ == 0) engine_.input().push({PointerType::Release, aim_});
    return;
  }
  if (engine_.input().queued() > 0) return;  // the last press is still on its way
  if (const std::string typed = wallet_.textToType(); !typed.empty()) {
    engine_.input().push(engine::TextEvent{typed});
    return;
  }
  if (answerHost() || answerGuidance() || answerPopup()) return;
  playTurn();
}

// A host screen covers everything: an advertisement is closed, a rewarded video plays out.
bool Autoplay::answerHost() {
  const Host::Screen shown = host_.shown ? host_.shown() : Host::Screen::None;
  if (shown == Host::Screen::None) return false;
  waitOn("popup", shown == Host::Screen::Video ? "HostVideo" : "HostScreen");
  if (shown == Host::Screen::Other && engine_.time().time - waiting_->since >= settleSeconds_)
    if (const engine::GameObject* close = engine_.persistentScene().find(host_.closePath)) tap(*close);
  return true;
}

bool Autoplay::answerPopup() {
  // The wallet covers the popups and the work windows it is opened from, but not a popup opened
  // after it (a red packet that came while it was open): that one is answered first.
  const std::vector<engine::GameObject*> shown = shownPopups(engine_);
  if (wallet_.shown() && !coversWallet(shown)) {
    top_ = nullptr;
    return answerWallet(engine_.time().time);
  }
  if (shown.empty()) {
    top_ = nullptr;
    return false;
  }
  engine::GameObject* top = shown.back();
  const double now = engine_.time().time;
  if (top != top_) {
    top_ = top;
    topName_ = top->name();
    topSince_ = now;
    nextButton_ = 0;
    lastPress_ = -1;
  }
  if (work_.owns(*top)) return answerWork(now);
  if (social_.owns(*top)) return answerScreen(now, social_.shownWindow(), [this] { return social_.nextButton(); });
  if (daily_.owns(*top)) return answerDaily(*top, now);
  if (bonus_.owns(*top)) return answerBonus(now);
  waitOn("popup", topName_);
  // A banner takes no touches and ends by itself; so does the loading overlay.
  auto* keys = top->getComponent<engine::FocusGroup>();
  if (!keys) return true;
  if (now - topSince_ < settleSeconds_) return true;
  if (lastPress_ >= 0 && now - lastPress_ < retrySeconds_) return true;
  const std::vector<std::string> buttons = buttonsFor(topName_);
  // The named buttons in turn (one that is hidden or covered is passed over), then again from
  // the first; without names, the popup's own first button.
  for (std::size_t tried = 0; tried < std::max<std::size_t>(buttons.size(), 1); ++tried) {
    const engine::GameObject* target = nullptr;
    if (buttons.empty()) {
      if (engine::Button* b = keys->focused()) target = &b->gameObject();
    } else {
      const engine::Transform* at = top->transform().find(buttons[nextButton_ % buttons.size()]);
      target = at ? &at->gameObject() : nullptr;
      ++nextButton_;
    }
    if (target && tap(*target)) return true;
  }
  return true;
}

bool Autoplay::answerDaily(const engine::GameObject& window, double now) {
  return answerScreen(now, window.name(), [this, &window] { return daily_.nextButton(window); });
}

// The work screen is answered by its own rules; each of its windows is waited on and settled
// on as a popup of its own.
bool Autoplay::answerWork(double now) {
  if (!mayPress(work_.shownWindow(), now)) return true;
  if (const engine::GameObject* cashOut = wallet_.workButtonIfDue(); cashOut && tap(*cashOut)) return true;
  if (const engine::GameObject* button = work_.nextButton()) tap(*button);
  return true;
}

// The wallet likewise, by its own rules; it waits while a cash-out is in flight. Its rules know
// what each press did, so the next comes once the window settled.
bool Autoplay::answerWallet(double now) {
  // The server answers in its own time, on the wall clock, however fast the frames run.
  if (wallet_.awaitingAnswer()) {
    const auto wall = std::chrono::steady_clock::now().time_since_epoch();
    waitOn("server", "cash-out answer", std::chrono::duration<double>(wall).count());
    return true;
  }
  if (!mayPress(wallet_.shownWindow(), now, settleSeconds_)) return true;
  if (const engine::GameObject* button = wallet_.nextButton()) tap(*button);
  return true;
}

// The share canvas and the daily windows likewise, each window waited on as a popup of its own.
bool Autoplay::answerScreen(double now, const std::string& window, const std::function<const engine::GameObject*()>& next) {
  if (!mayPress(window, now)) return true;
  if (const engine::GameObject* button = next()) tap(*button);
  return true;
}

// A window of a screen with rules of its own, waited on as a popup of its own: whether it has
// settled and the last press had its time, so the next may come.
bool Autoplay::mayPress(const std::string& window, double now, std::optional<double> pause) {
  if (window != topName_) {
    topName_ = window;
    topSince_ = now;
    lastPress_ = -1;
  }
  waitOn("popup", window);
  if (now - topSince_ < settleSeconds_) return false;
  return lastPress_ < 0 || now - lastPress_ >= pause.value_or(retrySeconds_);
}

// The guidance mask lets one control take touches: that one is pressed, once it settled.
bool Autoplay::answerGuidance() {
  const engine::GameObject* target = social_.guidedButton();
  if (!target) return false;
  waitOn("popup", "Guidance");
  const double now = engine_.time().time;
  if (lastPress_ >= 0 && now - lastPress_ < settleSeconds_) return true;
  tap(*target);
  return true;
}

// The bonus window: its taps come as fast as the input takes them while they count.
bool Autoplay::answerBonus(double now) {
  waitOn("popup", topName_);
  if (bonus_.counting()) return true;
  const engine::GameObject* button = bonus_.button();
  if (bonus_.tapping()) {
    if (button) tap(*button);
    return true;
  }
  if (now - topSince_ < settleSeconds_ || (lastPress_ >= 0 && now - lastPress_ < retrySeconds_)) return true;
  if (const engine::GameObject* idle = bonus_.idleButton()) tap(*idle);
  return true;
}

bool Autoplay::playTurn() {
  const GameState state = gameStatus(engine_);
  if (!shotMayBeFired(engine_, true)) {
    if (LevelController::of(engine_).current) waitOn("turn", std::string(gameStateName(state)));
    return false;
  }
  // Between shots the wallet is visited when its work is due.
  if (const engine::GameObject* wallet = work_.walletButtonIfDue(); wallet && tap(*wallet)) return true;
  if (const engine::GameObject* counter = packets_.counterIfDue(); counter && tap(*counter)) return true;
  if (const engine::GameObject* wallet = wallet_.levelButtonIfDue(); wallet && tap(*wallet)) return true;
  if (const engine::GameObject* daily = daily_.buttonIfDue(); daily && tap(*daily)) return true;
  if (const engine::GameObject* bonus = bonus_.buttonIfDue(); bonus && tap(*bonus)) return true;
  if (const engine::GameObject* bubble = reward_.bubbleIfShown(); bubble && tap(*bubble)) return true;
  if (const engine::GameObject* icon = social_.iconIfDue(); icon && tap(*icon)) return true;
  // The bot may use the boosts the player has in store; each goes through its button.
  Player& data = Player::of(engine_);
  ShotBot bot({data.getBoostNum(static_cast<int>(BoostType::ColorBallBoost)),
               data.getBoostNum(static_cast<int>(BoostType::AimBoost)), true});
  const std::optional<ShotBot::Choice> choice = bot.choose(engine_);
  if (!choice) {
    waitOn("turn", "NoShot");
    return false;
  }
  if (preparedShot_ != shots_ && prepare(*choice)) return true;  // asked again once it is in place
  aim_ = engine_.camera().worldToScreen(choice->aim);
  engine_.input().push({PointerType::Press, aim_});
  held_ = kHoldFrames;
  ++shots_;
  waiting_.reset();
  return true;
}

// A lamp or boost the bot asked for, tapped as a player would; once a shot.
bool Autoplay::prepare(const ShotBot::Choice& choice) {
  const engine::GameObject* button = nullptr;
  if (choice.lamp) {
    button = &choice.lamp->gameObject();
  } else if (choice.colorBall) {
    button = engine_.find("BoostCanvas/Boost_ColorBallBoost");
  } else if (choice.aimBoost) {
    button = engine_.find("BoostCanvas/Boost_AimBoost");
  }
  if (!button) return false;
  preparedShot_ = shots_;
  return tap(*button);
}

// The same thing waited on since `since`: a stall once it passes 30 s, told once.
void Autoplay::waitOn(const std::string& kind, const std::string& name, std::optional<double> at) {
  const std::string key = kind + ":" + name;
  const double now = at.value_or(engine_.time().time);
  if (!waiting_ || waiting_->key != key) waiting_ = Waiting{key, now, false};
  if (!waiting_->reported && now - waiting_->since > kStallSeconds) {
    waiting_->reported = true;
    stalls_.push_back({kind, name, frames_, now - waiting_->since});
    spdlog::warn("autoplay: waited {:.0f} s on the {} {}", now - waiting_->since, kind, name);
  }
}

void Autoplay::afterFrame() {
  ++frames_;
  const int state = static_cast<int>(gameStatus(engine_));
  if (state != lastState_) {
    // The level controller's start asks for WaitForPopup: a level scene is starting.
    if (state == static_cast<int>(GameState::WaitForPopup)) ++started_;
    if (state == static_cast<int>(GameState::WinMenu)) ++won_;
    // Out of moves: a video's extra moves play on (a continue), anything else ends the level.
    if (lastState_ == static_cast<int>(GameState::PreFailed))
      ++(state == static_cast<int>(GameState::WaitAfterClose) ? continued_ : lost_);
    lastState_ = state;
  }
  watchPopups();
}

void Autoplay::watchPopups() {
  std::map<std::string, bool> now;
  for (const engine::GameObject* p : shownPopups(engine_)) now[p->name()] = true;
  for (const auto& [name, on] : now)
    if (!open_.count(name)) ++seen_[name];
  open_ = std::move(now);
}

nlohmann::ordered_json Autoplay::summary() const {
  engine::Prefs& prefs = engine_.prefs();
  auto stored = [&prefs](const char* key) -> nlohmann::ordered_json {
    if (!prefs.hasKey(key)) return nullptr;
    return prefs.getInt(key);
  };
  nlohmann::ordered_json j;
  j["frames"] = frames_;
  j["levels_started"] = started_;
  j["levels_won"] = won_;
  j["levels_lost"] = lost_;
  j["levels_continued"] = continued_;
  j["shots"] = shots_;
  j["open_level"] = stored(names::prefs::kOpenLevel);
  j["show_level"] = stored(names::prefs::kShowLevel);
  const PlayerProgress::Shared& progress = PlayerProgress::of(engine_);
  j["lives"] = progress.Lifes;
  j["gems"] = progress.Gems;
  Player& data = Player::of(engine_);
  j["balance"] = data.hasUserData() ? nlohmann::ordered_json(data.getCash()) : nullptr;
  j["popups"] = nlohmann::ordered_json::object();
  for (const auto& [name, n] : seen_) j["popups"][name] = n;
  j["stalls"] = nlohmann::ordered_json::array();
  for (const Stall& s : stalls_)
    j["stalls"].push_back({{"kind", s.kind}, {"name", s.name}, {"frame", s.frame}, {"seconds", s.seconds}});
  return j;
}
