// The game's fields of the scene dump: its state, the open and shown level, lives and gems.
#include "app/pellaro/GameDumpFields.h"

#include <string>

#include "core/GameStatus.h"
#include "core/Names.h"
#include "engine/Engine.h"
#include "engine/Prefs.h"
#include "engine/script/SceneDump.h"
#include "flow/PlayerProgress.h"

namespace {

// A stored level number; null before the loading scene wrote it.
engine::DumpFields::Field storedLevel(engine::Engine& engine, std::string key) {
  return [&engine, key]() -> nlohmann::ordered_json {
    if (!engine.prefs().hasKey(key)) return nullptr;
    return engine.prefs().getInt(key);
  };
}

}  // namespace

void addGameDumpFields(engine::Engine& engine) {
  auto& fields = engine::DumpFields::of(engine);
  fields.add("state", [&engine] { return std::string(gameStateName(gameStatus(engine))); });
  fields.add("openLevel", storedLevel(engine, names::prefs::kOpenLevel));
  fields.add("showLevel", storedLevel(engine, names::prefs::kShowLevel));
  fields.add("lifes", [&engine] { return PlayerProgress::of(engine).Lifes; });
  fields.add("gems", [&engine] { return PlayerProgress::of(engine).Gems; });
}
