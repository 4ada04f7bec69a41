#pragma once
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Routine.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

// A kind of thing a level may hold that the game explains once, the first time a level shows it.
struct LevelKind {
  const char* name;     // its preference key's suffix
  const char* picture;
  const char* text;     // the label table's English row
};

// The kinds the level on the field holds, read from its built grid and the scene (cubs, packet
// bubbles, power bubbles, ice, stone, lamps), in the order they are explained.
std::vector<const LevelKind*> kindsOnField(engine::Engine& engine);

// The level's goal as the pre-level banner names it ("Free 3 cubs"); "" for a level without one.
std::string levelGoalText(engine::Engine& engine);

// The tips of new kinds: while a level is played, each kind of kindsOnField not seen before is
// explained in a strip with its picture that slides in, stays a moment and slides out. A kind
// counts as seen (in the preference store) once its tip showed. The strip takes no touches; it
// waits while the game is not in play.
class KindTips : public engine::Component {
 public:
  engine::Transform* strip = nullptr;
  engine::Image* picture = nullptr;
  engine::Text* label = nullptr;
  float holdSeconds = 3.2f;

  void start() override;
  void onDestroy() override;

 private:
  engine::Routine show(std::vector<const LevelKind*> kinds);
  int subscription_ = 0;
  bool running_ = false;
};
