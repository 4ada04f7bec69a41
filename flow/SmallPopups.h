#pragma once
#include "engine/Component.h"

namespace engine {
class Text;
}

// Popups whose whole behaviour is one step when they open or close.

// The continue offer after the moves ran out: UI texts 0, 1 and 2.
class PreFailedBanner : public engine::Component {
 public:
  engine::Text* Title = nullptr;
  engine::Text* btnTips = nullptr;
  engine::Text* tips = nullptr;
  void onEnable() override;
};

// The how-to-play popup of the first level: UI texts 3, 4 and 5.
class Tutorial : public engine::Component {
 public:
  engine::Text* labelTitle = nullptr;
  engine::Text* labelTips = nullptr;
  engine::Text* btnTips = nullptr;
  void onEnable() override;
};

// The final failure popup: the level's end is no longer a red-packet matter.
class MenuFailed : public engine::Component {
 public:
  void onEnable() override;
};

// The pause popup: however it goes away, play resumes a second later.
class MenuPause : public engine::Component {
 public:
  void onDisable() override;
};
