/*
 * Keeps a per-engine count of enabled markers, so each onEnable has to be matched by one
 * onDisable.
 */
#include "field/WaitForDestroyComponent.h"

#include "engine/Engine.h"

int WaitForDestroyComponent::live(engine::Engine& engine) { return engine.services().get<Shared>().live; }

void WaitForDestroyComponent::onEnable() { ++engine().services().get<Shared>().live; }

void WaitForDestroyComponent::onDisable() { --engine().services().get<Shared>().live; }
