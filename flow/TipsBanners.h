#pragma once
#include <string>

#include "engine/Component.h"

namespace engine {
class Image;
}

// The banners under "Canvas/TipsPanel": a picture in the player's language (Portuguese for
// "pt", else English) at its own size, chosen when the banner first starts.
class LanguageBanner : public engine::Component {
 public:
  engine::Image* picture = nullptr;
  std::string englishPicture, portuguesePicture;
  void start() override;
};

class LevelClearedTips : public LanguageBanner {};
class OutOfMovesTips : public LanguageBanner {};
