#include "engine/render/Service.h"

#include "engine/Scene.h"

namespace engine {

namespace {
constexpr const char* kObjectName = "[Presentation]";
}

GameObject* findPresentationObject(Engine& engine) {
  // Destroyed too: while the engine shuts down, hooks of other objects may still ask for a
  // service, and must get the one being torn down rather than a new one.
  GameObject* found = nullptr;
  engine.persistentScene().forEachObject([&](GameObject& o) {
    if (!found && o.name() == kObjectName && !o.transform().parent()) found = &o;
  });
  return found;
}

GameObject& presentationObject(Engine& engine) {
  if (GameObject* o = findPresentationObject(engine)) return *o;
  return engine.persistentScene().createObject(kObjectName);
}

}  // namespace engine
