// The game's fields of the scene dump: its state and the open and shown level.
#include "app/pellaro/GameDumpFields.h"

#include <string>

#include "engine/Engine.h"
#include "engine/Prefs.h"
#include "engine/script/SceneDump.h"
#include "flow/GameEvent.h"

void addGameDumpFields(engine::Engine& engine) {
  auto& fields = engine::DumpFields::of(engine);
  fields.add("state", [] { return std::string(gameStateName(GameEvent::status())); });
  for (const char* key : {"VELKO_OpenLevel", "VELKO_ShowLevel"}) {
    const std::string name = key == std::string("VELKO_OpenLevel") ? "openLevel" : "showLevel";
    fields.add(name, [&engine, key]() -> nlohmann::ordered_json {
      if (!engine.prefs().hasKey(key)) return nullptr;
      return engine.prefs().getInt(key);
    });
  }
}
