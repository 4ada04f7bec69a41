#pragma once
#include <nlohmann/json.hpp>

#include <string>
#include <vector>

#include "engine/Component.h"
#include "field/ItemKind.h"

// The scene's game settings: lives, refill time, continue offer and the bubble catalogue.
// Its values are scene data (resources/Scenes/game.json), set by the scene builder.
class FieldSettings : public engine::Component {
 public:
  struct Shared {
    FieldSettings* current = nullptr;
  };
  static Shared& of(engine::Engine& engine);

  int CapOfLife = 5;
  float TotalTimeForRestLifeHours = 0;
  float TotalTimeForRestLifeMin = 15;
  float TotalTimeForRestLifeSec = 0;
  int CostIfRefill = 12;
  int FirstGems = 20;
  int FailedCost = 12;
  int ExtraFailedMoves = 5;
  int ExtraFailedSecs = 30;
  bool showPopupScores = true;  // points float up where bubbles pop
  std::vector<ItemKind> items;

  // Reads the settings object; keys that are absent keep their values. Throws CatalogueError
  // (naming `origin`) for values of the wrong type.
  void configure(const nlohmann::json& settings, const std::string& origin);

  void awake() override;
  void onDestroy() override;
};
