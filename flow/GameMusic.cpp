/*
 * Plays the music clip in a loop and has it rendered first when the clip bank lacks it. start()
 * either plays at once or leaves a render running on another thread, and update() polls for the
 * result, puts it in the bank and plays it. The pending render lives in the engine's services, not
 * in the component, so it outlasts a scene change and the next scene can collect it.
 */
#include "flow/GameMusic.h"

#include <spdlog/spdlog.h>

#include <algorithm>
#include <future>
#include <optional>

#include "core/Names.h"
#include "engine/Engine.h"
#include "engine/Prefs.h"
#include "engine/Resources.h"
#include "engine/audio/AudioClips.h"
#include "engine/audio/AudioDevice.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/MusicScore.h"
#include "engine/draw/Activity.h"

namespace {

struct MusicSlot {
  engine::AudioSource* source = nullptr;
};

// The loop being made, once per engine: a later scene waits for the one an earlier began.
struct MusicMaking {
  std::future<std::optional<engine::AudioClip>> pending;
};

}  // namespace

engine::AudioSource* GameMusic::source(engine::Engine& engine) {
  auto* slot = engine.services().find<MusicSlot>();
  return slot ? slot->source : nullptr;
}

void GameMusic::awake() {
  audio_ = getComponent<engine::AudioSource>();
  if (!audio_) audio_ = &gameObject().addComponent<engine::AudioSource>();
  audio_->clip = kClip;
  audio_->loop = true;
  audio_->volume = std::clamp(engine().prefs().getFloat(names::prefs::kMusic, 1.f), 0.f, 1.f);
  engine().services().get<MusicSlot>().source = audio_;
}

void GameMusic::start() {
  if (!engine::AudioDevice::of(engine()).audible()) return;  // nothing would be heard
  if (engine::AudioClips::of(engine()).count(kClip) > 0) {
    audio_->play();
    return;
  }
  waiting_ = true;
  MusicMaking& making = engine().services().get<MusicMaking>();
  // An earlier scene's render is still pending; waiting_ is already set, so update() picks up that
  // result instead of starting a second one.
  if (making.pending.valid()) return;
  auto text = engine().resources().loadText(kScore);
  if (!text) {
    spdlog::error("no music score at \"{}\"", kScore);
    waiting_ = false;
    return;
  }
  // The score text is moved into the task, so the worker owns its input and does not depend on
  // this component staying alive. A failed render is logged and comes back as an empty optional.
  making.pending = std::async(std::launch::async, [score = std::move(*text)]() -> std::optional<engine::AudioClip> {
    std::string error;
    auto clip = engine::renderMusicLoop(score, kClip, error);
    if (!clip) spdlog::error("music score {}: {}", kScore, error);
    return clip;
  });
}

void GameMusic::update() {
  if (!waiting_) return;
  engine::AudioClips& bank = engine::AudioClips::of(engine());
  MusicMaking& making = engine().services().get<MusicMaking>();
  if (bank.count(kClip) == 0 && making.pending.valid()) {
    // A zero wait only asks whether the result is ready, so the main thread does not block; the
    // frame request brings the next check about 0.05 s later.
    if (making.pending.wait_for(std::chrono::seconds(0)) != std::future_status::ready) {
      engine::FrameRequests::of(engine()).atRealTime(engine().time().unscaledTime + 0.05);
      return;
    }
    // get() leaves the future invalid. After a failed render the bank stays empty and waiting
    // ends, so a later scene's start() is free to try again.
    if (auto clip = making.pending.get()) bank.add(kClip, {std::move(*clip)});
  }
  waiting_ = false;
  if (bank.count(kClip) > 0) audio_->play();
}

void GameMusic::onDestroy() {
  // The next scene's music may already have taken the slot in awake(); only the source that still
  // holds it clears it.
  if (auto* slot = engine().services().find<MusicSlot>(); slot && slot->source == audio_) slot->source = nullptr;
}
