#pragma once
#include <cstdint>
#include <functional>

#include "engine/Math.h"
#include "engine/tween/Ease.h"

namespace engine {

class Engine;
class GameObject;
class Transform;
class SpriteRenderer;
class Graphic;
class Image;
class CanvasGroup;
class TweenManager;

enum class LoopType { Restart, Yoyo };

// A handle on a running tween; setters chain: tween::move(t, to, 0.3f).setEase(Ease::OutBack).
// A tween starts at its creation time plus its delay, takes its start value then, and at its end
// time sets exactly the end value and runs its completion callback. Tweens of an object stop
// when the object is deleted. An empty or finished handle ignores every call.
class Tween {
 public:
  Tween() = default;
  Tween(TweenManager* manager, uint64_t id) : manager_(manager), id_(id) {}

  bool active() const;
  Tween& setEase(Ease ease);
  Tween& setDelay(float seconds);
  Tween& setRealTime(bool real = true);  // real (unscaled) time instead of game time
  Tween& setLoops(int loops, LoopType type = LoopType::Restart);  // -1: for ever
  // Decoration an eye follows as well at a resting rate (a slow drift); so is any endless loop.
  Tween& setDecorative();
  Tween& onComplete(std::function<void()> fn);
  // Stops it; with complete, first jumps to the end value and runs the callback.
  void kill(bool complete = false);
  uint64_t id() const { return id_; }

 private:
  TweenManager* manager_ = nullptr;
  uint64_t id_ = 0;
};

namespace tween {

Tween move(Transform& t, Vec2 to, float duration);
Tween localMove(Transform& t, Vec2 to, float duration);
// By an offset from wherever the object is when the tween starts (after its delay).
Tween moveBy(Transform& t, Vec2 offset, float duration);
Tween localMoveBy(Transform& t, Vec2 offset, float duration);
Tween scale(Transform& t, Vec2 to, float duration);
Tween scale(Transform& t, float to, float duration);
Tween rotate(Transform& t, float toDegrees, float duration);  // local rotation
Tween color(SpriteRenderer& s, Color to, float duration);
Tween color(Graphic& g, Color to, float duration);
Tween fade(SpriteRenderer& s, float toAlpha, float duration);
Tween fade(Graphic& g, float toAlpha, float duration);
Tween fade(CanvasGroup& g, float toAlpha, float duration);
Tween fill(Image& image, float to, float duration);
// Any value: set(v) runs each frame with the eased value. With an owner, it stops when the
// owner is deleted.
Tween value(Engine& engine, float from, float to, float duration, std::function<void(float)> set,
            GameObject* owner = nullptr);

// Kills every tween on the object (and, with complete, finishes them first); returns how many.
int kill(GameObject& target, bool complete = false);

}  // namespace tween
}  // namespace engine
