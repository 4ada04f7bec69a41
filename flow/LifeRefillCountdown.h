#pragma once
#include <string>

#include "engine/Component.h"

namespace engine {
class Text;
}

// The lives countdown label: while it is shown it counts the refill on (a life each refill
// time, also for the time the app was away) and shows how long until the next life, waking a
// resting window once a second for it.
class Texts;

class LifeRefillCountdown : public engine::Component {
 public:
  engine::Text* text = nullptr;  // the label on the same object, found when it starts
  float TotalTimeForRestLife = 900;  // the refill time, from the progress keeper when there is one

  // The label for a countdown of `seconds`: "(mm:ss后增加一点)", or with hours when the refill
  // time has an hours part.
  static std::string countdownText(const Texts& texts, float seconds, bool withHours);

  void start() override;
  void update() override;
};
