#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/ui/UiTree.h"

namespace engine {

class Engine;
class Graphic;
class Selectable;
class InputField;

// Routes the engine's pointer to UI controls each frame (before the scene's own updates):
// press, release and click on the topmost raycast target under the pointer that its hit-test
// filters accept; answers Input::overUi(); delivers typing to the focused input field; and
// gives the keys to the topmost popup (FocusGroup) while no field is being edited.
class EventSystem : public Component {
 public:
  static EventSystem& of(Engine& engine);

  // The topmost element under a screen point (reference pixels), or null over no UI.
  Graphic* raycast(Vec2 screen) const;
  bool pointerOverUi(Vec2 screen) const { return raycast(screen) != nullptr; }

  InputField* focused() const { return focused_; }
  void setFocus(InputField* field);
  // Told when a field gains or loses focus, so a host can open or close its text input.
  std::function<void(bool wanted)> onTextInputWanted;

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

  Selectable* pressed_ = nullptr;
  std::shared_ptr<const bool> pressedAlive_;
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
