#pragma once
#include <array>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/ItemColor.h"
#include "core/TargetType.h"
#include "field/ItemKind.h"
#include "field/Target.h"

namespace engine {
class Engine;
class Random;
}  // namespace engine

// A level file that cannot be played; the text names the file and the line.
class LevelFileError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The class-wide store of the level being played: its map, moves, colours, star thresholds,
// pre-level power-ups and target, read from the level file "Levels/" + number.
class LevelData {
 public:
  static constexpr int kRows = 70;
  static constexpr int kCols = 11;
  static constexpr int kCells = kRows * kCols;

  static inline std::array<int, kCells> map{};
  static inline std::unique_ptr<TargetManager> targetManager;
  static inline std::map<int, ItemColor> colorsDict;
  static inline int colors = 0;
  static inline int star1 = 0, star2 = 0, star3 = 0;
  static inline int maxCols = kCols, maxRows = kRows;
  static inline std::array<int, 4> powerups{};

  // Moves left; never below zero.
  static float LimitAmount() { return limitAmount; }
  static void SetLimitAmount(float value);
  // A bonus shot of the win sequence: spends a move on the stored count itself, which may then
  // read -1 when the last bubble was already waiting.
  static void SpendMove() { limitAmount -= 1; }

  // A level file chosen by path (a designer's file) replaces "Levels/" + number while set.
  static inline std::optional<std::filesystem::path> levelFileOverride;
  // Why the last load failed: the file, the line and the fault. Empty after a good load.
  static inline std::string loadError;

  // The game's entry point: reads the open level into the controller, loads it and hands the
  // level's size to `callback`. False (with loadError set, nothing replaced) when it cannot load.
  static bool LoadLevel(engine::Engine& engine, const std::function<void(int maxRows, int maxCols)>& callback);
  static bool LoadDataFromLocal(engine::Engine& engine, int level);
  // The full parse. Throws LevelFileError naming `origin` and the line; on a throw the store
  // keeps the previous level untouched.
  static void ProcessGameDataFromString(const std::string& text, const std::vector<ItemKind>& items,
                                        engine::Random& random, const std::string& origin);

  // Menus: reads only the mode lines of a level.
  static bool LoadLevel(engine::Engine& engine, int level);
  static void ProcesDataFromString(const std::string& text, const std::string& origin);
  static TargetType GetTargetOnLevel(engine::Engine& engine, int level);

  static void SetTarget(TargetType type);
  static TargetType GetTarget();
  static bool IsTargetCubs();
  static int GetTargetCount();
  static int GetTotalTargetCount();
  static void AddTargetCount(int inc);
  static void SetTotalTargetCount(int n);
  // The target is met, and at least one star has been earned.
  static bool CheckTargetComplete();

  // The stored open level ("VELKO_OpenLevel"; 0 or missing counts as 1).
  static int OpenLevel(engine::Engine& engine);

 private:
  // The level's text and a name for messages; nullopt (loadError set) when there is none.
  static std::optional<std::pair<std::string, std::string>> fetch(engine::Engine& engine, int level);

  static inline float limitAmount = 40;
};
