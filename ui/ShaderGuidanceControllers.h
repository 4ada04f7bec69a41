#pragma once
#include <array>
#include <map>
#include <string>

#include "engine/Component.h"
#include "engine/Math.h"

namespace engine {
class RectTransform;
class Transform;
}  // namespace engine

// The parameters a mask picture's shader cuts its hole from: "_Center" (x, y, 0, 0 in canvas
// units), "_Slider" (circle radius), "_SliderX" and "_SliderY" (rectangle half-extents).
struct GuidanceMaterial {
  std::map<std::string, std::array<float, 4>> vectors;
  std::map<std::string, float> floats;
  void SetVector(const std::string& name, std::array<float, 4> v) { vectors[name] = v; }
  void SetFloat(const std::string& name, float v) { floats[name] = v; }
};

// The two shader-driven mask styles. The mask manager only ever hides them; they keep their
// hole maths so a layout may use them.
class CircleGuidanceController : public engine::Component {
 public:
  engine::Transform* canvas = nullptr;  // "Canvas", whose units the hole is in
  engine::Vec2 canvasHalfSize{360, 640};
  GuidanceMaterial _material;

  engine::RectTransform* Target = nullptr;
  engine::Vec2 _center{};
  float _radius = 0, _currentRadius = 0;
  float _shrinkTime = 0.5f;
  bool isPauseGame = false;
  float _shrinkVelocity = 0;

  void SetTarget(engine::RectTransform* target, bool isPauseGame, float timer);
  void ClearTaget() { Target = nullptr; }
  void update() override;

 private:
  float startRadius_ = 0, elapsed_ = 0;
  bool timed_ = false;
};

class RectGuidanceController : public engine::Component {
 public:
  engine::Transform* canvas = nullptr;
  engine::Vec2 canvasHalfSize{360, 640};
  GuidanceMaterial _material;

  engine::RectTransform* Target = nullptr;
  engine::Vec2 _center{};
  float _targetOffsetX = 0, _targetOffsetY = 0;
  float _currentOffsetX = 0, _currentOffsetY = 0;
  float _shrinkTime = 0.5f;
  bool isPauseGame = false;
  float _shrinkVelocityX = 0, _shrinkVelocityY = 0;

  void SetTarget(engine::RectTransform* target, bool isPauseGame, float timer);
  void ClearTaget() { Target = nullptr; }
  void update() override;

 private:
  float startX_ = 0, startY_ = 0, elapsed_ = 0;
  bool timed_ = false;
};
