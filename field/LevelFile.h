#pragma once
#include <array>
#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "core/ItemColor.h"
#include "core/TargetType.h"
#include "field/ItemKind.h"

// A level file that cannot be played; the text names the file and the line.
class LevelFileError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Everything the level store takes from one level file.
//   MODE m | SIZE cols/rows | LIMIT 0/moves | COLOR LIMIT n | STARS a/b/c | POWERUPS a/b/c/d
// and map rows of cell values (indexes into the bubble catalogue) separated by spaces. Lines are
// split on "\n"; an empty one (also one holding only the "\r" of a Windows line end) is no line
// at all, while a line of spaces is a map row without cells.
struct LevelFile {
  static constexpr int kRows = 70;
  static constexpr int kCols = 11;
  static constexpr int kCells = kRows * kCols;
  static constexpr int kMaxMoves = 999;  // more cannot be shown or counted down by the win sequence
  static constexpr int kExtraMoves = 20;  // every level plays this many moves more than its file states

  std::array<int, kCells> map{};
  TargetType mode = TargetType::RescuePets;
  int cols = kCols, rows = kRows;
  int moves = 0;   // as the file states them; the level plays 20 more
  int colors = 0;  // "COLOR LIMIT": the palette size when the map names no plain colour
  std::array<int, 3> stars{};
  std::array<int, 4> powerups{};
  std::map<int, ItemColor> colorsDict;  // the map's plain colours, keyed in order of first appearance
  int cubs = 0;
};

// Reads a whole level file whose cells index `items`; `origin` names it in messages. Throws
// LevelFileError for a file that is malformed or cannot be played: every fault found, one a
// line, each "origin:line: fault" (quoting at most 80 characters of the line with control
// characters escaped; a fault of the whole file names line 1). A leading byte-order mark is
// skipped. Pure.
LevelFile readLevelFile(std::string_view text, const std::vector<ItemKind>& items, const std::string& origin);

// Only the MODE lines, for menus: the last one's mode, or none. Throws LevelFileError for a
// MODE line that does not read.
std::optional<TargetType> readLevelMode(std::string_view text, const std::string& origin);

// A bubble of this kind can be popped by shots: a coloured plain bubble or cub (a random colour
// takes one of the level's), or a breakable one.
bool shotCanPop(const ItemKind& kind);
