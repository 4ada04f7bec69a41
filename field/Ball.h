#pragma once
#include <string>
#include <vector>

#include "core/BoostType.h"
#include "core/CallBack.h"
#include "core/ItemColor.h"
#include "core/Powerups.h"
#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Multicast.h"
#include "engine/Routine.h"
#include "engine/WeakRef.h"
#include "field/ItemKind.h"

namespace engine {
class CircleCollider2D;
class BoxCollider2D;
class Rigidbody2D;
class SpriteRenderer;
}  // namespace engine
class Square;

// A bubble: in the field, in a launcher box, in flight, or falling.
class Ball : public engine::Component, public engine::Referable {
 public:
  // Raised when any bubble of the engine is launched, and when one pops (with its colour).
  // OnShot is the player's own shot only: not the side bubbles of a triple shot, nor the
  // bubbles a won level fires by itself.
  struct Shared {
    engine::Multicast<> OnThrew;
    engine::Multicast<> OnShot;
    engine::Multicast<ItemColor> OnPopped;
  };
  static Shared& of(engine::Engine& engine);

  std::vector<std::string> boosts{"ball_rainbow"};  // pictures of boosted bubbles; 0 is the colour ball
  std::string LeafEffect = "Field/Leaf";      // the vine leaf of GROW
  std::string waterEffect = "Field/WaterWave";  // the wave of WATER
  bool isTarget = false;
  engine::Vec2 speed;
  engine::Vec2 target;    // where the bubble flies; zero when not flying
  engine::Vec2 worldPos;  // the released pointer in world units
  bool setTarget = false;
  double startTime = 0;
  engine::WeakRef<Square> square;
  bool findMesh = false;
  engine::Vec2 dropTarget;
  bool newBall = false;  // a launcher bubble that is ready in the catapult and not yet in the field
  bool stopedBall = false;
  bool NotSorting = false;
  int score = 10;
  std::string cubGui = "cub", redPackGui = "redpack";
  bool isRedPack = false;
  std::vector<engine::WeakRef<Ball>> nearBalls;
  int countNEarBalls = 0;
  float bottomBorder = 0, topBorder = 0, leftBorder = 0, rightBorder = 0, gameOverBorder = 0;
  bool gameOver = false, isPaused = false;
  engine::Vec2 meshPos{-1000, -1000};
  bool falling = false;
  bool launched = false;
  bool animStarted = false;
  engine::WeakRef<Ball> targetBall;
  engine::Vec2 startPos;
  bool touchBegin = false;
  bool touchTheBorder = false;
  int num = 0;  // the aim path this bubble follows: 0 main, 1 and 2 the side bubbles of a triple shot
  bool colorBoost = false;
  bool executed = false;
  int scoreCombo = 1;
  bool destroyStarted = false;
  bool disableBasicExplosion = false;
  std::vector<engine::GameObject*> decorations;

  // Colliders and picture of the template, found when the bubble wakes.
  engine::CircleCollider2D* circle = nullptr;
  engine::BoxCollider2D* box = nullptr;
  engine::SpriteRenderer* picture = nullptr;

  const ItemKind* itemKind() const { return kind_; }
  void setItemKind(const ItemKind* kind);
  bool Destroyed() const { return destroyed_; }
  void SetDestroyed(bool d);
  Powerups PowerUp() const { return powerUp_; }
  void SetPowerUp(Powerups p);
  void SetPower(Powerups p) { SetPowerUp(p); }
  // Drops the power-up without changing the kind (a caught bubble never fires).
  void ClearPowerUp() { powerUp_ = Powerups::NONE; }
  ItemColor color() const { return kind_ ? kind_->color : ItemColor{}; }
  ItemTypes type() const { return kind_ ? kind_->itemType : ItemTypes::Simple; }
  engine::Rigidbody2D* body() const;

  // Flight.
  // Fires a ready launcher bubble at a world point, as a release of the pointer there does;
  // false when the game does not take a shot now or the point does not aim.
  bool TryLaunch(engine::Vec2 aimPoint);
  void StartBall(engine::Vec2 aimPoint, Ball* targetBall, bool touchTheBorder, bool loseMove);
  void StopBall(bool pulltoMesh, Ball* otherBall);
  void PushBallAFterWin();
  void SetupCollider();

  // Matching and removal.
  void connectNearBalls();
  void DestroyMatchColors();
  void destroy(bool destroyAnyway, const std::vector<Powerups>& disablePower, CallBack<> callback);
  void PopupScore(int value, engine::Vec2 position);
  void StartFall();
  void FlyToTarget();
  void ExecutePowerup(CallBack<> callback);
  void OpenBreakableBall();
  void CheckNearBreakable();
  // Lights and clouds touching this bubble react to its match check.
  void FindLight();
  // ColorBallBoost makes the bubble a colour ball; other boosts do nothing to a bubble.
  void SetBoost(BoostType boostType);
  // The colour-mark symbol shown on the bubble while colour marks are on.
  void RefreshColorMark();
  // Shows or hides the bubble with its decorations and mark (a power-up hides what it takes).
  void setShown(bool shown);

  // Drawing.
  void RefreshDecorationOrder();
  void setSortingOrder(int order);
  int sortingOrder() const;
  void removeDecorations();

  void awake() override;
  void onDestroy() override;
  void update() override;
  void fixedUpdate() override;
  void onTriggerEnter2D(engine::Collider2D& other) override;

 private:
  // Off the list of bubbles the turn waits for (popped, or opened and staying).
  void leaveTurn();
  void attachDecoration(const ItemKind& kind);
  void checkNearestColor();
  void afterLanding();
  void spawn(const std::string& templatePath, engine::Vec2 at);
  void finishPop(CallBack<> callback, bool hadPower);
  Ball* waterRowBall();
  engine::Routine snap();
  engine::Routine lookAhead();
  engine::Routine ripple(engine::Vec2 landingPoint, float force);
  engine::Routine flyToTarget();
  void startRipples();
  void startRipple(engine::Vec2 landingPoint, float force);

  const ItemKind* kind_ = nullptr;
  bool destroyed_ = false;
  Powerups powerUp_ = Powerups::NONE;
  bool cubFreed_ = false;
  bool pushedAfterWin_ = false;
  engine::RoutineId rippleId_ = 0;
  engine::Vec2 rippleHome_;
  engine::GameObject* colorMark_ = nullptr;
  int marksSubscription_ = 0;
};
