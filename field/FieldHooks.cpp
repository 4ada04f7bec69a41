/*
 * Gives access to the engine's one shared set of hooks.
 */
#include "field/FieldHooks.h"

#include "engine/Engine.h"

FieldHooks& FieldHooks::of(engine::Engine& engine) { return engine.services().get<FieldHooks>(); }
