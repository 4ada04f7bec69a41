#include "engine/render/Service.h"

#include "engine/Scene.h"

namespace engine {

namespace {
constexpr const char* kObjectName = "[Presentation]";
}

GameObject& presentationObject(Engine& engine) {
  Scene& s = engine.persistentScene();
  if (GameObject* o = s.findIncludingInactive(kObjectName)) return *o;
  return s.createObject(kObjectName);
}

}  // namespace engine
