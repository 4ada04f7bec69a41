/*
 * Fetches FeatureWindows by its type from the engine's services.
 */
#include "core/FeatureWindows.h"

#include "engine/Engine.h"

FeatureWindows& FeatureWindows::of(engine::Engine& engine) { return engine.services().get<FeatureWindows>(); }
