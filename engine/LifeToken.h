#pragma once
#include <memory>

#include "engine/Component.h"
#include "engine/GameObject.h"

namespace engine {

// A flag that turns false when its object is deleted, for those that hold on to an object
// between frames (a tween, a pressed button) without owning it.
class LifeToken : public Component {
 public:
  LifeToken() : alive_(std::make_shared<bool>(true)) {}
  ~LifeToken() override { *alive_ = false; }
  static std::shared_ptr<const bool> of(GameObject& o) {
    if (auto* t = o.getComponent<LifeToken>()) return t->alive_;
    return o.addComponent<LifeToken>().alive_;
  }

 private:
  std::shared_ptr<bool> alive_;
};

}  // namespace engine
