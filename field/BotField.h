#pragma once
#include <array>
#include <memory>
#include <vector>

#include "core/ItemColor.h"
#include "core/ItemTypes.h"
#include "core/Powerups.h"

class GridBuilder;
class Square;
struct ItemKind;

// The field as the bot sees it: one entry per grid cell, and a turn played out on it by the
// field's own rules: the group of the shot's colour pops, the shot's power-up fires, a plain
// shot sets off the power-up bubbles it touches and opens the breakables beside it, and what
// no longer hangs from row 0 falls. Power-ups reach the same cells as in the game, since the
// grid answers the cell queries.
class BotField {
 public:
  struct Cell {
    bool filled = false;
    ItemColor color{};
    ItemTypes type = ItemTypes::Simple;
    Powerups power = Powerups::NONE;
    bool target = false;  // a cub to free
    const ItemKind* kind = nullptr;
  };
  struct Shot {
    ItemColor color{};
    bool colorBall = false;
    Powerups power = Powerups::NONE;
    int aimedAt = -1;  // the cell of the bubble the main path ends on (the vine starts there)
    std::vector<int> sideLandings;  // where the two side bubbles of a triple shot settle
  };
  struct Outcome {
    int popped = 0, fallen = 0, cubs = 0;
    int sameColour = 0;  // bubbles of the shot's colour it joins without popping them
    int opened = 0;      // breakables opened
    double value() const;
  };

  explicit BotField(GridBuilder& grid);

  int size() const { return static_cast<int>(cells_.size()); }
  int columns() const { return columns_; }
  const Cell& at(int i) const { return cells_[static_cast<std::size_t>(i)]; }
  std::vector<char> filled() const;
  // The touching cells of cell i, as the grid's neighbour table gives them.
  const std::vector<int>& neighbours(int i) const { return (*near_)[static_cast<std::size_t>(i)]; }

  // Places the shot in cell `landing` and plays the turn out.
  Outcome play(int landing, const Shot& shot);

 private:
  Cell& cell(int i) { return cells_[static_cast<std::size_t>(i)]; }
  int index(const Square* s) const;
  std::vector<int> around(int i, int radius) const;
  void remove(int i, bool anyway, Powerups exempt, Outcome& out);
  void fire(int i, Powerups p, bool launched, Outcome& out);
  void open(int i, Outcome& out);
  void dropLoose(Outcome& out);

  GridBuilder& grid_;
  int columns_;
  std::vector<Cell> cells_;
  std::shared_ptr<const std::vector<std::vector<int>>> near_;  // shared by the copies
  int aimedAt_ = -1;
};
