#pragma once
#include <memory>

#include "engine/Component.h"

class DesktopHost;
namespace engine {
class GameObject;
class Image;
class Text;
class Toggle;
}  // namespace engine

// Draws the desktop host's screens over the game on a canvas above everything else, runs
// them on real time and takes the player's clicks on them. While a full screen is up it takes
// every touch, so the game below gets none.
class HostScreensLayer : public engine::Component {
 public:
  explicit HostScreensLayer(std::shared_ptr<DesktopHost> host) : host_(std::move(host)) {}

  void awake() override;
  void update() override;

 private:
  void sync();

  std::shared_ptr<DesktopHost> host_;
  engine::GameObject* banner_ = nullptr;
  engine::GameObject* cover_ = nullptr;
  engine::Text* title_ = nullptr;
  engine::Text* body_ = nullptr;
  engine::GameObject* progress_ = nullptr;
  engine::Image* played_ = nullptr;
  engine::Toggle* notice_ = nullptr;
  engine::GameObject* toastBox_ = nullptr;
  engine::Text* toast_ = nullptr;
};
