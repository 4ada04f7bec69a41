/*
 * Keeps lives, gems and the countdown to the next life in one Shared object per engine, while the
 * scene's component ties it to the settings, the app events and the store. awake claims
 * Shared::current, and a component that did not get it leaves the counts alone in start and
 * onDisable. start reads the store first, then takes the cap and refill time from the field's
 * settings. On the first start of a run DateOfRestLife goes back to the stored exit time, so the
 * next countRefill also pays for the time away. Pause and disable count up to now before they
 * write.
 */
#include "flow/PlayerProgress.h"

#include <spdlog/spdlog.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>

#include "core/GameSettings.h"
#include "core/GameStatus.h"
#include "core/Names.h"
#include "engine/Engine.h"
#include "engine/Prefs.h"
#include "engine/Resources.h"
#include "engine/audio/AudioSource.h"
#include "engine/ui/RectTransform.h"
#include "field/Ball.h"
#include "field/FieldSettings.h"
#include "field/LevelData.h"
#include "flow/GameMusic.h"
#include "flow/SoundPlayer.h"
#include "flow/SoundSettings.h"

namespace {

// Counts never wrap around, however large a bonus or a stored value.
int sum(int a, int b) {
  // The 64-bit total is exact before it is cut to int: 2147483647 + 1 gives 2147483648, which
  // becomes 2147483647.
  const int64_t s = int64_t(a) + int64_t(b);
  return int(std::clamp<int64_t>(s, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

engine::Clock::Seconds nowOf(engine::Engine& e) {
  return std::chrono::floor<std::chrono::seconds>(e.clock().now());
}

}  // namespace

// The stored counts from the start: an operation before the first level scene (a reward in
// the loading scene) changes them, not a zero.
PlayerProgress::Shared::Shared(engine::Engine& engine) : engine_(engine) {
  // The cap and refill time set here hold until a component starts: start() replaces both with the
  // field's settings.
  const GameSettings& common = GameSettings::of(engine);
  CapOfLife = common.MaxLift;
  refillSeconds = float(common.addLiftTime_Min) * 60.f;
  Gems = engine.prefs().getInt(names::prefs::kGems);
  Lifes = std::max(0, engine.prefs().getInt(names::prefs::kLives));
}

PlayerProgress::Shared& PlayerProgress::of(engine::Engine& engine) { return engine.services().get<Shared>(); }

void PlayerProgress::Shared::storeGems() {
  engine_.prefs().setInt(names::prefs::kGems, Gems);
  engine_.prefs().save();
}

void PlayerProgress::Shared::storeLifes() {
  engine_.prefs().setInt(names::prefs::kLives, Lifes);
  engine_.prefs().save();
}

void PlayerProgress::Shared::SetGems(int n) {
  Gems = n;
  storeGems();
}

void PlayerProgress::Shared::AddGems(int n) {
  Gems = sum(Gems, n);
  storeGems();
}

void PlayerProgress::Shared::SpendGems(int n) {
  SoundPlayer::play(engine_, "coins");
  Gems = sum(Gems, -n);
  storeGems();
}

void PlayerProgress::Shared::RestoreLifes() {
  Lifes = CapOfLife;
  storeLifes();
}

void PlayerProgress::Shared::AddLife(int n) {
  Lifes = sum(Lifes, n);
  storeLifes();
}

void PlayerProgress::Shared::SpendLife(int n) {
  if (Lifes < 1) return;
  Lifes = sum(Lifes, -n);
  storeLifes();
}

PlayerProgress::Shared::Refill PlayerProgress::Shared::BuyLife(std::string_view label) {
  while (!label.empty() && label.front() == ' ') label.remove_prefix(1);
  while (!label.empty() && label.back() == ' ') label.remove_suffix(1);
  // The number must fill the whole trimmed label: "120" passes, "12a" stops at the a and fails the
  // end check, and "-5" parses but is refused as negative. A price of 0 is accepted.
  int price = -1;
  auto [end, ec] = std::from_chars(label.data(), label.data() + label.size(), price);
  if (label.empty() || ec != std::errc{} || end != label.data() + label.size() || price < 0) {
    spdlog::error("the life refill price \"{}\" is not a whole number of gems; nothing bought", label);
    return Refill::BadPrice;
  }
  // A balance equal to the price is enough. With 100 gems and a price of 120 the shop is asked for
  // and nothing is spent here.
  if (Gems < price) {
    OnCurrencyShopWanted();
    return Refill::NotEnoughGems;
  }
  SpendGems(price);
  RestoreLifes();
  return Refill::Done;
}

bool PlayerProgress::Shared::BuyLifeShop() {
  if (Lifes >= CapOfLife) return false;
  OnLifeShopWanted();
  return true;
}

void PlayerProgress::Shared::OnLevelClicked(const engine::GameObject* sender, int level) {
  // A level button already took its click through the UI; a touch on the map must not be one
  // meant for a popup above it.
  const bool throughUi = sender && sender->getComponent<engine::RectTransform>();
  if (!throughUi && engine_.input().overUi()) return;
  if (levelChoiceBlocked && levelChoiceBlocked()) return;
  if (level < 1) return;
  // Shown levels past the last numbered level file play the endless one.
  const int file = level <= LevelData::numberedLevels(engine_.resources()) ? level : LevelData::kEndlessLevel;
  engine_.prefs().setInt(names::prefs::kOpenLevel, file);
  engine_.prefs().save();
  openLevel = file;
  LevelData::of(engine_).GetTargetOnLevel(file);
  // Comes last, so whatever reacts to PlayMenu finds the chosen level already stored and in
  // openLevel.
  setGameStatus(engine_, GameState::PlayMenu);
}

// Example with a 900 s period, a cap of 5, 2 lives, a countdown of 100 and 1000 s passed: the
// first life uses 99 s and leaves 901, the second uses 899 and leaves 2, which is too little for a
// third. The result is 4 lives and a countdown of 898.
void PlayerProgress::Shared::countRefill(engine::Clock::Seconds now) {
  // At least one second, so a refill time of zero in the settings still gives a usable countdown.
  const float period = std::max(1.f, refillSeconds);
  // Nothing passed, or the clock went back: nothing to count.
  const double seconds = now > DateOfRestLife ? double((now - DateOfRestLife).count()) : 0;
  // The mark moves even when lives are full or the clock went back; otherwise time spent at the
  // cap would be paid out after the next life is lost.
  DateOfRestLife = now;
  if (Lifes >= CapOfLife) {
    RestLifeTimer = 0;
    return;
  }
  // A countdown of 0 means none was running, so a full one starts. One longer than the period, as
  // after the refill time was shortened, is cut to it.
  if (RestLifeTimer <= 0 || RestLifeTimer > period) RestLifeTimer = period;
  double left = seconds;
  int gained = 0;
  // A life comes as the countdown reaches its last second.
  while (Lifes + gained < CapOfLife && left >= RestLifeTimer - 1) {
    left -= std::max(0.f, RestLifeTimer - 1);
    ++gained;
    RestLifeTimer = period;
  }
  if (Lifes + gained >= CapOfLife)
    RestLifeTimer = 0;
  else
    RestLifeTimer -= float(left);
  // AddLife stores the lives, but the countdown stays in memory until pause or disable writes it.
  if (gained > 0) AddLife(gained);
}

// ---- the component ----

void PlayerProgress::awake() {
  Shared& shared = of(engine());
  // A second component removes its whole object and leaves the first one's claim untouched.
  if (shared.current && shared.current != this) {
    engine().destroy(gameObject());
    return;
  }
  shared.current = this;
}

void PlayerProgress::onEnable() {
  engine::AppEvents& app = engine().appEvents();
  pauseSubscription_ = app.OnApplicationPause.subscribe([this](bool p) { OnApplicationPause(p); });
  focusSubscription_ = app.OnApplicationFocus.subscribe([this](bool f) { OnApplicationFocus(f); });
  threwSubscription_ = Ball::of(engine()).OnThrew.subscribe([this] { BoostActivated = false; });
}

void PlayerProgress::start() {
  Shared& shared = of(engine());
  if (shared.current != this) return;
  // A scene without field settings gets its own, filled from the game scene's table. The
  // dereference below relies on the new component having become current by then.
  if (!FieldSettings::of(engine()).current) {
    auto& settings = scene().createObject("LevelEditorBase").addComponent<FieldSettings>();
    if (auto doc = engine().resources().loadTable("Scenes/game"); doc && doc->is_object() && doc->contains("settings")) {
      try {
        settings.configure(doc->at("settings"), "Scenes/game");
      } catch (const std::exception& e) {
        spdlog::error("{}; the game settings keep their defaults", e.what());
      }
    }
  }
  const FieldSettings& settings = *FieldSettings::of(engine()).current;
  readStore();
  shared.CapOfLife = settings.CapOfLife;
  TotalTimeForRestLifeHours = settings.TotalTimeForRestLifeHours;
  TotalTimeForRestLifeMin = settings.TotalTimeForRestLifeMin;
  TotalTimeForRestLifeSec = settings.TotalTimeForRestLifeSec;
  shared.refillSeconds = TotalTimeForRestLifeHours * 3600 + TotalTimeForRestLifeMin * 60 + TotalTimeForRestLifeSec;

  engine::Prefs& prefs = engine().prefs();
  // The launched flag is written together with the starting gems and lives, so later starts do not
  // grant them again. Music and sound must be stored before applySoundSettings below, which reads
  // them back from the store.
  if (prefs.getInt(names::prefs::kLaunched) == 0) {
    shared.FirstTime = true;
    shared.Lifes = shared.CapOfLife;
    shared.Gems = settings.FirstGems;
    prefs.transaction([&] {
      prefs.setInt(names::prefs::kGems, shared.Gems);
      prefs.setInt(names::prefs::kLives, shared.Lifes);
      prefs.setInt(names::prefs::kLaunched, 1);
      prefs.setFloat(names::prefs::kMusic, 1.f);
      prefs.setInt(names::prefs::kSound, 1);
    });
    prefs.save();
  }
  applySoundSettings();
  shared.boostPurchased = false;
}

void PlayerProgress::readStore() {
  Shared& shared = of(engine());
  const engine::Prefs& prefs = engine().prefs();
  // Stored values that cannot be right are read as the nearest that can.
  float timer = prefs.getFloat(names::prefs::kRestLifeTimer);
  shared.RestLifeTimer = std::isfinite(timer) ? std::max(0.f, timer) : 0.f;
  shared.Gems = prefs.getInt(names::prefs::kGems);
  shared.Lifes = std::max(0, prefs.getInt(names::prefs::kLives));
  shared.openLevel = LevelData::of(engine()).OpenLevel();
  if (shared.loaded) return;
  // The time away is counted from the last exit once per run; later scenes go on from there.
  shared.loaded = true;
  shared.DateOfExit = prefs.getString(names::prefs::kDateOfExit);
  const engine::Clock::Seconds now = nowOf(engine());
  // Now is the fallback: an empty, zero, unreadable or future exit time leaves the mark here, and
  // no time away is counted.
  shared.DateOfRestLife = now;
  if (shared.DateOfExit.empty() || shared.DateOfExit == engine::Clock::zeroDateTime()) return;
  if (auto exit = engine::Clock::parseDateTime(shared.DateOfExit); exit && engine::Clock::holds(*exit)) {
    if (*exit <= now) shared.DateOfRestLife = *exit;
  } else {
    spdlog::warn("the stored exit time \"{}\" is not a date-time from {}; the time away is not counted",
                 shared.DateOfExit, engine::Clock::heldRange());
  }
}

void PlayerProgress::applySoundSettings() {
  engine::Prefs& prefs = engine().prefs();
  if (engine::AudioSource* music = GameMusic::source(engine()))
    music->volume = std::clamp(prefs.getFloat(names::prefs::kMusic), 0.f, 1.f);
  const int sound = prefs.getInt(names::prefs::kSound);
  if (SoundPlayer* player = SoundPlayer::find(engine()); player && player->audioSource)
    player->audioSource->volume = sound != 0 ? 1.f : 0.f;
  applyStoredSoundVolume(engine());
}

void PlayerProgress::OnApplicationPause(bool paused) {
  if (!paused) return;
  Shared& shared = of(engine());
  const engine::Clock::Seconds now = nowOf(engine());
  // Counting and the exit time use the same moment, so the next run resumes exactly where this
  // count stopped.
  shared.countRefill(now);
  shared.DateOfExit = engine::Clock::dateTime(now);
  engine::Prefs& prefs = engine().prefs();
  prefs.transaction([&] {
    if (shared.RestLifeTimer > 0) prefs.setFloat(names::prefs::kRestLifeTimer, shared.RestLifeTimer);
    // Needed even though AddLife and SpendLife store at once: Popup::startLevel lowers Lifes
    // directly.
    prefs.setInt(names::prefs::kLives, shared.Lifes);
    prefs.setString(names::prefs::kDateOfExit, shared.DateOfExit);
    prefs.setInt(names::prefs::kGems, shared.Gems);
  });
  prefs.save();
}

void PlayerProgress::OnApplicationFocus(bool) {
  engine::AudioSource* music = GameMusic::source(engine());
  if (music && music->isActiveAndEnabled() && music->isPlaying()) music->play();
}

void PlayerProgress::onDisable() {
  engine::AppEvents& app = engine().appEvents();
  // The callbacks hold this component's pointer, so they are removed before the check for current,
  // for a duplicate as well.
  app.OnApplicationPause.unsubscribe(pauseSubscription_);
  app.OnApplicationFocus.unsubscribe(focusSubscription_);
  Ball::of(engine()).OnThrew.unsubscribe(threwSubscription_);
  pauseSubscription_ = focusSubscription_ = threwSubscription_ = 0;

  Shared& shared = of(engine());
  if (shared.current != this) return;
  const engine::Clock::Seconds now = nowOf(engine());
  shared.countRefill(now);
  engine::Prefs& prefs = engine().prefs();
  prefs.transaction([&] {
    prefs.setFloat(names::prefs::kRestLifeTimer, shared.RestLifeTimer);
    prefs.setInt(names::prefs::kLives, shared.Lifes);
    // Between scenes of one run DateOfRestLife carries the count; readStore turns the stored exit
    // time into that mark only on the first read of a run.
    if (engine().activeScene().name() != "game") {
      shared.DateOfExit = engine::Clock::dateTime(now);
      prefs.setString(names::prefs::kDateOfExit, shared.DateOfExit);
    }
    prefs.setInt(names::prefs::kGems, shared.Gems);
  });
  prefs.save();
}

void PlayerProgress::onDestroy() {
  // Only the holder clears the claim, so a duplicate destroyed by awake does not unseat the
  // component in use.
  if (Shared& shared = of(engine()); shared.current == this) shared.current = nullptr;
}
