#pragma once
#include "engine/Component.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"

namespace engine {

// The engine-wide presentation services (picture cache, tweens, UI events, audio) are components
// of one persistent object, so they live and die with the engine that owns them.
GameObject& presentationObject(Engine& engine);
GameObject* findPresentationObject(Engine& engine);

template <class T>
T& service(Engine& engine) {
  GameObject& o = presentationObject(engine);
  if (T* t = o.getComponent<T>()) return *t;
  return o.addComponent<T>();
}

// The service when it exists, without making it.
template <class T>
T* findService(Engine& engine) {
  GameObject* o = findPresentationObject(engine);
  return o ? o->getComponent<T>() : nullptr;
}

}  // namespace engine
