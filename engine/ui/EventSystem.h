#pragma once
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/ui/UiTree.h"

namespace engine {

class Engine;
class Graphic;
class Selectable;
class InputField;
class FocusGroup;

// Routes the engine's pointer to UI controls each frame (before the scene's own updates):
// press, release and click on the topmost raycast target under the pointer that its hit-test
// filters accept; answers Input::overUi(); delivers typing to the focused input field; and
// gives the keys to the topmost popup (FocusGroup) while no field is being edited.
//
// A tap meant for a window must never reach what lies under it: the pointer is held by the UI
// (Input::heldByUi) while a window is open and for kHoldSeconds after the last one went, and a
// press in that time on no control holds it on, so a burst of taps at a window that has closed
// is still the window's. A press held so keeps its release too.
class EventSystem : public Component {
 public:
  static constexpr double kHoldSeconds = 0.5;

  static EventSystem& of(Engine& engine);

  // The topmost element under a screen point (reference pixels), or null over no UI.
  Graphic* raycast(Vec2 screen) const;
  bool pointerOverUi(Vec2 screen) const { return raycast(screen) != nullptr; }

  // The press under way becomes no tap: its control is let go without a click (a drag that
  // began on it scrolls instead).
  void cancelPress();

  InputField* focused() const { return focused_; }
  void setFocus(InputField* field);
  // Told when a field gains or loses focus, so a host can open or close its text input.
  std::function<void(bool wanted)> onTextInputWanted;

  // Told by each FocusGroup as it is shown; a window is open while one of them still is.
  void windowShown(FocusGroup& window);
  bool windowOpen();

  void awake() override;
  void onDestroy() override;
  void update() override;

 private:
  Selectable* handlerFor(Graphic& g) const;
  // The canvases as drawn, found once a frame: a frame asks for many points (every aim the bot
  // weighs), and walking the scenes for each was most of it.
  const std::vector<CanvasBatch>& batches() const;
  void typing(InputField& field);
  void popupKeys();
  void holdPointer();

  Selectable* pressed_ = nullptr;
  std::shared_ptr<const bool> pressedAlive_;
  std::vector<std::pair<FocusGroup*, std::shared_ptr<const bool>>> windows_;
  double holdUntil_ = -1;  // real seconds
  bool pressHeld_ = false;
  InputField* focused_ = nullptr;
  std::shared_ptr<const bool> focusedAlive_;
  struct Found {
    std::vector<CanvasBatch> batches;
    int64_t frame = -1;
    uint64_t transforms = 0, hierarchy = 0;
  };
  mutable Found found_;
};

}  // namespace engine
