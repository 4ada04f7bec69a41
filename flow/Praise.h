#pragma once
#include <array>
#include <string>

#include "engine/Component.h"
#include "engine/Routine.h"

namespace engine {
class Image;
class Animator;
}  // namespace engine

// The praise after a shot that destroys many bubbles: a big GOOD or GREAT picture with its
// sound and animation; 1.5 s later the praise turns into a red packet. It sits on the praise
// object, which is shown only while a praise runs.
class Praise : public engine::Component {
 public:
  static constexpr int kGood = 0, kGreat = 1;
  static constexpr float kShowSeconds = 1.5f;

  std::array<std::string, 2> images{"praise_good", "praise_great"};
  std::array<std::string, 2> pt_images{"praise_good_pt", "praise_great_pt"};
  int imgID = -1;
  engine::Image* picture = nullptr;
  engine::Animator* PerfaceAni = nullptr;  // states "GoodAni" and "perfaceAni"

  // The controller's trigger: a shot destroyed `count` bubbles. Nothing while a praise shows.
  void ShowPerfectTips(int count);
  void showNews(int id);
  // Queues the praise's red packet (min and max are not used).
  void Cash(const std::string& name, float min = 0, float max = 0);

  void awake() override;

 private:
  engine::Routine praise();
};

// A small pop-in tip: grows in 0.1 s at `pos`, and goes 0.2 s later.
class PopInTip : public engine::Component {
 public:
  void showNews(engine::Vec2 pos);
};
