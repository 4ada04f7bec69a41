#include "engine/Input.h"

namespace engine {

void Input::beginFrame() {
  down_ = up_ = false;
  while (!queue_.empty()) {
    PointerEvent e = queue_.front();
    queue_.pop_front();
    position_ = e.screen;
    if (e.type == PointerEvent::Type::Press) {
      pressed_ = down_ = true;
      break;
    }
    if (e.type == PointerEvent::Type::Release) {
      if (pressed_) up_ = true;
      pressed_ = false;
      break;
    }
  }
}

}  // namespace engine
