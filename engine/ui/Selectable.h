#pragma once
#include "engine/Component.h"
#include "engine/Math.h"

namespace engine {

class Graphic;

// A UI control that takes the pointer: its target graphic is tinted by state (normal, pressed,
// disabled). A disabled control, or one under a non-interactable CanvasGroup, ignores the pointer.
class Selectable : public Component {
 public:
  Graphic* targetGraphic = nullptr;  // defaults to the Graphic on the same object
  Color normalColor = Color::white();
  Color pressedColor = Color::rgb8(200, 200, 200);
  Color disabledColor = Color::rgb8(200, 200, 200, 128);
  Color focusedColor = Color::rgb8(255, 236, 160);  // while the keyboard's focus is shown on it

  bool interactable() const { return interactable_; }
  void setInteractable(bool on);
  // interactable, and not under a CanvasGroup that switches interaction off.
  bool isInteractable() const;
  bool isPressed() const { return pressed_; }
  // The keyboard's focus is on it (FocusGroup): tinted and a little larger.
  void setFocusShown(bool on);

  // Called by the EventSystem.
  virtual void pointerDown();
  virtual void pointerUp();
  virtual void pointerClick() {}

  void awake() override;
  void onDisable() override;
  void lateUpdate() override;

 protected:
  void applyTint();

 private:
  bool interactable_ = true;
  bool pressed_ = false;
  bool focusShown_ = false;
  Vec2 restScale_{1, 1};
  static constexpr float kFocusGrowth = 1.08f;
};

}  // namespace engine
