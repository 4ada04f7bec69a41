/*
 * Plays a shot out on a snapshot of the field and scores the result, leaving the live bubbles as
 * they are. The constructor copies the grid into cells numbered row by row, and play() then
 * changes those cells, so each shot to compare needs its own copy of the snapshot. Removing,
 * opening and firing call one another for chain reactions and add to one shared Outcome. Loose
 * bubbles drop only after all of that has settled.
 */
#include "field/BotField.h"

#include <algorithm>

#include "engine/Engine.h"
#include "field/Ball.h"
#include "field/FieldSettings.h"
#include "field/GridBuilder.h"
#include "field/Square.h"

namespace {

// A random colour is one not known yet. Two such cells would compare equal, so they are kept out
// of every group.
bool matchable(const BotField::Cell& c) {
  return c.filled && (c.type == ItemTypes::Simple || c.type == ItemTypes::Cub) && c.color != ItemColor::random;
}

}  // namespace

// A cub's 6 comes on top of its point for popping or falling. Popping 3 bubbles, one of them a
// cub, dropping 2 and opening 1 gives 3 + 2 + 6 + 0.5 = 11.5.
double BotField::Outcome::value() const {
  return popped + fallen + 6.0 * cubs + 0.4 * sameColour + 0.5 * opened;
}

BotField::BotField(GridBuilder& grid) : grid_(grid), columns_(GridBuilder::of(grid.engine()).columns) {
  cells_.resize(grid.squares.size());
  // Touching cells: above and below at c - 1 and c in an unshifted row, at c and c + 1 in a
  // shifted one, and either side. Bubbles touch by distance, so every row of cells counts.
  auto near = std::make_shared<std::vector<std::vector<int>>>(cells_.size());
  const int rows = static_cast<int>(cells_.size()) / columns_;
  for (int i = 0; i < static_cast<int>(cells_.size()); ++i) {
    const int r = i / columns_, c = i % columns_;
    const bool shifted = grid.squares[static_cast<std::size_t>(i)]->offset != 0;
    auto add = [&](int rr, int cc) {
      // The column check matters as much as the row check: column -1 would otherwise become the
      // last cell of the row before.
      if (rr >= 0 && rr < rows && cc >= 0 && cc < columns_) (*near)[static_cast<std::size_t>(i)].push_back(rr * columns_ + cc);
    };
    for (int rr : {r - 1, r + 1}) {
      add(rr, shifted ? c : c - 1);
      add(rr, shifted ? c + 1 : c);
    }
    add(r, c - 1);
    add(r, c + 1);
  }
  near_ = std::move(near);
  // A bubble already destroyed or falling leaves its cell empty, so it neither matches nor holds
  // others up.
  for (std::size_t i = 0; i < grid.squares.size(); ++i)
    if (Ball* b = grid.squares[i]->Busy(); b && !b->Destroyed() && !b->falling && !b->gameObject().destroyed()) {
      Cell& c = cells_[i];
      c.filled = true;
      c.color = b->color();
      c.type = b->type();
      c.power = b->PowerUp();
      c.target = b->isTarget;
      c.kind = b->itemKind();
    }
}

std::vector<char> BotField::filled() const {
  std::vector<char> out(cells_.size(), 0);
  for (std::size_t i = 0; i < cells_.size(); ++i) out[i] = cells_[i].filled;
  return out;
}

// Null gives -1, which remove() and around() turn down.
int BotField::index(const Square* s) const { return s ? s->row * columns_ + s->col : -1; }

// Radius 1 comes from the neighbour table, with the cell itself first; a wider ring is asked of
// the grid, for its positions only.
std::vector<int> BotField::around(int i, int radius) const {
  std::vector<int> out;
  if (i < 0 || i >= size()) return out;
  if (radius == 1) {
    out = neighbours(i);
    out.insert(out.begin(), i);
    return out;
  }
  for (Square* s : grid_.GetSquaresAround(grid_.squares[static_cast<std::size_t>(i)], radius))
    if (int j = index(s); j >= 0 && j < size()) out.push_back(j);
  return out;
}


// Unless `anyway` is set, an unbreakable bubble stays and a breakable with something inside opens
// instead of popping. A bubble whose power is `exempt` pops without firing.
void BotField::remove(int i, bool anyway, Powerups exempt, Outcome& out) {
  if (i < 0 || i >= size()) return;
  Cell& c = cell(i);
  if (!c.filled) return;
  if (c.color == ItemColor::Unbreakable && !anyway) return;
  if (c.type == ItemTypes::Breakable && c.kind && c.kind->appearBallAfterDestroyNum > 0 && !anyway) {
    open(i, out);
    return;
  }
  const Powerups power = c.power;
  // Emptied before it fires: two power-up bubbles in reach of each other would otherwise set each
  // other off without end.
  c.filled = false;
  ++out.popped;
  if (c.target) ++out.cubs;
  if (power != Powerups::NONE && power != exempt) fire(i, power, false, out);
}

void BotField::open(int i, Outcome& out) {
  Cell& c = cell(i);
  if (!c.kind || c.kind->appearBallAfterDestroyNum <= 0) {
    remove(i, false, Powerups::NONE, out);
    return;
  }
  // The cell stays filled, with its new content. If no next kind is found, the opening still
  // counts and the cell keeps what it had.
  ++out.opened;
  const FieldSettings* editor = FieldSettings::of(grid_.engine()).current;
  const ItemKind* next = editor ? c.kind->GetNextBallAfterDestroy(editor->items) : nullptr;
  if (!next) return;
  c.kind = next;
  c.type = next->color == ItemColor::random ? ItemTypes::Simple : next->itemType;
  c.color = next->color;  // random: some colour of the level, not known yet
  c.power = next->itemType == ItemTypes::Extra ? next->powerUp : Powerups::NONE;
}

void BotField::fire(int i, Powerups p, bool launched, Outcome& out) {
  const int row = i / columns_, col = i % columns_;
  switch (p) {
    case Powerups::FIRE:
    case Powerups::TRIPLE:
      for (int j : around(i, p == Powerups::FIRE ? 2 : 1)) remove(j, false, Powerups::NONE, out);
      break;
    case Powerups::GROW: {
      // Without an aimed cell the column starts one row above the bubble, or in row 0 itself. From
      // row 9 it covers rows 3 to 9.
      const int start = aimedAt_ >= 0 ? aimedAt_ : std::max(0, row - 1) * columns_ + col;
      const int sr = start / columns_, sc = start % columns_;
      for (Square* s : grid_.GetSquares({sc, sr - 6}, {sc, sr})) remove(index(s), false, Powerups::NONE, out);
      cell(i).filled = false;
      break;
    }
    case Powerups::WATER: {
      int chosen = i;
      if (launched && row > 0) {
        // The same probes, in the same order, as Ball::waterRowBall, so that both choose the same
        // row.
        const int probes[6][2] = {{-1, 0}, {-1, 1}, {-1, 2}, {-1, -2}, {0, 1}, {0, -1}};
        for (auto [dr, dc] : probes) {
          const int r = row + dr, c = col + dc;
          if (r < 0 || c < 0 || c >= columns_) continue;
          const int j = r * columns_ + c;
          if (j < size() && cells_[static_cast<std::size_t>(j)].filled && j != i) {
            chosen = j;
            break;
          }
        }
      }
      const int cr = chosen / columns_, cc = chosen % columns_;
      // Water takes unbreakables and unopened breakables too, but other water bubbles in the row
      // pop without washing it again.
      for (Square* s : grid_.GetSquares({cc - 10, cr}, {cc + 10, cr})) remove(index(s), true, Powerups::WATER, out);
      cell(i).filled = false;
      break;
    }
    case Powerups::NONE:
      break;
  }
}

void BotField::dropLoose(Outcome& out) {
  std::vector<char> hung(cells_.size(), 0);
  std::vector<int> queue;
  for (int c = 0; c < columns_ && c < size(); ++c)
    if (at(c).filled) {
      hung[static_cast<std::size_t>(c)] = 1;
      queue.push_back(c);
    }
  // Walked by index because the queue grows on the way. Cells are marked when queued, so none
  // enters twice.
  for (std::size_t k = 0; k < queue.size(); ++k)
    for (int j : neighbours(queue[k]))
      if (!hung[static_cast<std::size_t>(j)] && at(j).filled) {
        hung[static_cast<std::size_t>(j)] = 1;
        queue.push_back(j);
      }
  for (int i = 0; i < size(); ++i)
    if (at(i).filled && !hung[static_cast<std::size_t>(i)]) {
      cell(i).filled = false;
      ++out.fallen;
      // Only `filled` was cleared, so the target flag can still be read. Power-ups that fall do
      // not fire.
      if (at(i).target) ++out.cubs;
    }
}

BotField::Outcome BotField::play(int landing, const Shot& shot) {
  Outcome out;
  if (landing < 0 || landing >= size()) return out;
  // Kept in a member because a chain reaction reaches fire() through remove(), which does not
  // carry the shot.
  aimedAt_ = shot.aimedAt;
  const bool plain = shot.power == Powerups::NONE;
  Cell& s = cell(landing);
  s = Cell{};
  s.filled = true;
  s.color = plain ? shot.color : ItemColor{};
  s.type = plain ? ItemTypes::Simple : ItemTypes::Extra;
  s.power = shot.power;

  if (plain) {
    // The group: the shot's colour, or for a colour ball each touching colour flooded by itself.
    std::vector<int> group{landing};
    std::vector<char> seen(cells_.size(), 0);
    seen[static_cast<std::size_t>(landing)] = 1;
    // From group[from] on, every touching bubble of the colour of the one it touches.
    auto flood = [&](std::size_t from) {
      for (std::size_t k = from; k < group.size(); ++k)
        for (int j : neighbours(group[k]))
          if (!seen[static_cast<std::size_t>(j)] && matchable(at(j)) && at(j).color == at(group[k]).color) {
            seen[static_cast<std::size_t>(j)] = 1;
            group.push_back(j);
          }
    };
    // A colour ball touching a red with another red behind it, and a blue, gathers both reds and
    // the blue: a group of 4 with itself.
    if (shot.colorBall) {
      for (int j : neighbours(landing))
        if (!seen[static_cast<std::size_t>(j)] && matchable(at(j))) {
          seen[static_cast<std::size_t>(j)] = 1;
          group.push_back(j);
          flood(group.size() - 1);
        }
    } else {
      flood(0);
    }
    // The shot counts itself: a plain one needs two others of its colour, a colour ball a single
    // match. A plain shot joining just one pops nothing and keeps sameColour at 1.
    const std::size_t minimum = shot.colorBall ? 2 : 3;
    out.sameColour = static_cast<int>(group.size()) - 1;
    if (group.size() >= minimum) {
      out.sameColour = 0;
      for (int j : group) remove(j, false, Powerups::NONE, out);
    }
    // The power-up bubbles it touches fire; the breakables beside it open.
    std::vector<int> next = neighbours(landing);
    for (int j : next)
      if (at(j).filled && at(j).type == ItemTypes::Extra) remove(j, false, Powerups::NONE, out);
    // Runs after the power-up pass, so a power-up uncovered here does not fire this turn.
    for (int j : next)
      if (at(j).filled && at(j).type == ItemTypes::Breakable) open(j, out);
    // A colour ball never stays on the field, even when it matched nothing.
    if (shot.colorBall && at(landing).filled) remove(landing, false, Powerups::NONE, out);
  } else {
    for (int side : shot.sideLandings)
      if (side >= 0 && side < size() && !at(side).filled) {
        cell(side) = Cell{true, ItemColor{}, ItemTypes::Extra, Powerups::TRIPLE, false, nullptr};
        fire(side, Powerups::TRIPLE, true, out);
      }
    // If a side bubble's blast has already removed the main one, remove() has counted and fired
    // it, and it must not go off twice.
    if (at(landing).filled) {
      cell(landing).filled = false;
      ++out.popped;
      fire(landing, shot.power, true, out);
    }
  }
  dropLoose(out);
  return out;
}
