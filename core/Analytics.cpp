/*
 * Fetches Analytics by its type from the engine's services.
 */
#include "core/Analytics.h"

#include "engine/Engine.h"

Analytics& Analytics::of(engine::Engine& engine) { return engine.services().get<Analytics>(); }
