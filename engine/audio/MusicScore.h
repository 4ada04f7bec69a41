#pragma once
#include <optional>
#include <string>
#include <string_view>

#include "engine/audio/AudioClip.h"

namespace engine {

// A music loop synthesised from a score, the same samples on every run:
//   {"sampleRate": 22050, "tempo": 72, "beats": 32, "peak": 0.3,
//    "instruments": {"pad": {voice fields, as a clip's voice, without pitch or length}, …},
//    "tracks": [{"instrument": "pad", "volume": 0.5, "tail": 1.5,
//                "notes": [[beat, beats, "F3"], [beat, beats, ["F3", "A3", "C4"]], …]}, …]}
// A note sounds for its beats plus the track's tail (its release, in seconds). Whatever sounds
// past the loop's end comes back in at its start, so the loop joins without a seam. Note names
// are a letter, an optional # or b, and an octave (A4 is 440 Hz). Loops last at most 60 s.
std::optional<AudioClip> renderMusicLoop(std::string_view scoreJson, std::string name, std::string& error);

// The frequency of a note name; nullopt for a name that is not one.
std::optional<float> noteFrequency(std::string_view name);

}  // namespace engine
