#pragma once
#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "core/GameState.h"
#include "engine/Math.h"
#include "field/ShotBot.h"

namespace engine {
class Engine;
}

// Plays the level of a running game scene headless: it releases each shot as soon as the game
// accepts one, and stops at the win popup, at the continue offer after the moves ran out, or
// after a number of frames.
struct LevelRunShot {
  engine::Vec2 aim;
  int row = -1, col = -1;  // the cell the shot settled in (-1 when it did not)
  int expectedRow = -1, expectedCol = -1;  // where the bot meant it to settle
  int expectedWall = 0;  // the side wall the bot meant it to rebound from: -1 left, 1 right
  int popped = 0, fallen = 0;
  int scoreAfter = 0;
  // The field after the shot's turn: how many bubbles of each plain colour (BLUE to ORANGE, cubs
  // included) and how many cubs are still to be freed.
  std::array<int, 6> coloursLeft{};
  int cubsLeft = 0;
};

struct LevelRunResult {
  int level = 0;
  int shots = 0;
  GameState finalState = GameState::Loading;
  bool won = false;
  int score = 0;
  int stars = 0;
  float movesLeft = 0;  // when the level was decided (before the bonus shots of a win)
  int targetsDone = 0, targetsTotal = 0;
  int bubblesLeft = 0;
  int popped = 0, fallen = 0;
  int lampsUsed = 0, colorBallsUsed = 0;  // boosts the bot applied
  double simSeconds = 0;
  int64_t frames = 0;
  bool stalled = false;  // the level stopped advancing: no shot could be played for a long time
  std::string error;     // the level could not start
  std::vector<LevelRunShot> trace;
};

struct LevelRunOptions {
  std::vector<engine::Vec2> shots;  // world aim points, in order
  bool bot = false;                 // choose the shots with ShotBot instead
  ShotBot::Options botOptions;      // what the bot may use besides its bubbles
  int64_t maxFrames = 60 * 60 * 20;
  // Called just before and just after each frame is stepped (for frame timing).
  std::function<void(int64_t frame)> beforeFrame;
  std::function<void(int64_t frame)> afterFrame;
};

// One level played frame by frame, so that several games can advance side by side. The engine
// must be showing the game scene (loaded, not yet stepped).
class LevelRun {
 public:
  LevelRun(engine::Engine& engine, LevelRunOptions options);
  ~LevelRun();
  LevelRun(const LevelRun&) = delete;
  LevelRun& operator=(const LevelRun&) = delete;

  // Plays one frame; false once the run has ended (and then plays no more).
  bool step();
  // The summary of the frames played so far; the run ends here.
  LevelRunResult finish();

 private:
  bool advance();
  void closeShot();
  // Applies what the bot asked for before its shot; true when the bot is to be asked again.
  bool prepare(const ShotBot::Choice& choice);

  engine::Engine& engine_;
  LevelRunOptions options_;
  LevelRunResult result_;
  int64_t frame_ = 0;
  bool done_ = false;
  std::size_t nextShot_ = 0;
  int poppedBefore_ = 0, fallenBefore_ = 0;
  int held_ = 0;  // frames the finger still stays down
  bool tapping_ = false;  // a lamp was pressed; it is let go on the next frame
  bool preparedThisShot_ = false;
  ShotBot bot_;
  std::optional<ShotBot::Choice> openChoice_;
  int shotsFired_ = 0;
  int firedBefore_ = 0;
  float movesBefore_ = 0;
  double lastProgress_ = 0;  // when a shot last left the launcher
  std::optional<float> endMoves_;
  std::optional<LevelRunShot> open_;  // the shot whose turn is being played
  int throwSubscription_ = 0;
};

// Whether the game takes a shot now: playing, the ready bubble waiting in the catapult, and
// (when asked) the field no longer scrolling.
bool shotMayBeFired(engine::Engine& engine, bool waitForQuietField);

// Plays the level to its end at once.
LevelRunResult runLevel(engine::Engine& engine, const LevelRunOptions& options);

// "x,y x,y ..." into aim points; nullopt (with the bad piece in `error`) when a piece is not a pair of numbers.
std::optional<std::vector<engine::Vec2>> parseShots(const std::string& text, std::string& error);
