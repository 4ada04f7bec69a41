#pragma once
#include <memory>
#include <string>

#include "engine/Component.h"

namespace engine {

class Button;

// Marks a popup for the keyboard. Of the open popups, the topmost (drawn last) has the keys:
// Return presses its focused button, Up and Down move the focus through its buttons, and in a
// grid of buttons Left and Right do too. The
// focused button is the one the keys last moved to, else `defaultButton`, else the popup's
// first button in hierarchy order; only a button that a tap at its centre would reach counts.
// Once the keys moved it, the focused button shows its focus tint, and the ring around it when
// the group names a ring picture.
class FocusGroup : public Component {
 public:
  Button* defaultButton = nullptr;
  // What Back presses while this is the topmost popup: its Close. Null: Back leaves it open.
  Button* closeButton = nullptr;
  bool grid = false;  // its buttons stand in rows (the arrow keys that turn a launcher move here too)
  // A nine-sliced outline drawn over the focused button, a little larger than it; none if empty.
  std::string ringPicture;

  // The button Return would press now; null when none can be pressed.
  Button* focused();
  void moveFocus(int step);

  void onEnable() override;
  void onDisable() override;

 private:
  void show(Button* b);
  void placeRing(Button* b);
  Button* chosen_ = nullptr;
  std::shared_ptr<const bool> chosenAlive_;
  Button* shown_ = nullptr;
  std::shared_ptr<const bool> shownAlive_;
  GameObject* ring_ = nullptr;
  std::shared_ptr<const bool> ringAlive_;
};

// The topmost active popup, or null.
FocusGroup* topmostFocusGroup(Engine& engine);

}  // namespace engine
