#pragma once
#include <string>

namespace engine {
class Engine;
}

// The packets waiting for the red-packet window (GameSettings::myOpenRedPackWindowData),
// oldest first. Every producer queues the same way; the window shows one at a time and each
// closing window opens it again while packets remain.
namespace redPackQueue {

// The packet kinds; each is also the history label of its credit.
inline constexpr const char* kBubble = "Bubble red envelope";  // the floating bubble
inline constexpr const char* kPopo = "泡泡红包";               // the bubble-packet counter
inline constexpr const char* kGood = "评分_GOOD";              // praise, no video
inline constexpr const char* kGreat = "评分_GREAT";
inline constexpr const char* kClaim = "Claim red envelope";    // quick red packet, newcomer mission

// Queues a packet of kind `name`: draws the pending amount when none is pending, and opens the
// window when this is the only packet waiting (a praise packet opens it on every call). A
// quick red packet's claim is queued one at a time and only while a use is left today: false,
// and nothing queued, when one is queued or shown already or none is left.
bool push(engine::Engine& engine, const std::string& name);
// Whether a quick red packet's claim waits in the queue or shows in the window.
bool claimWaiting(engine::Engine& engine);
// Opens the red-packet window (nothing while the scene has none).
void openWindow(engine::Engine& engine);

}  // namespace redPackQueue
