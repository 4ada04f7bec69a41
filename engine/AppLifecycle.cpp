/*
 * Looks the object up by type in the engine's services.
 */
#include "engine/AppLifecycle.h"

#include "engine/Engine.h"

namespace engine {

AppLifecycle& AppLifecycle::of(Engine& engine) { return engine.services().get<AppLifecycle>(); }

}  // namespace engine
