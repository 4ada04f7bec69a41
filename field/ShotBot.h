#pragma once
#include <optional>
#include <vector>

#include "engine/Math.h"

namespace engine {
class Engine;
}
class Lamp;

// A player for headless runs. It aims where a player can (inside the field, above the lowest
// aiming height, clear of the screen's controls) with the aim line's own prediction: for each
// direction it asks the aim trace which bubble or ceiling cell the shot will reach, steps the
// flight to where it stops, works out the cell it settles in, plays the turn out on a copy of
// the field and takes the shot that clears the most (freed cubs count extra). It taps a full
// lamp when the power-up clears clearly more than any plain shot, and uses the colour ball
// when it is told it has some. It learns from its shots: an aim that went elsewhere than it
// meant, or cleared nothing, is not taken again at once.
class ShotBot {
 public:
  struct Options {
    int colorBalls = 0;   // colour-ball boosts it may use
    int aimBoosts = 0;    // aim boosts it may switch on
    bool lamps = true;    // whether it taps full lamps
  };
  struct Choice {
    engine::Vec2 aim;        // the world point to release at
    int row = -1, col = -1;  // the cell it expects the shot to settle in
    int wall = 0;            // the side wall it rebounds from first: -1 left, 1 right, 0 none
    int popped = 0, fallen = 0, cubs = 0;
    // Before this shot: tap this lamp (its power-up rides the shot), make the ready bubble a
    // colour ball, switch the aim boost on. The bot is asked again once that is done.
    Lamp* lamp = nullptr;
    bool colorBall = false;
    bool aimBoost = false;
    float degrees = 0;       // the aim's direction, for remembering it
  };

  ShotBot() = default;
  explicit ShotBot(Options options) : options_(options) {}

  std::optional<Choice> choose(engine::Engine& engine);
  // What the shot chosen last did: where it settled and what it cleared.
  void landed(const Choice& choice, int row, int col, int popped, int fallen);
  // A boost it asked for was applied.
  void used(const Choice& choice);

 private:
  struct Avoid {
    float degrees;
    int shots;  // for this many more choices
  };
  bool avoided(float degrees) const;

  Options options_;
  std::vector<Avoid> avoid_;
};
