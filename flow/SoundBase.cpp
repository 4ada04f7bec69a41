/*
 * Keeps one sound player per engine, registered in a service slot, and plays clips by name on its
 * audio source. of() creates the player on demand, while find() and play() leave a missing player
 * missing. Names pass through resolve(), which yields a set and an index, and an empty set means
 * the name is unknown. installSoundPlayer() routes the field's sound hooks here, so
 * popupFlow::sound() ends in the same place.
 */
#include "flow/SoundBase.h"

#include <spdlog/spdlog.h>

#include <algorithm>
#include <charconv>

#include "engine/Engine.h"
#include "engine/Random.h"
#include "engine/audio/AudioClips.h"
#include "engine/audio/AudioSource.h"
#include "field/FieldHooks.h"

namespace {

struct SoundBaseSlot {
  SoundBase* player = nullptr;
};

}  // namespace

SoundBase* SoundBase::find(engine::Engine& engine) {
  // Looks the slot up without creating it, unlike of().
  auto* slot = engine.services().find<SoundBaseSlot>();
  return slot ? slot->player : nullptr;
}

void SoundBase::play(engine::Engine& engine, std::string_view clip) {
  if (SoundBase* player = find(engine)) player->PlaySound(clip);
}

SoundBase& SoundBase::of(engine::Engine& engine) {
  SoundBaseSlot& slot = engine.services().get<SoundBaseSlot>();
  if (!slot.player) {
    engine::GameObject& o = engine.persistentScene().createObject("SoundBase");
    // While the component is being added the slot is empty, so awake() accepts it as the player
    // and does not destroy it as a duplicate.
    slot.player = &o.addComponent<SoundBase>();
  }
  return *slot.player;
}

const std::vector<std::string>& SoundBase::clipNames() {
  static const std::vector<std::string> names{
      "click",    "powerup_click", "powerup_fill", "combo",       "swish",     "bug",      "bugDissapier",
      "pops",     "boiling",       "hit",          "kreakWheel",  "spark",     "winSound", "gameOver",
      "scoringStar", "scoring",    "alert",        "aplauds",     "OutOfMoves", "Boom",    "black_hole",
      "coins",    "lightning",     "baby",         "character",   "bubble_cannon", "leaf", "wave",
      "fuliWav",  "getCashWav",    "good",         "great"};
  return names;
}

void SoundBase::awake() {
  SoundBaseSlot& slot = engine().services().get<SoundBaseSlot>();
  // A second player, for example one placed in a scene, removes itself and leaves the slot alone;
  // the check in onDestroy() then keeps the first one registered.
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

void SoundBase::onDestroy() {
  if (auto* slot = engine().services().find<SoundBaseSlot>(); slot && slot->player == this) slot->player = nullptr;
}

std::pair<std::string, std::size_t> SoundBase::resolve(std::string_view clip) const {
  const engine::AudioClips& bank = engine::AudioClips::of(engine());
  // The whole name is tried first, so a clip such as "black_hole" is not split at its underscore.
  if (bank.count(clip) > 0) return {std::string(clip), 0};
  const std::size_t bar = clip.rfind('_');
  if (bar != std::string_view::npos) {
    std::size_t index = 0;
    const std::string_view digits = clip.substr(bar + 1);
    auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), index);
    const std::string_view set = clip.substr(0, bar);
    // "swish_1" becomes set "swish" and index 1, accepted only if the bank holds at least two
    // clips of that set. The end check rejects a suffix with trailing characters, such as "1a".
    if (!digits.empty() && ec == std::errc{} && end == digits.data() + digits.size() && index < bank.count(set))
      return {std::string(set), index};
  }
  return {};
}

bool SoundBase::PlaySound(std::string_view clip) {
  auto [set, index] = resolve(clip);
  if (set.empty()) {
    spdlog::error("no sound clip \"{}\"", clip);
    return false;
  }
  return audioSource && audioSource->playOneShot(set, index);
}

bool SoundBase::PlaySoundsRandom(std::string_view set) {
  const std::size_t n = engine::AudioClips::of(engine()).count(set);
  if (n == 0) {
    spdlog::error("no sound set \"{}\"", set);
    return false;
  }
  // The upper bound is exclusive: a set of three gives index 0, 1 or 2.
  const auto index = static_cast<std::size_t>(engine().random().range(0, static_cast<int>(n)));
  return audioSource && audioSource->playOneShot(set, index);
}

bool SoundBase::PlayLimitSound(std::string_view clip) {
  // A repeat while the name is still held is dropped without a log entry, so many equal hits in
  // one moment sound once.
  if (std::find(clipsPlaying.begin(), clipsPlaying.end(), clip) != clipsPlaying.end()) return false;
  clipsPlaying.emplace_back(clip);
  // The routine gets its own string, because the view may no longer be valid when it resumes.
  startRoutine(release(std::string(clip)));
  return PlaySound(clip);
}

engine::Routine SoundBase::release(std::string clip) {
  // The name is held for this short time, not for the length of the clip.
  co_await engine::waitSeconds(0.01);
  if (auto it = std::find(clipsPlaying.begin(), clipsPlaying.end(), clip); it != clipsPlaying.end())
    clipsPlaying.erase(it);
}

void installSoundPlayer(engine::Engine& engine) {
  SoundBase::of(engine);
  FieldHooks& hooks = FieldHooks::of(engine);
  // The player is looked up at each call, so one that was destroyed is created anew; the engine is
  // held by reference and must outlive the hooks.
  hooks.playSound = [&engine](const std::string& clip) { SoundBase::of(engine).PlaySound(clip); };
  hooks.playLimitSound = [&engine](const std::string& clip) { SoundBase::of(engine).PlayLimitSound(clip); };
}
