/*
 * Keeps one marker object alive across scene loads by claiming a shared slot at start, and frees
 * the slot when that object is destroyed.
 */
#include "field/LevelCounter.h"

#include "engine/Engine.h"

LevelCounter::Shared& LevelCounter::of(engine::Engine& engine) { return engine.services().get<Shared>(); }

void LevelCounter::start() {
  Shared& shared = of(engine());
  if (!shared.THIS) {
    shared.THIS = this;
    engine().dontDestroyOnLoad(gameObject());
  } else if (shared.THIS != this) {
    engine().destroy(gameObject());
  }
}

void LevelCounter::onDestroy() {
  if (Shared& shared = of(engine()); shared.THIS == this) shared.THIS = nullptr;
}
