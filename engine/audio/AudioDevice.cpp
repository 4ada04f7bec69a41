/*
 * Plays clips through SDL_mixer and keeps one Channel entry for each sound it has started. play()
 * logs the request, opens the device on first use, converts the samples, finds a mixer channel and
 * starts it under the limiter's volumes. update() releases entries whose sound has finished,
 * follows the gain of living sources and sets the volumes again. An entry owns the samples its
 * chunk points to, so it has to outlast the playback.
 */
#include "engine/audio/AudioDevice.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_mixer.h>
#include <spdlog/spdlog.h>

#include <algorithm>
#include <cstdlib>
#include <string_view>

#include "engine/Engine.h"
#include "engine/LifeToken.h"
#include "engine/audio/AudioLimiter.h"
#include "engine/audio/AudioSource.h"
#include "engine/render/Service.h"

namespace engine {

namespace {
constexpr int kChannels = 32;
constexpr size_t kPlayLog = 256;
}  // namespace

AudioDevice& AudioDevice::of(Engine& engine) { return service<AudioDevice>(engine); }

AudioDevice::~AudioDevice() { closeAll(); }

// Both this and the destructor may close the device; open_ turns the second call into a no-op.
void AudioDevice::onDestroy() { closeAll(); }

void AudioDevice::closeAll() {
  if (!open_) return;
  // Playback stops before the chunks and their buffers go, as the mixer reads from them while
  // playing.
  Mix_HaltChannel(-1);
  for (auto& c : channels_)
    if (c->chunk) Mix_FreeChunk(c->chunk);
  channels_.clear();
  Mix_CloseAudio();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
  open_ = false;
}

bool AudioDevice::ensureOpen() {
  // The device is tried once, so a machine without sound does not repeat the attempt and the
  // warning on every play.
  if (tried_) return open_;
  tried_ = true;
  // A driver named in the environment wins over the dummy one, even in a headless run.
  if (engine().config().headless && !std::getenv("SDL_AUDIODRIVER")) SDL_SetHint(SDL_HINT_AUDIODRIVER, "dummy");
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    spdlog::warn("no sound: {}", SDL_GetError());
    return false;
  }
  // Exactly this format: SDL converts for the hardware, so clips need no conversion here.
  if (Mix_OpenAudioDevice(44100, AUDIO_S16SYS, 2, 1024, nullptr, 0) != 0) {
    spdlog::warn("no sound: {}", Mix_GetError());
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return false;
  }
  Mix_AllocateChannels(kChannels);
  open_ = true;
  return true;
}

bool AudioDevice::audible() {
  if (!ensureOpen()) return false;
  const char* driver = SDL_GetCurrentAudioDriver();
  return driver && std::string_view(driver) != "dummy";
}

bool AudioDevice::play(const AudioClip& clip, const AudioSource* source, float volumeScale, bool loop) {
  float gain = source ? source->gain() * volumeScale : volumeScale;
  // Logged before the device is checked, so plays that stay unheard are recorded as well, with the
  // gain not yet clamped.
  plays_.push_back({clip.name, gain, engine().time().frameCount, engine().time().unscaledTime});
  if (plays_.size() > kPlayLog) plays_.pop_front();
  if (!ensureOpen() || clip.samples.empty()) return false;
  update();  // frees finished channels first
  auto ch = std::make_unique<Channel>();
  ch->source = source;
  ch->sourceAlive = source ? LifeToken::of(source->gameObject()) : nullptr;
  ch->volumeScale = volumeScale;
  ch->gain = std::clamp(gain, 0.f, 1.f);
  ch->peak = limiter::peakOf(clip.samples);
  // Stereo at 44.1 kHz: each sample twice, resampled by nearest neighbour when the clip differs.
  size_t frames = size_t(double(clip.samples.size()) * 44100.0 / clip.sampleRate);
  ch->buffer.resize(frames * 2);
  for (size_t i = 0; i < frames; ++i) {
    // A 22050 Hz clip of 100 samples becomes 200 frames, and frame 3 reads sample 1 (1.5 cut
    // down). The min keeps rounding from reading past the last sample.
    size_t k = std::min(clip.samples.size() - 1, size_t(double(i) * clip.sampleRate / 44100.0));
    ch->buffer[2 * i] = ch->buffer[2 * i + 1] = clip.samples[k];
  }
  // The chunk borrows the buffer instead of copying it; the length is in bytes, two for each
  // 16-bit value.
  ch->chunk = Mix_QuickLoad_RAW(reinterpret_cast<Uint8*>(ch->buffer.data()), Uint32(ch->buffer.size() * 2));
  if (!ch->chunk) return false;
  int n = freeChannel();
  if (n < 0) {
    // Every channel busy: the oldest one-shot makes room.
    auto oldest = std::find_if(channels_.begin(), channels_.end(), [](auto& c) { return c->channel >= 0; });
    // New entries go to the back, so the first match is the longest held. update() then drops the
    // halted entry, without which freeChannel() would still count its channel as taken.
    if (oldest != channels_.end()) {
      Mix_HaltChannel((*oldest)->channel);
      update();
      n = freeChannel();
    }
  }
  if (n < 0) {
    Mix_FreeChunk(ch->chunk);
    return false;
  }
  // The volumes are weighed with the new sound before it starts, so its first samples are limited too.
  ch->channel = n;
  Mix_Chunk* chunk = ch->chunk;
  channels_.push_back(std::move(ch));
  applyVolumes();
  if (Mix_PlayChannel(n, chunk, loop ? -1 : 0) < 0) {
    // The new entry is still the last one, so it is taken out again and the others get back the
    // volume they gave up for it.
    Mix_FreeChunk(chunk);
    channels_.pop_back();
    applyVolumes();
    return false;
  }
  return true;
}

int AudioDevice::freeChannel() const {
  for (int i = 0; i < kChannels; ++i) {
    // A finished sound holds its channel until update() removes its entry, so a channel is not
    // reused while a chunk is still attached to it.
    const bool ours = std::any_of(channels_.begin(), channels_.end(), [i](auto& c) { return c->channel == i; });
    if (!ours && !Mix_Playing(i)) return i;
  }
  return -1;
}

void AudioDevice::stopSource(const AudioSource* source) {
  for (auto& c : channels_)
    if (c->source == source && c->channel >= 0) Mix_HaltChannel(c->channel);
  update();
}

bool AudioDevice::playingFor(const AudioSource* source) const {
  for (auto& c : channels_)
    if (c->source == source && c->channel >= 0 && Mix_Playing(c->channel)) return true;
  return false;
}

void AudioDevice::update() {
  if (!open_) return;
  for (auto it = channels_.begin(); it != channels_.end();) {
    Channel& c = **it;
    if (!Mix_Playing(c.channel)) {
      Mix_FreeChunk(c.chunk);
      it = channels_.erase(it);
      continue;
    }
    // The life token is checked before the source pointer is followed; a sound whose source is
    // gone plays on at its last gain.
    if (c.source && c.sourceAlive && *c.sourceAlive) c.gain = std::clamp(c.source->gain() * c.volumeScale, 0.f, 1.f);
    ++it;
  }
  applyVolumes();
}

void AudioDevice::applyVolumes() {
  std::vector<float> levels;
  levels.reserve(channels_.size());
  // Levels are weighed by peak, so a quiet clip lowers the others less: peak 0.5 at gain 0.8
  // counts as 0.4.
  for (auto& c : channels_) levels.push_back(c->peak * c->gain);
  const float scale = limiter::scaleFor(levels);
  for (auto& c : channels_) Mix_Volume(c->channel, limiter::channelVolume(c->gain, scale));
}

}  // namespace engine
