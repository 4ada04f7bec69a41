/*
 * Plays the app's short sounds through a single player kept in an engine service slot. PlaySound
 * turns a name into a set and a place with resolve, then plays it as a one-shot on the player's
 * audio source; PlayLimitSound first drops a repeat that comes too soon. Calls through the static
 * play stay silent until a player exists, whereas of makes one. installSoundPlayer makes it and
 * routes the field's sound hooks to it.
 */
#include "flow/SoundPlayer.h"

#include <spdlog/spdlog.h>

#include <algorithm>
#include <charconv>

#include "engine/Engine.h"
#include "engine/Random.h"
#include "engine/audio/AudioClips.h"
#include "engine/audio/AudioSource.h"
#include "field/FieldHooks.h"

namespace {

struct SoundPlayerSlot {
  SoundPlayer* player = nullptr;
};

}  // namespace

SoundPlayer* SoundPlayer::find(engine::Engine& engine) {
  auto* slot = engine.services().find<SoundPlayerSlot>();
  return slot ? slot->player : nullptr;
}

void SoundPlayer::play(engine::Engine& engine, std::string_view clip) {
  if (SoundPlayer* player = find(engine)) player->PlaySound(clip);
}

SoundPlayer& SoundPlayer::of(engine::Engine& engine) {
  SoundPlayerSlot& slot = engine.services().get<SoundPlayerSlot>();
  if (!slot.player) {
    engine::GameObject& o = engine.persistentScene().createObject("SoundBase");
    // awake stores the same pointer in the slot, so it does not matter which of the two does so
    // first.
    slot.player = &o.addComponent<SoundPlayer>();
  }
  return *slot.player;
}

const std::vector<std::string>& SoundPlayer::clipNames() {
  static const std::vector<std::string> names{
      "click",    "powerup_click", "powerup_fill", "combo",       "swish",     "bug",      "bugDissapier",
      "pops",     "boiling",       "hit",          "kreakWheel",  "spark",     "winSound", "gameOver",
      "scoringStar", "scoring",    "alert",        "aplauds",     "OutOfMoves", "Boom",    "black_hole",
      "coins",    "lightning",     "baby",         "character",   "bubble_cannon", "leaf", "wave",
      "fuliWav",  "getCashWav",    "good",         "great"};
  return names;
}

void SoundPlayer::awake() {
  SoundPlayerSlot& slot = engine().services().get<SoundPlayerSlot>();
  // A second player removes its own object and leaves the slot alone. It returns before getting an
  // audio source, so its PlaySound would give false.
  if (slot.player && slot.player != this) {
    engine().destroy(gameObject());
    return;
  }
  slot.player = this;
  engine().dontDestroyOnLoad(gameObject());
  audioSource = getComponent<engine::AudioSource>();
  if (!audioSource) audioSource = &gameObject().addComponent<engine::AudioSource>();
  audioSource->mixerParameter = "soundVolume";
}

void SoundPlayer::onDestroy() {
  // Only the registered player clears the slot; the end of a duplicate must not unregister the
  // real one.
  if (auto* slot = engine().services().find<SoundPlayerSlot>(); slot && slot->player == this) slot->player = nullptr;
}

std::pair<std::string, std::size_t> SoundPlayer::resolve(std::string_view clip) const {
  const engine::AudioClips& bank = engine::AudioClips::of(engine());
  // The whole name is tried first, so a clip whose own name holds an underscore, such as
  // "black_hole", is not split.
  if (bank.count(clip) > 0) return {std::string(clip), 0};
  const std::size_t bar = clip.rfind('_');
  if (bar != std::string_view::npos) {
    std::size_t index = 0;
    const std::string_view digits = clip.substr(bar + 1);
    auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), index);
    const std::string_view set = clip.substr(0, bar);
    // The rest after the last underscore must be a number to its very end and lie within the set.
    // "combo_3" gives set "combo" and index 3, which needs at least four clips; "combo_3a" is
    // refused because parsing stops before the "a".
    if (!digits.empty() && ec == std::errc{} && end == digits.data() + digits.size() && index < bank.count(set))
      return {std::string(set), index};
  }
  return {};
}

bool SoundPlayer::PlaySound(std::string_view clip) {
  auto [set, index] = resolve(clip);
  if (set.empty()) {
    spdlog::error("no sound clip \"{}\"", clip);
    return false;
  }
  return audioSource && audioSource->playOneShot(set, index);
}

bool SoundPlayer::PlaySoundsRandom(std::string_view set) {
  // Expects the bare name of a set; a name with a place is not taken apart here as resolve does.
  const std::size_t n = engine::AudioClips::of(engine()).count(set);
  if (n == 0) {
    spdlog::error("no sound set \"{}\"", set);
    return false;
  }
  const auto index = static_cast<std::size_t>(engine().random().range(0, static_cast<int>(n)));
  return audioSource && audioSource->playOneShot(set, index);
}

bool SoundPlayer::PlayLimitSound(std::string_view clip) {
  // Names are compared as written, so "combo" and "combo_0" do not hold each other back although
  // both mean the first clip.
  if (std::find(clipsPlaying.begin(), clipsPlaying.end(), clip) != clipsPlaying.end()) return false;
  clipsPlaying.emplace_back(clip);
  // The routine outlives this call, so it gets its own copy of the name; the caller's view may be
  // gone when it wakes. The name is held for the wait even if the play below fails.
  startRoutine(release(std::string(clip)));
  return PlaySound(clip);
}

engine::Routine SoundPlayer::release(std::string clip) {
  co_await engine::waitSeconds(0.01);
  // Searched again after the wait, since other plays may have changed the list meanwhile and an
  // earlier iterator could be stale.
  if (auto it = std::find(clipsPlaying.begin(), clipsPlaying.end(), clip); it != clipsPlaying.end())
    clipsPlaying.erase(it);
}

void installSoundPlayer(engine::Engine& engine) {
  SoundPlayer::of(engine);
  FieldHooks& hooks = FieldHooks::of(engine);
  // Both hooks keep a reference to the engine, so it must outlive them. They look the player up on
  // each call instead of holding a pointer, so a player that was destroyed is made anew.
  hooks.playSound = [&engine](const std::string& clip) { SoundPlayer::of(engine).PlaySound(clip); };
  hooks.playLimitSound = [&engine](const std::string& clip) { SoundPlayer::of(engine).PlayLimitSound(clip); };
}
