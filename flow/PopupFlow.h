#pragma once
#include <cstddef>
#include <functional>
#include <string>

namespace engine {
class Engine;
}

// Small steps that several popups share.
namespace popupFlow {

// A clip of the sound set; `index` picks one of a set ("swish" 0 opens, 1 closes popups).
void sound(engine::Engine& engine, const std::string& clip, std::size_t index = 0);
// Shows the loading overlay and loads the level scene again: the stored open level decides
// which level it plays. A paid level end is over either way.
void loadLevel(engine::Engine& engine);
// The level file the running level plays (the stored open level while none is loaded), and
// the number the player sees for it. The level list may have set the stored open level to
// another level meanwhile.
int playedLevel(engine::Engine& engine);
int playedLevelNumber(engine::Engine& engine);
// A rewarded video for a reward of kind `type` ("bushu", "finishhongbao"): reports
// "video_<type>_click", labels the request and asks the host through the bridge. When the video
// was watched, `pay` runs; "video_<type>_success" is reported when it says it paid (an answer
// for a popup that is gone or already paid pays nothing).
void watchVideo(engine::Engine& engine, const std::string& type, const std::string& typeCn,
                std::function<bool()> pay);
// UI text n of the text tables, in the player's language.
std::string uiText(engine::Engine& engine, int n);

}  // namespace popupFlow
