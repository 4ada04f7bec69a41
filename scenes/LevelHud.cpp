/*
 * Lets GameEvent ask ktGameData for the guide value afresh on each call, and puts InitScript into
 * the level scene.
 */
#include "scenes/LevelHud.h"

#include "economy/ktGameData.h"
#include "engine/Engine.h"
#include "flow/GameEvent.h"
#include "flow/InitScript.h"

void buildLevelHud(engine::Scene& scene, const LevelHudParts&) {
  engine::Engine& engine = scene.engine();
  GameEvent::of(engine).newPlayerGuide = [&engine] { return ktGameData::of(engine).getNewPlayerGuide(); };
  scene.createObject("InitScript").addComponent<InitScript>();
}
