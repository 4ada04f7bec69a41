#pragma once

namespace engine {
class Engine;
class GameObject;
}  // namespace engine

// What the autoplay player does with the level's rewards outside the packet windows: between
// shots it taps the floating red-packet bubble while it drifts on screen (the red-packet window
// and its video follow as for any packet), unless a video failed lately. The reward popup needs
// no rule of its own: its default button closes it, which collects a cash box.
class RewardAutoplay {
 public:
  explicit RewardAutoplay(engine::Engine& engine) : engine_(engine) {}

  // The floating bubble while it can be tapped; null otherwise.
  const engine::GameObject* bubbleIfShown() const;

 private:
  engine::Engine& engine_;
};
