#pragma once
#include <string>

#include "engine/Component.h"
#include "engine/WeakRef.h"

namespace engine {
class BoxCollider2D;
}
class Ball;

// One cell of the bubble grid; the launcher boxes are cells too, told apart by their names.
class Square : public engine::Component, public engine::Referable {
 public:
  struct Shared {
    // Set while the two launcher bubbles swap places; blocks all refilling.
    bool waitForAnim = false;
  };
  static Shared& of(engine::Engine& engine);

  float offset = 0;  // 0 for even rows, 0.33 for odd rows
  int row = 0, col = 0;
  engine::BoxCollider2D* boxCollider = nullptr;
  std::string thisName;
  engine::GameObject* aim_boost_effect = nullptr;  // the aim-boost highlight of the catapult box
  Square* boxSecond = nullptr;                     // the catapult box's source box

  Ball* Busy() const { return busy.get(); }
  void SetBusy(Ball* b);
  // Takes a bubble without the setter's side effects.
  void SetBusyQuietly(Ball* b) { busy = b; }

  void EnableMeshesAround();
  void destroy();
  void CheckAimBoost();
  void setColliderOn(bool on);
  bool colliderOn() const;

  void awake() override;
  void onTriggerStay2D(engine::Collider2D& other) override;

 private:
  engine::WeakRef<Ball> busy;
};
