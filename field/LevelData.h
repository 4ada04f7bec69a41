#pragma once
#include <array>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/ItemColor.h"
#include "core/LevelFiles.h"
#include "core/TargetType.h"
#include "field/ItemKind.h"
#include "field/LevelFile.h"
#include "field/Target.h"

namespace engine {
class Engine;
class Random;
class Resources;
}  // namespace engine

// The class-wide store of the level being played: its map, moves, colours, star thresholds,
// pre-level power-ups and target, read from the level file "Levels/" + number. One per engine.
class LevelData {
 public:
  static constexpr int kRows = LevelFile::kRows;
  static constexpr int kCols = LevelFile::kCols;
  static constexpr int kCells = LevelFile::kCells;

  static LevelData& of(engine::Engine& engine);
  // The endless level, played by every shown level past the numbered files.
  static constexpr int kEndlessLevel = levelFiles::kEndless;
  explicit LevelData(engine::Engine& engine) : engine_(engine) {}

  std::array<int, kCells> map{};
  std::unique_ptr<TargetManager> targetManager;
  std::map<int, ItemColor> colorsDict;
  int colors = 0;
  int star1 = 0, star2 = 0, star3 = 0;
  int maxCols = kCols, maxRows = kRows;
  std::array<int, 4> powerups{};

  // Moves left; never below zero.
  float LimitAmount() const { return limitAmount; }
  void SetLimitAmount(float value);
  // A bonus shot of the win sequence: spends a move on the stored count itself, which may then
  // read -1 when the last bubble was already waiting.
  void SpendMove() { limitAmount -= 1; }

  // A level file chosen by path (a designer's file) replaces "Levels/" + number while set.
  std::optional<std::filesystem::path> levelFileOverride;
  // Why the last load failed: the file, the line and the fault. Empty after a good load.
  std::string loadError;

  // The game's entry point: reads the open level into the controller, loads it and hands the
  // level's size to `callback`. False (with loadError set, nothing replaced) when it cannot load.
  bool LoadLevel(const std::function<void(int maxRows, int maxCols)>& callback);
  bool LoadDataFromLocal(int level);
  // The full parse (readLevelFile), then the level replaces the previous one. Throws
  // LevelFileError naming `origin` and the line; on a throw the store keeps the previous level.
  void ProcessGameDataFromString(const std::string& text, const std::vector<ItemKind>& items, engine::Random& random,
                                 const std::string& origin);

  // Menus: reads only the mode lines of a level.
  bool LoadLevel(int level);
  void ProcesDataFromString(const std::string& text, const std::string& origin);
  // The level's mode, read without touching the level on the field.
  TargetType GetTargetOnLevel(int level);

  void SetTarget(TargetType type);
  TargetType GetTarget() const;
  bool IsTargetCubs() const;
  int GetTargetCount() const;
  int GetTotalTargetCount() const;
  void AddTargetCount(int inc);
  void SetTotalTargetCount(int n);
  // The target is met, and at least one star has been earned.
  bool CheckTargetComplete() const;

  // The stored open level ("VELKO_OpenLevel"; 0 or missing counts as 1).
  int OpenLevel() const;

 private:
  // The level's text and a name for messages; nullopt (loadError set) when there is none.
  std::optional<std::pair<std::string, std::string>> fetch(int level);

  engine::Engine& engine_;
  float limitAmount = 40;
};
