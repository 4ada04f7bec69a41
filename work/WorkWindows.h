#pragma once
#include <initializer_list>

#include <string>

namespace engine {
class Engine;
class GameObject;
class Text;
class Image;
}  // namespace engine
class WorkCanvasManager;

// The wallet level, its points and its bar, as the main window and the experience animation
// draw them; a missing part is skipped.
struct WorkLevelView {
  engine::Text* lbLevel = nullptr;     // "LV." + level
  engine::Text* lbWallet = nullptr;    // "wallet:" + points + "/" + the level's threshold
  engine::Text* lbLevelExp = nullptr;  // the threshold
  engine::Text* lbNeedExp = nullptr;   // the threshold less the points
  engine::Image* expBar = nullptr;     // from the level's start to its threshold

  void draw(int level, int exp, int bottom, int top) const;
};

// The share of a level's bar: points above the level's start over the level's span, 0..1
// (full when the span is empty, at the top of the table).
float levelFill(int exp, int bottom, int top);

// The points on offer (WorkStore::willAddExp) go to the experience animation, which
// grants them; `from` is hidden. When the work canvas is gone (the scene changed while a video
// played) they are granted at once, without the animation.
void grantWithAnimation(engine::Engine& engine, WorkCanvasManager* mgr, engine::GameObject* from);

// Shows `shown` and hides the other objects of `group` (one button of a row's set).
void showOnly(std::initializer_list<engine::GameObject*> group, engine::GameObject* shown);

