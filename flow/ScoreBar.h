#pragma once
#include "engine/Component.h"

namespace engine {
class Image;
class RectTransform;
}  // namespace engine

// The score bar: its fill follows the score towards the third star, and the first two star
// markers stand where their thresholds lie on it (the third sits at the end).
class ScoreBar : public engine::Component {
 public:
  struct Shared {
    ScoreBar* current = nullptr;
  };
  static Shared& of(engine::Engine& engine);

  // The scene parts the builder hands over.
  struct Parts {
    engine::Image* fill = nullptr;  // the child "Fill"
    engine::RectTransform* star1 = nullptr;
    engine::RectTransform* star2 = nullptr;
  };
  Parts parts;
  float maxWidth = 1;  // the fill the bar had when it started: its full value

  void UpdateDisplay(float x);  // x of the full bar, never more than full
  void AddValue(float x);
  bool IsFull();  // a full bar empties and says so
  void ResetBar() { UpdateDisplay(0); }
  void PrepareStars();

  void start() override;
  void update() override;
  void onDestroy() override;

 private:
  int preparedFor_ = -1;  // the third star's threshold the markers were placed for
};
