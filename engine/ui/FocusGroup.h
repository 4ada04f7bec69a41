#pragma once
#include <memory>

#include "engine/Component.h"

namespace engine {

class Button;

// Marks a popup for the keyboard. Of the open popups, the topmost (drawn last) has the keys:
// Return presses its focused button, Up and Down move the focus through its buttons. The
// focused button is the one the keys last moved to, else `defaultButton`, else the popup's
// first button in hierarchy order; only a button that a tap at its centre would reach counts.
// Once the keys moved it, the focused button shows its focus tint.
class FocusGroup : public Component {
 public:
  Button* defaultButton = nullptr;

  // The button Return would press now; null when none can be pressed.
  Button* focused();
  void moveFocus(int step);

  void onDisable() override;

 private:
  void show(Button* b);
  Button* chosen_ = nullptr;
  std::shared_ptr<const bool> chosenAlive_;
  Button* shown_ = nullptr;
  std::shared_ptr<const bool> shownAlive_;
};

// The topmost active popup, or null.
FocusGroup* topmostFocusGroup(Engine& engine);

}  // namespace engine
