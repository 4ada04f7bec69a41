#pragma once
#include <array>
#include <optional>
#include <string>

#include "engine/Component.h"
#include "engine/Math.h"
#include "field/AimTrace.h"

class LinePoint;
namespace engine {
class Animator;
}

// The dotted aim line from the launcher towards the finger (or the point aimed at by keys). Its
// trace is the prediction the launch uses: which bubble the shot will touch, after which wall,
// or which ceiling cell. It also tilts the launcher's anchor and plays its animations: "IsAim"
// while aiming, "AnchorPoint_Shoot" when a bubble is fired, "AnchorPoint_Idle" when an aim ends
// without a shot.
class DrawLine : public engine::Component {
 public:
  struct Shared {
    std::array<engine::Vec2, 3> waypoints{};
  };
  static Shared& of(engine::Engine& engine);

  bool draw = false;
  engine::GameObject* paotai_AP = nullptr;  // the launcher's anchor: the line's origin
  engine::Color col = engine::Color::clear();
  float addAngle = 185;
  std::string pointer = "Field/AimDot";  // the dot template
  std::array<std::array<LinePoint*, 15>, 3> pointers{};
  std::array<std::array<LinePoint*, 25>, 3> pointers2{};
  engine::Vec2 lastMousePos{1e9f, 1e9f};
  bool startAnim = false;
  bool pointsHidden = false;
  bool boostEnabled = false;
  // Aiming by keys: the point aimed at while no finger is down. Cleared, the aim ends as a
  // release does.
  std::optional<engine::Vec2> keyAim;

  int GetAimPoints() const;
  void HidePoints(int n);
  void HideAllPoints();
  void Draw(int n, engine::Vec2 finger);
  void GeneratePoints(int n);
  void GeneratePositionsPoints(int n);

  void start() override;
  void update() override;
  void onEnable() override;
  void onDisable() override;

 private:
  bool playing() const;
  void beginAim();
  void endAim();
  engine::Animator* anchorAnimator() const;
  bool keyAiming_ = false;
  int threwSubscription_ = 0;
};

// One dot of the aim line; it crawls towards the next dot and starts over.
class LinePoint : public engine::Component {
 public:
  engine::Vec2 startPoint, nextPoint;
  float speed = 5;
  engine::GameObject* light = nullptr;
  DrawLine* drawLine = nullptr;

  void show(bool glow, engine::Color color);
  void hide();
  void update() override;
};
