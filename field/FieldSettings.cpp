/*
 * Loads the game settings from JSON and gives the rest of the game one current FieldSettings
 * component per engine. The bubble catalogue in items is not read here; configure handles just the
 * plain numbers and the one switch.
 */
#include "field/FieldSettings.h"

#include "engine/Engine.h"
#include "field/ItemCatalogue.h"

namespace {

template <class T>
void read(const nlohmann::json& s, const char* key, T& out, const std::string& origin) {
  auto it = s.find(key);
  if (it == s.end()) return;
  if (!it->is_number()) throw CatalogueError(origin + ": \"" + key + "\" must be a number");
  // A fraction passes the number test too, so for an int setting 12.7 is stored as 12.
  out = it->get<T>();
}

void readSwitch(const nlohmann::json& s, const char* key, bool& out, const std::string& origin) {
  auto it = s.find(key);
  if (it == s.end()) return;
  if (!it->is_boolean()) throw CatalogueError(origin + ": \"" + key + "\" must be true or false");
  out = it->get<bool>();
}

}  // namespace

void FieldSettings::configure(const nlohmann::json& s, const std::string& origin) {
  // Keys are applied one by one, so a throw further down leaves the values read before it in
  // place.
  if (!s.is_object()) throw CatalogueError(origin + ": the game settings must be an object");
  read(s, "CapOfLife", CapOfLife, origin);
  read(s, "TotalTimeForRestLifeHours", TotalTimeForRestLifeHours, origin);
  read(s, "TotalTimeForRestLifeMin", TotalTimeForRestLifeMin, origin);
  read(s, "TotalTimeForRestLifeSec", TotalTimeForRestLifeSec, origin);
  read(s, "CostIfRefill", CostIfRefill, origin);
  read(s, "FirstGems", FirstGems, origin);
  read(s, "FailedCost", FailedCost, origin);
  read(s, "ExtraFailedMoves", ExtraFailedMoves, origin);
  read(s, "ExtraFailedSecs", ExtraFailedSecs, origin);
  readSwitch(s, "showPopupScores", showPopupScores, origin);
}

FieldSettings::Shared& FieldSettings::of(engine::Engine& engine) { return engine.services().get<Shared>(); }

void FieldSettings::awake() {
  // The first component to wake keeps the slot; a later one does not replace it.
  if (Shared& shared = of(engine()); !shared.current) shared.current = this;
}

void FieldSettings::onDestroy() {
  if (Shared& shared = of(engine()); shared.current == this) shared.current = nullptr;
}

const ItemKind* ItemKind::GetNextBallAfterDestroy(const std::vector<ItemKind>& items) const {
  // The result points into items, so it is valid while that vector is unchanged. Index 0 is in
  // range and gives the first entry.
  if (appearBallAfterDestroyNum < 0 || appearBallAfterDestroyNum >= static_cast<int>(items.size())) return nullptr;
  return &items[static_cast<std::size_t>(appearBallAfterDestroyNum)];
}
