/*
 * Fetches the boost switches from the engine's services by their type.
 */
#include "field/BoostVariables.h"

#include "engine/Engine.h"

BoostVariables& BoostVariables::of(engine::Engine& engine) { return engine.services().get<BoostVariables>(); }
