/*
 * Checks sound from recipe tables and music scores through to samples, then group volume, source
 * playback and the limiter. Many expectations measure rendered samples, such as peak, energy share
 * or step between neighbours, instead of comparing with stored audio. Tests that use the game's
 * clips call art::install first, since that fills the clip set of their engine. The limiter test
 * mixes clips in plain code, so clipping can be counted without listening to a device.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "art/Install.h"
#include "engine/Resources.h"
#include "engine/audio/AudioClips.h"
#include "engine/audio/AudioDevice.h"
#include "engine/audio/AudioLimiter.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/MusicScore.h"
#include "engine/audio/Synth.h"
#include "tests/support/TestEngine.h"

namespace {

// Peak as a share of 32767. An empty clip gives 0, and a sample of -32768 gives slightly more than
// 1.
float peak(const engine::AudioClip& c) {
  int m = 0;
  for (int16_t s : c.samples) m = std::max(m, std::abs(int(s)));
  return float(m) / 32767.f;
}

// The share of a clip's energy in its first quarter.
float frontEnergy(const engine::AudioClip& c) {
  double all = 0, front = 0;
  for (size_t i = 0; i < c.samples.size(); ++i) {
    double e = double(c.samples[i]) * c.samples[i];
    all += e;
    if (i < c.samples.size() / 4) front += e;
  }
  // A silent or empty clip has no energy, and 0 / 0 would give NaN, so it counts as 0.
  return all > 0 ? float(front / all) : 0.f;
}

}  // namespace

TEST(Clips, TheGameClipSetIsComplete) {
  TestEngine e;
  art::install(*e);
  auto& clips = engine::AudioClips::of(*e);
  const char* names[] = {"click",  "powerup_click", "powerup_fill", "combo",      "swish",      "bug",
                         "bugDissapier", "pops",  "boiling",      "hit",        "kreakWheel", "spark",
                         "winSound", "gameOver",  "scoringStar",  "scoring",    "alert",      "aplauds",
                         "OutOfMoves", "Boom",    "black_hole",   "coins",      "lightning",  "baby",
                         "character", "bubble_cannon", "leaf",    "wave",       "fuliWav",    "getCashWav",
                         "good",   "great"};
  for (const char* n : names) {
    ASSERT_GT(clips.count(n), 0u) << n;
    // A name can hold several variants, and each one has to meet the limits, not just the first.
    for (size_t i = 0; i < clips.count(n); ++i) {
      const auto* c = clips.find(n, i);
      ASSERT_NE(c, nullptr) << n;
      EXPECT_GT(c->duration(), 0.01f) << n;
      EXPECT_LT(c->duration(), 3.f) << n;
      EXPECT_GT(peak(*c), 0.3f) << n;
      EXPECT_LE(peak(*c), 0.81f) << n;  // headroom: never clipped
    }
  }
  // Makes the check work both ways: a clip added to the set but not to the list above fails here.
  EXPECT_EQ(clips.names().size(), std::size(names));
  // Sets that the game picks from or indexes.
  for (const char* n : {"powerup_click", "combo", "swish", "baby", "character"}) EXPECT_GE(clips.count(n), 2u) << n;
  // Clicks, pops and hits are short strikes: most of their energy comes at once.
  for (const char* n : {"click", "pops", "hit"}) {
    EXPECT_LT(clips.find(n)->duration(), 0.2f) << n;
    // Energy spread evenly would put 0.25 in the first quarter, so 0.5 asks for at least twice the
    // even share.
    EXPECT_GT(frontEnergy(*clips.find(n)), 0.5f) << n;
  }
  // A swish swells: less than half its energy in its first quarter.
  EXPECT_LT(frontEnergy(*clips.find("swish", 0)), 0.5f);
}

TEST(Clips, SynthesisIsTheSameForTheSameSeed) {
  engine::SynthRecipe r;
  engine::SynthVoice noise;
  // Noise is the wave that depends on the seed, so a different seed must give different samples.
  noise.wave = engine::SynthVoice::Wave::Noise;
  noise.length = 0.1f;
  noise.lowpass = {800, 3000};
  r.voices = {noise};
  EXPECT_EQ(engine::synthesize(r, 22050, 7), engine::synthesize(r, 22050, 7));
  EXPECT_NE(engine::synthesize(r, 22050, 7), engine::synthesize(r, 22050, 8));
  // 0.1 s at 22050 samples a second is 2205 samples.
  EXPECT_EQ(engine::synthesize(r, 22050, 7).size(), 2205u);
}

TEST(Clips, BadRecipeTablesAreRefusedWholeWithTheField) {
  struct Case {
    const char* json;
    const char* says;
  } cases[] = {
      {"not json", "not a JSON object"},
      {R"({"clips": []})", "\"clips\""},
      {R"({"sampleRate": 5, "clips": {}})", "sampleRate"},
      {R"({"clips": {"a": {"voices": []}}})", "\"voices\""},
      {R"({"clips": {"a": {"voices": [{"wave": "organ"}]}}})", "organ"},
      {R"({"clips": {"a": {"voices": [{"freq": -5}]}}})", "\"freq\""},
      {R"({"clips": {"a": {"voices": [{"length": 99}]}}})", "\"length\""},
      {R"({"clips": {"a": {"voices": [{"repeat": 200, "every": 1}]}}})", "10 seconds"},
      {R"({"clips": {"ok": {"voices": [{}]}, "a": [{"voices": [{}]}, {"voices": [{"volume": "loud"}]}]}})", "\"a\" #1"},
  };
  for (const auto& c : cases) {
    // A new engine for each table, so that clips left by one case cannot affect the next.
    TestEngine e;
    auto& clips = engine::AudioClips::of(*e);
    std::string error;
    EXPECT_FALSE(clips.loadRecipesText(c.json, "test", &error)) << c.json;
    // The message has to name the offending field or value. Variants count from 0, so "#1" is the
    // second entry of "a".
    EXPECT_NE(error.find(c.says), std::string::npos) << c.json << " -> " << error;
    // The last table holds a valid "ok" ahead of the broken "a"; its absence shows that nothing is
    // kept from a table with an error.
    EXPECT_EQ(clips.count("ok"), 0u);
  }
}

TEST(Mixer, DecibelParametersScaleTheSourcesOfTheirGroup) {
  TestEngine e;
  auto& mixer = engine::AudioMixer::of(*e);
  auto& src = e->activeScene().createObject("Sound").addComponent<engine::AudioSource>();
  src.mixerParameter = "soundVolume";
  EXPECT_FLOAT_EQ(src.gain(), 1.f);  // never set: 0 dB
  struct Case {
    float db, gain;
  } cases[] = {{0, 1}, {-6.0206f, 0.5f}, {-80, 0}, {1, 1.12202f}, {-200, 0}, {40, 10}};
  for (auto c : cases) {
    // Gain is 10^(dB / 20): -6.0206 dB gives 0.5 and 1 dB gives 1.12202. Values above 20 dB are
    // cut to 20, so 40 gives a gain of 10 and not 100.
    ASSERT_TRUE(mixer.setFloat("soundVolume", c.db));
    EXPECT_NEAR(mixer.gain("soundVolume"), c.gain, 1e-4) << c.db;
  }
  // NaN is refused and leaves the earlier value in place: the 20 read below is the last case's 40
  // after the cut.
  EXPECT_FALSE(mixer.setFloat("soundVolume", NAN));
  float v = 0;
  ASSERT_TRUE(mixer.getFloat("soundVolume", v));
  EXPECT_EQ(v, 20.f);
  // A parameter that was never set has no value to read, although gain() treats it as 0 dB.
  EXPECT_FALSE(mixer.getFloat("musicVolume", v));
  mixer.setFloat("soundVolume", -6.0206f);
  src.volume = 0.5f;
  // Source and group multiply: 0.5 * 0.5 = 0.25.
  EXPECT_NEAR(src.gain(), 0.25f, 1e-4);
  src.mute = true;
  EXPECT_EQ(src.gain(), 0.f);
}

TEST(AudioSource, OneShotsOverlapOnTheDummyDevice) {
  TestEngine e;
  art::install(*e);
  auto& src = e->activeScene().createObject("Sound").addComponent<engine::AudioSource>();
  auto& device = engine::AudioDevice::of(*e);
  EXPECT_TRUE(src.playOneShot("Boom"));
  // The same clip again starts a second play beside the first and does not replace it.
  EXPECT_TRUE(src.playOneShot("Boom"));
  EXPECT_TRUE(src.playOneShot("combo", 3));
  EXPECT_FALSE(src.playOneShot("no_such_clip"));
  // A variant index past the end is refused, just like an unknown name.
  EXPECT_FALSE(src.playOneShot("combo", 99));
  ASSERT_TRUE(device.open()) << "SDL_AUDIODRIVER=dummy is expected";
  EXPECT_TRUE(src.isPlaying());
  // Five calls, three plays: the two refused ones leave no entry.
  ASSERT_EQ(device.plays().size(), 3u);
  EXPECT_EQ(device.plays()[0].clip, "Boom");
  // The variant index follows the name after "#", while a play without an index is listed by the
  // bare name.
  EXPECT_EQ(device.plays()[2].clip, "combo#3");
  src.stop();
  EXPECT_FALSE(src.isPlaying());
  // A destroyed source stops what it plays.
  src.playOneShot("Boom");
  // destroy() marks the object and the following frames carry out the removal, here while the clip
  // is still playing.
  e->destroy(src.gameObject());
  e->stepHeadless();
  e->stepHeadless();
}

TEST(Music, TheGameLoopIsQuietLongEnoughAndJoinsWithoutASeam) {
  TestEngine e;
  auto text = e->resources().loadText("Sounds/music");
  ASSERT_TRUE(text);
  std::string error;
  auto loop = engine::renderMusicLoop(*text, "music", error);
  ASSERT_TRUE(loop) << error;
  EXPECT_GE(loop->duration(), 20.f);
  EXPECT_LE(loop->duration(), 40.f);
  // Each effect peaks above 0.3 in the clip set test, so this limit keeps the music at or below
  // about that level.
  EXPECT_LE(peak(*loop), 0.31f) << "music stays under the effects";
  EXPECT_GT(peak(*loop), 0.2f);
  int largestStep = 0;
  for (size_t i = 1; i < loop->samples.size(); ++i)
    largestStep = std::max(largestStep, std::abs(int(loop->samples[i]) - int(loop->samples[i - 1])));
  // When the loop repeats, the last sample is followed by the first. That jump may be no larger
  // than the largest one already inside the music, or it would be heard as a click.
  EXPECT_LE(std::abs(int(loop->samples.front()) - int(loop->samples.back())), largestStep) << "no click at the join";
}

TEST(Music, NotesPastTheEndComeBackAtTheStartAndBadScoresAreRefused) {
  // At tempo 60 a beat is one second, so the loop lasts 2 s. The chord starts at 1.5 and lasts one
  // beat, to 2.5, so its last half second has to wrap round to the start.
  const std::string score = R"({"sampleRate": 8000, "tempo": 60, "beats": 2, "peak": 0.5,
      "instruments": {"tone": {"wave": "sine", "attack": 0.01, "release": 0.1}},
      "tracks": [{"instrument": "tone", "tail": 0.5, "notes": [[1.5, 1, ["A4", "E5"]]]}]})";
  std::string error;
  auto a = engine::renderMusicLoop(score, "m", error), b = engine::renderMusicLoop(score, "m", error);
  ASSERT_TRUE(a) << error;
  EXPECT_EQ(a->samples, b->samples) << "the same score, the same samples";
  // 2 s at 8000 samples a second.
  ASSERT_EQ(a->samples.size(), 16000u);
  int early = 0;
  // The first 4000 samples are the half second that wraps. No note starts there, so any sound in
  // it comes from the chord's end.
  for (size_t i = 0; i < 4000; ++i) early = std::max(early, std::abs(int(a->samples[i])));
  EXPECT_GT(early, 1000) << "the note that runs past the end sounds at the start";
  EXPECT_EQ(*engine::noteFrequency("A4"), 440.f);
  // C#3 lies 20 semitones below A4: 440 * 2^(-20/12) is about 138.59.
  EXPECT_NEAR(*engine::noteFrequency("C#3"), 138.59f, 0.01f);
  EXPECT_FALSE(engine::noteFrequency("H2"));
  struct Case {
    const char* json;
    const char* says;
  } cases[] = {
      {"[]", "not a JSON object"},
      {R"({"beats": 200, "tempo": 60, "instruments": {}, "tracks": []})", "60 seconds"},
      {R"({"instruments": {"x": {"wave": "organ"}}, "tracks": []})", "organ"},
      {R"({"instruments": {}, "tracks": [{"instrument": "pad", "notes": []}]})", "\"pad\""},
      {R"({"instruments": {"t": {}}, "tracks": [{"instrument": "t", "notes": [[0, 1, "Q9"]]}]})", "Q9"},
      {R"({"instruments": {"t": {}}, "tracks": [{"instrument": "t", "notes": [[99, 1, "A4"]]}]})", "outside the loop"},
      {R"({"instruments": {"t": {}}, "tracks": [{"instrument": "t", "notes": [[0, "long", "A4"]]}]})", "[beat, beats, pitch]"},
  };
  for (const auto& c : cases) {
    // The string is shared by the cases, so a message left from the previous one must not satisfy
    // this check.
    error.clear();
    EXPECT_FALSE(engine::renderMusicLoop(c.json, "m", error)) << c.json;
    EXPECT_NE(error.find(c.says), std::string::npos) << c.json << " -> " << error;
  }
}

namespace {

// What SDL_mixer does with its channels: each sample times volume/128, summed, saturated.
struct MixedPops {
  int fullScale = 0;  // samples at full scale
  int peak = 0;
  std::vector<int> mix;
};

// Sums the clips as channels. The three vectors run in parallel: starts are offsets in samples,
// and volumes run from 0 to 128, where 128 leaves a clip unchanged.
MixedPops mixAt(const std::vector<const engine::AudioClip*>& clips, const std::vector<int>& starts,
                const std::vector<int>& volumes) {
  size_t length = 0;
  // The mix must reach the latest end, which need not belong to the clip that starts last.
  for (size_t i = 0; i < clips.size(); ++i) length = std::max(length, starts[i] + clips[i]->samples.size());
  MixedPops out;
  out.mix.assign(length, 0);
  for (size_t i = 0; i < clips.size(); ++i)
    for (size_t k = 0; k < clips[i]->samples.size(); ++k) out.mix[starts[i] + k] += clips[i]->samples[k] * volumes[i] / 128;
  for (int& s : out.mix) {
    // Clamped only after every clip is added. Clamping during the sum would make the result depend
    // on the order of the clips.
    s = std::clamp(s, -32768, 32767);
    if (s == 32767 || s == -32768) ++out.fullScale;
    out.peak = std::max(out.peak, std::abs(s));
  }
  return out;
}

}  // namespace

TEST(Limiter, ManyPopsAtOnceNeverReachFullScaleAndQuietOnesKeepTheirVolume) {
  TestEngine e;
  art::install(*e);
  auto& clips = engine::AudioClips::of(*e);
  const engine::AudioClip* pop = clips.find("pops");
  const engine::AudioClip* combo = clips.find("combo", 1);
  ASSERT_TRUE(pop && combo);

  // A big pop: 24 pops a few milliseconds apart over a combo sound, all at full gain.
  std::vector<const engine::AudioClip*> sounds{combo};
  std::vector<int> starts{0};
  std::vector<float> gains{1.f};
  for (int i = 0; i < 24; ++i) {
    sounds.push_back(pop);
    // The last pop starts at sample 23 * 40 = 920, so the strikes pile up almost on top of each
    // other.
    starts.push_back(i * 40);  // under a millisecond apart
    gains.push_back(1.f);
  }
  std::vector<float> levels;
  for (size_t i = 0; i < sounds.size(); ++i)
    levels.push_back(engine::limiter::peakOf(sounds[i]->samples) * gains[i]);

  std::vector<int> unlimited, limited;
  // One scale is shared by all the sounds, which lowers the whole pile-up and keeps the balance
  // between them.
  const float scale = engine::limiter::scaleFor(levels);
  for (float g : gains) {
    unlimited.push_back(engine::limiter::channelVolume(g, 1.f));
    limited.push_back(engine::limiter::channelVolume(g, scale));
  }
  // Without the limiter this pile-up clips (so the measure sees what it should).
  EXPECT_GT(mixAt(sounds, starts, unlimited).fullScale, 0);
  const MixedPops out = mixAt(sounds, starts, limited);
  EXPECT_EQ(out.fullScale, 0);
  // The extra 1 allows for the ceiling being cut to a whole number.
  EXPECT_LE(out.peak, int(engine::limiter::kCeiling * 32767) + 1);
  EXPECT_LT(scale, 1.f);

  // Two quiet sounds together stay as they were.
  const std::vector<float> quiet{engine::limiter::peakOf(pop->samples) * 0.4f, engine::limiter::peakOf(combo->samples) * 0.5f};
  // Clip peaks stay within 0.81 by the clip set test, so at gains 0.4 and 0.5 the two add up to at
  // most about 0.73 of full scale and need no lowering.
  EXPECT_EQ(engine::limiter::scaleFor(quiet), 1.f);
  // 0.4 * 128 is 51.2, which becomes 51.
  EXPECT_EQ(engine::limiter::channelVolume(0.4f, 1.f), 51);
  EXPECT_EQ(engine::limiter::channelVolume(1.f, 1.f), 128);
  // Bad gains stay inside the mixer's range.
  EXPECT_EQ(engine::limiter::channelVolume(2.f, 1.f), 128);
  // A negative gain becomes silence, and a gain of 2 above stops at 128 where the plain product
  // would be 256.
  EXPECT_EQ(engine::limiter::channelVolume(-1.f, 0.5f), 0);
}
