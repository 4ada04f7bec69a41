/*
 * Fills the per-engine level store from a level file and answers questions about its target. A
 * full load picks the open level, gets the text through fetch, parses it against the current
 * scene's catalogue and only then overwrites the stored map, palette, moves and stars. A lighter
 * load reads just the mode for menus. Both leave the reason for a failure in loadError and log it.
 * Target counts are kept by a TargetManager, which SetTarget must create before a total can be
 * set.
 */
#include "field/LevelData.h"

#include <spdlog/spdlog.h>

#include <algorithm>
#include <fstream>
#include <sstream>

#include "core/Names.h"
#include "engine/Engine.h"
#include "engine/Prefs.h"
#include "engine/Random.h"
#include "engine/Resources.h"
#include "field/FieldSettings.h"
#include "field/LevelController.h"

namespace {

constexpr int kExtraMoves = 20;  // every level is played with this many moves more than its file states

}  // namespace

LevelData& LevelData::of(engine::Engine& engine) { return engine.services().get<LevelData>(); }

void LevelData::SetLimitAmount(float value) {
  limitAmount = value;
  if (limitAmount < 0) limitAmount = 0;
}

int LevelData::OpenLevel() const {
  int level = engine_.prefs().getInt(names::prefs::kOpenLevel, 0);
  return level == 0 ? 1 : level;
}

// The override is tried first, and while it is set the level number plays no part in which file is
// read.
std::optional<std::pair<std::string, std::string>> LevelData::fetch(int level) {
  engine::Engine& engine = engine_;
  if (levelFileOverride) {
    std::error_code ec;
    // A folder gets its own message because on some platforms a stream opens on one without
    // complaint. The error_code form keeps a failed check from throwing, so the open test below
    // then decides.
    if (std::filesystem::is_directory(*levelFileOverride, ec)) {
      loadError = "level file " + levelFileOverride->string() + " is a folder, not a level file";
      return std::nullopt;
    }
    std::ifstream in(*levelFileOverride, std::ios::binary);
    if (!in) {
      loadError = "level file " + levelFileOverride->string() + " cannot be read";
      return std::nullopt;
    }
    std::ostringstream text;
    text << in.rdbuf();
    return std::pair{text.str(), levelFileOverride->string()};
  }
  const std::string path = "Levels/" + std::to_string(level);
  auto text = engine.resources().loadText(path);
  if (!text) text = engine.resources().loadText(path);  // a second look, as a resource may be late
  if (!text) {
    loadError = "level " + std::to_string(level) + ": no level file \"" + path + "\" under " +
                engine.resources().root().string();
    return std::nullopt;
  }
  std::string name = engine.resources().locate(path).string();
  return std::pair{std::move(*text), name.empty() ? path : name};
}

// Counts upward from 1 and stops at the first gap: with files 1, 2 and 4 the result is 2. The
// endless level's own number is never counted.
int LevelData::numberedLevels(const engine::Resources& resources) {
  int n = 0;
  while (n + 1 < kEndlessLevel && !resources.locate("Levels/" + std::to_string(n + 1)).empty()) ++n;
  return n;
}

bool LevelData::LoadLevel(const std::function<void(int, int)>& callback) {
  int level = OpenLevel();
  // The controller learns its number before the load, so it keeps that number even when the load
  // fails. The callback runs only after success.
  if (LevelController* main = LevelController::of(engine_).current) main->currentLevel = level;
  if (!LoadDataFromLocal(level)) return false;
  if (callback) callback(maxRows, maxCols);
  return true;
}

bool LevelData::LoadDataFromLocal(int level) {
  loadError.clear();
  auto file = fetch(level);
  if (!file) {
    spdlog::error("{}", loadError);
    return false;
  }
  // Cell values are indexes into this catalogue, so a level cannot be parsed or checked without a
  // current FieldSettings.
  const FieldSettings* editor = FieldSettings::of(engine_).current;
  if (!editor) {
    loadError = file->second + ": the scene has no bubble catalogue to read it with";
    spdlog::error("{}", loadError);
    return false;
  }
  try {
    ProcessGameDataFromString(file->first, editor->items, engine_.random(), file->second);
  } catch (const LevelFileError& e) {
    loadError = e.what();
    spdlog::error("{}", loadError);
    return false;
  }
  return true;
}

void LevelData::ProcessGameDataFromString(const std::string& text, const std::vector<ItemKind>& items,
                                          engine::Random& random, const std::string& origin) {
  // The parse goes into a local first. If it throws, no member has changed yet.
  const LevelFile file = readLevelFile(text, items, origin);
  map = file.map;
  colorsDict = file.colorsDict;
  SetTarget(file.mode);
  maxCols = file.cols;
  maxRows = file.rows;
  // Two calls, because the first clamps a negative count before the extra moves are added: a file
  // stating -5 plays with 20 moves, not 15.
  SetLimitAmount(static_cast<float>(file.moves));
  SetLimitAmount(LimitAmount() + kExtraMoves);
  colors = file.colors;
  star1 = file.stars[0];
  star2 = file.stars[1];
  star3 = file.stars[2];
  powerups = file.powerups;

  if (colorsDict.empty()) {
    // The map names no plain colour: a default palette of `colors` distinct colours.
    colorsDict[0] = ItemColor::YELLOW;
    colorsDict[1] = ItemColor::RED;
    static constexpr ItemColor kSpare[] = {ItemColor::BLUE, ItemColor::GREEN, ItemColor::VIOLET};
    // With colors at 4 the loop fills keys 2 and 3 from the spares. The parser's limit of 5
    // matters here: five colours use up all three spares, and a sixth would leave the draw below
    // looping forever. Values under 2 still give yellow and red.
    for (int i = 0; i < colors - 2; ++i) {
      ItemColor c = ItemColor::YELLOW;
      auto taken = [&](ItemColor x) {
        return std::any_of(colorsDict.begin(), colorsDict.end(), [&](auto& e) { return e.second == x; });
      };
      while (taken(c)) c = kSpare[random.range(0, 3)];
      colorsDict[i + 2] = c;
    }
  }

  int total = 0;
  switch (file.mode) {
    case TargetType::Top: total = 6; break;
    case TargetType::Round: total = 1; break;
    case TargetType::RescuePets: total = file.cubs; break;
  }
  // Must follow SetTarget above, which made a fresh manager; the total belongs to that new object.
  SetTotalTargetCount(total);
}

bool LevelData::LoadLevel(int level) {
  loadError.clear();
  auto file = fetch(level);
  if (!file) {
    spdlog::error("{}", loadError);
    return false;
  }
  try {
    ProcesDataFromString(file->first, file->second);
  } catch (const LevelFileError& e) {
    loadError = e.what();
    spdlog::error("{}", loadError);
    return false;
  }
  return true;
}

void LevelData::ProcesDataFromString(const std::string& text, const std::string& origin) {
  const std::optional<TargetType> mode = readLevelMode(text, origin);
  colorsDict.clear();
  if (mode) SetTarget(*mode);
}

TargetType LevelData::GetTargetOnLevel(int level) {
  LoadLevel(level);
  return GetTarget();
}

// Replaces the whole manager, so the counts held by the previous one are dropped.
void LevelData::SetTarget(TargetType type) { targetManager = std::make_unique<TargetManager>(type); }

// Until a first SetTarget there is no manager: the getters here answer Top, false or 0, and the
// setters of counts do nothing.
TargetType LevelData::GetTarget() const { return targetManager ? targetManager->GetTarget() : TargetType::Top; }

bool LevelData::IsTargetCubs() const { return targetManager && targetManager->GetTarget() == TargetType::RescuePets; }

int LevelData::GetTargetCount() const { return targetManager ? targetManager->GetTargetCount() : 0; }

int LevelData::GetTotalTargetCount() const { return targetManager ? targetManager->GetTotalTargetCount() : 0; }

void LevelData::AddTargetCount(int inc) {
  if (targetManager) targetManager->AddTargetCount(inc);
}

void LevelData::SetTotalTargetCount(int n) {
  if (targetManager) targetManager->SetTotalTargetCount(n);
}

bool LevelData::CheckTargetComplete() const {
  bool done = targetManager && targetManager->CheckTargetComplete();
  // Without a current controller there are no stars to check, so the level does not count as
  // complete.
  const LevelController* main = LevelController::of(engine_).current;
  return done && main && main->stars > 0;
}
