#pragma once
#include <vector>

#include "engine/Component.h"

namespace engine {
class GameObject;
class RectTransform;
}  // namespace engine
class GuidanceHole;
class CircleGuidanceController;
class RectGuidanceController;

// The newcomer guidance masks: the screen darkened except for a hole over the control the
// player must press next, which alone takes touches. It owns three styles; both requests show
// the sized hole, the two shader styles are only hidden. A request names a target by its place
// in targetList; one that names no target, or one not on screen, hides every mask, and a mask
// whose target leaves the screen goes with it: a hole over nothing would leave no touch at all.
// All are hidden when it is created.
// One per level scene, published as of(engine).current.
class GuidanceMasks : public engine::Component {
 public:
  struct Shared {
    GuidanceMasks* current = nullptr;
  };
  static Shared& of(engine::Engine& engine);

  engine::GameObject* c_Mask = nullptr;
  engine::GameObject* r_Mask = nullptr;
  engine::GameObject* b_Mask = nullptr;
  CircleGuidanceController* circle = nullptr;
  RectGuidanceController* rect = nullptr;
  GuidanceHole* basic = nullptr;
  std::vector<engine::RectTransform*> targetList;

  void showRectMask(int id, bool isPauseGame, float timer);
  void showCircleMask(int id, bool isPauseGame, float timer);
  void closeMask();

  // The control the shown mask waits on; null while no mask shows.
  engine::RectTransform* shownTarget() const;

  void awake() override;
  void update() override;
  void onDestroy() override;
};

// The guidance steps other screens take, on the user record's guidance counter.
namespace newcomerGuide {
// The cash-out wallet closed: during step 1 the circle mask goes over target 1 and the step
// advances.
void walletClosed(engine::Engine& engine);
// The pre-level popup opened: during step 2 the masks close, the hole goes over target 2 (its
// play button) and the step advances.
void levelMenuShown(engine::Engine& engine);
// Any other popup plays: the masks close.
void closeMasks(engine::Engine& engine);
}  // namespace newcomerGuide
