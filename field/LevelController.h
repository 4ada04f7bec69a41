#pragma once
#include <array>
#include <map>
#include <string>
#include <vector>

#include "core/CallBack.h"
#include "core/ItemColor.h"
#include "core/Powerups.h"
#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Routine.h"
#include "engine/WeakRef.h"

class Ball;
class Square;
class GridBuilder;

// The level controller: sets the level up, holds what the field's parts share, decides every
// frame whether the level is won or lost, and keeps the out-of-moves test off while the field
// settles after a shot.
class LevelController : public engine::Component {
 public:
  // The controller's class-wide values, one set per engine.
  struct Shared {
    LevelController* current = nullptr;
    int score = 0;
    bool StopControl = false;  // input freeze
    engine::Vec2 lastBall;
    std::map<int, ItemColor> colorsDict;  // the colours still on the field
  };
  static Shared& of(engine::Engine& engine);

  int currentLevel = 1;
  int stars = 0;
  std::array<engine::GameObject*, 3> starsObject{};
  bool block = false;
  bool blockCheckStarted = false;
  bool pressOnUi = false;  // the pointer's last press began on a UI control
  std::vector<engine::WeakRef<Ball>> destroyingBalls;
  engine::WeakRef<Ball> newBall, newBall2;
  engine::WeakRef<Ball> latestLaunchedBall, lauchingBall, checkBall;
  std::array<engine::WeakRef<Ball>, 3> BallOnLine;
  std::array<bool, 3> touchTheBorder{};
  std::array<engine::Vec2, 3> collidingPoints{};
  std::array<engine::WeakRef<Square>, 3> reverseMesh;
  float lowerLineAngle = -2.5f;
  float bottomBorder = -6.5f, topBorder = 5.3f, leftBorder = -3.55f, rightBorder = 3.55f, gameOverBorder = -2.3f;
  bool gameOver = false, gameOverShown = false, isPaused = false, noSound = false;
  bool dropingDown = false;
  engine::GameObject* boxCatapult = nullptr;
  engine::GameObject* boxFirst = nullptr;
  engine::GameObject* boxSecond = nullptr;
  engine::GameObject* TopBorder = nullptr;
  engine::GameObject* GameOverBorderObject = nullptr;
  engine::GameObject* targetIcon = nullptr;  // where freed cubs fly
  engine::Transform* Balls = nullptr;
  ::GridBuilder* GridBuilder = nullptr;
  engine::GameObject* arrows = nullptr;
  engine::GameObject* perfect = nullptr;
  engine::GameObject* CanvasScore = nullptr;  // the canvas the points of pops float up on
  int countOfPreparedToDestroy = 1;
  std::vector<engine::WeakRef<Ball>> controlArray;
  std::vector<engine::WeakRef<Ball>> fixedBalls;
  std::vector<engine::WeakRef<Ball>> animTable;
  std::vector<engine::GameObject*> CubLists;
  // Effect templates of the power-ups: the burn of FIRE and the burst of TRIPLE.
  std::string fireEffect = "Field/FireEffect";
  std::string tripleEffect = "Field/TripleBurst";
  std::string cubTemplate = "Field/Cub";

  // Counters for tools: bubbles popped and bubbles that came loose since the level started.
  int poppedCount = 0;
  int fallenCount = 0;
  // The cell the last fired bubble settled in (-1 before any).
  int lastLandingRow = -1, lastLandingCol = -1;

  int ComboCount() const { return comboCount_; }
  void SetComboCount(int value);

  void BlockGame(ItemColor color);
  void connectNearBallsGlobal();
  void destroyBallsArray(std::vector<engine::WeakRef<Ball>> list, float speed, bool byPower, CallBack<> callback);
  void DestroySingle(Ball& ball, float speed);
  void FallBalls(const std::vector<engine::WeakRef<Ball>>& list);
  void SeekAndDestroyAloneBall();
  // A fired bubble left without landing (out of the field): the turn still has to end.
  void EndShotWithoutLanding();
  Ball* createFirstBall(engine::Vec2 position);
  void ChangeBoost();
  void SetColorsForNewBall();
  void GetColorsInGame();
  void SetPower(Powerups p);
  // The power-ups' area effects; each calls `callback` once its bubbles are gone.
  void DestroyAround(Ball& ball, int radius, CallBack<> callback);
  void GrowEffectPub(Ball& ball, CallBack<> callback);
  void DestroyLine(Ball& ball, bool water, CallBack<> callback);
  // `ball` first, then the other bubbles of its row.
  std::vector<Ball*> GetLine(Ball& ball);
  // Freed cubs on screen; lower ones are drawn in front of higher ones.
  void PushCub(engine::GameObject* cub);
  void sortCubList();
  Square* catapultSquare() const;
  Square* secondSquare() const;

  void awake() override;
  void start() override;
  void update() override;
  void onDestroy() override;

 private:
  engine::Routine blocker();
  engine::Routine destroyCor(std::vector<engine::WeakRef<Ball>> list, bool byPower, CallBack<> callback);
  engine::Routine seekAndDestroy();
  engine::Routine getBallsForMesh();
  engine::Routine idleHint();
  bool hangs(Ball* x, std::vector<engine::WeakRef<Ball>>& path);
  engine::Routine burnAround(engine::WeakRef<Ball> ball, int radius, CallBack<> callback);
  engine::Routine growEffect(engine::WeakRef<Ball> ball, CallBack<> callback);
  engine::Routine washLine(engine::WeakRef<Ball> ball, CallBack<> callback);

  int comboCount_ = 0;
  int poppedSubscription_ = 0;
};
