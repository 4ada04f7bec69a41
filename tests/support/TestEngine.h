/*
 * Bundles an engine with its own temporary folder and forwards * and -> to it.
 */
#pragma once
#include <memory>

#include "engine/Engine.h"
#include "tests/support/TempDir.h"

// A headless engine on a fresh data folder.
struct TestEngine {
  // Declared before the engine, so the folder is removed after the engine is gone.
  TempDir dir;
  std::unique_ptr<engine::Engine> engine;
  explicit TestEngine(uint64_t seed = 1) {
    engine::EngineConfig cfg;
    cfg.dataDir = dir.path();
    cfg.headless = true;
    cfg.seed = seed;
    engine = std::make_unique<engine::Engine>(cfg);
  }
  engine::Engine& operator*() { return *engine; }
  engine::Engine* operator->() { return engine.get(); }
};
