#pragma once

namespace engine {
class Engine;
class GameObject;
}  // namespace engine

// What the autoplay player does with the red packets of the top bar: between shots, when a
// red-packet bubble was collected, it taps the packet counter (at most every few seconds, and
// not while videos fail), and the red-packet window that opens is answered like any popup.
class PacketAutoplay {
 public:
  explicit PacketAutoplay(engine::Engine& engine) : engine_(engine) {}

  // The counter's button when it holds a packet and was not just tapped.
  const engine::GameObject* counterIfDue();
  // Whether the red-packet window shows a packet it pays without a video.
  bool freePacketShown() const;

  static constexpr double kRetapSeconds = 5;

 private:
  engine::Engine& engine_;
  double lastTap_ = -1e9;
};
