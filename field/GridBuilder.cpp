/*
 * Builds the bubble field of a level and scrolls it during play. On start the level map is loaded,
 * the cells are laid out row by row, filled map entries become bubbles, and cells and bubbles are
 * then linked; these steps use each other's results, so their order matters. The squares list is
 * shared by the cell queries, which compute an index from row and column, so cells have to be
 * appended in row order. Scrolling runs as a coroutine that moves the cells' container over
 * several frames.
 */
#include "field/GridBuilder.h"

#include <spdlog/spdlog.h>

#include <algorithm>
#include <optional>

#include "core/GameSettings.h"
#include "core/GameStatus.h"
#include "engine/Collider2D.h"
#include "engine/Engine.h"
#include "engine/Physics.h"
#include "engine/Random.h"
#include "engine/Rigidbody2D.h"
#include "field/Ball.h"
#include "field/FieldHooks.h"
#include "field/FieldSettings.h"
#include "field/LevelController.h"
#include "field/Square.h"

using engine::Vec2;

namespace {

// Without current settings this is an empty list, so lookups find nothing and no map entry counts
// as a bubble. Pointers taken from the result are held by the bubbles' set-up, so the list should
// not be resized while they are in use.
const std::vector<ItemKind>& catalogue(engine::Engine& engine) {
  static const std::vector<ItemKind> none;
  const FieldSettings* editor = FieldSettings::of(engine).current;
  return editor ? editor->items : none;
}

ItemColor drawColour(engine::Random& random, const std::map<int, ItemColor>& dict) {
  // With no colours to choose from the answer is BLUE, which avoids reading through the end
  // iterator of an empty map.
  if (dict.empty()) return ItemColor::BLUE;
  auto it = dict.begin();
  std::advance(it, random.range(0, static_cast<int>(dict.size())));
  return it->second;
}

}  // namespace

GridBuilder::Shared& GridBuilder::of(engine::Engine& engine) { return engine.services().get<Shared>(); }

void GridBuilder::awake() {
  Shared& shared = of(engine());
  // One builder per engine: a second one asks for its own destruction and leaves the registered
  // one in place.
  if (shared.current && shared.current != this) {
    engine().destroy(gameObject());
    return;
  }
  shared.current = this;
}

void GridBuilder::onDestroy() {
  if (Shared& shared = of(engine()); shared.current == this) shared.current = nullptr;
}

void GridBuilder::start() {
  const Shared& shared = of(engine());
  // A duplicate turned away in awake must not build a second field.
  if (shared.current != this) return;
  if (!parts.balls || !parts.meshes) {
    spdlog::error("the grid builder was given no \"-Ball\" or \"-Meshes\" object; no field is built");
    return;
  }
  LevelData& level = LevelData::of(engine());
  // The loader reports the grid size through this callback. GetSquare clamps to these limits, so
  // they have to be set before any cell is looked up.
  bool loaded = level.LoadLevel([this](int r, int c) {
    maxRows = r;
    maxCols = c;
  });
  if (!loaded) return;  // the loader has said why; the level cannot start
  map = level.map;
  levelLoaded = true;

  MoveLevelDown();  // waits before it looks, so the field below is built first

  // One row more than the map has: with 70 rows, rows 0 to 70 are made, and lastRow ends at 70.
  for (int j = 0; j <= shared.rows; ++j)
    for (int i = 0; i < shared.columns; ++i) {
      const Vec2 creator = transform().position();
      // Odd rows shift right by about half a cell, which gives the honeycomb layout. With the
      // default sizes, row 3, column 2 lies 0.33 + 2 * 0.67 = 1.67 right of the creator and 3 *
      // 0.58 = 1.74 below it.
      const float offset = (j % 2 == 1) ? offsetStep : 0.f;
      makeCell(j, i, {creator.x + offset + cellScale.x * i, creator.y - cellScale.y * j}, false);
    }
  OffGridColliders();
  // Bubbles take their positions from the cells, so the cells must exist by now.
  buildBubbles();
  if (LevelController* main = LevelController::of(engine()).current) main->connectNearBallsGlobal();
  startRoutine(assignCells());
}

// Falls back to a bare object when the template cannot be instantiated, and adds the Square
// component if it is missing, so the caller gets a usable cell either way. The new cell goes to
// the end of squares and its row becomes lastRow.
Square& GridBuilder::makeCell(int row, int col, Vec2 p, bool worldPosition) {
  engine::GameObject* cell = engine().instantiate(cellTemplate, &parts.meshes->transform());
  if (!cell) cell = &scene().createObject("Mesh", &parts.meshes->transform());
  cell->transform().setLocalScale(cellScale);
  if (worldPosition)
    cell->transform().setPosition(p);
  else
    cell->transform().setLocalPosition(p);
  cell->setTag("Mesh");
  // The running number makes the name distinct within this builder, and the Square keeps a copy of
  // it.
  cell->setName(cell->name() + std::to_string(++meshCount_));
  Square* sq = cell->getComponent<Square>();
  if (!sq) sq = &cell->addComponent<Square>();
  sq->thisName = cell->name();
  sq->offset = (row % 2 == 1) ? offsetStep : 0.f;
  sq->row = row;
  sq->col = col;
  squares.push_back(sq);
  lastRow = row;
  return *sq;
}

void GridBuilder::buildBubbles() {
  // Must come first: createBall reads the red-packet counters that this resets.
  setUpRedPackets();
  const auto& items = catalogue(engine());
  const Shared& shared = of(engine());
  for (int j = 0; j < shared.rows; ++j)
    for (int i = 0; i < shared.columns; ++i) {
      int v = map[static_cast<std::size_t>(i + shared.columns * j)];
      // Entry 0 is the empty cell, and a number beyond the catalogue is skipped like an empty one.
      if (v < 1 || v >= static_cast<int>(items.size())) continue;
      const ItemKind& kind = items[static_cast<std::size_t>(v)];
      createBall(GetSquare(j, i)->transform().position(), kind.color, false, j, &kind);
    }
}

void GridBuilder::setUpRedPackets() {
  GameSettings& k = GameSettings::of(engine());
  mapRedPackNum = k.isSp ? 2 : k.maxRedPack;
  if (k.isKtgame_WhiteBag) mapRedPackNum = 0;
  k.gameType = "";
  k.outBall = 0;
  const int kinds = static_cast<int>(catalogue(engine()).size());
  // Counts the map entries by the same test that buildBubbles uses to create them.
  k.maxArraycounter = static_cast<int>(std::count_if(map.begin(), map.end(), [&](int v) { return v >= 1 && v < kinds; }));
  // The leading share of bubbles that carries no packet. With 100 filled cells and an outRatio of
  // 0.25 this is 25, and 3 packets over the other 75 bubbles give a showRatio of 0.04.
  k.outBallMax = static_cast<int>(k.outRatio * static_cast<float>(k.maxArraycounter));
  k.showRatio = static_cast<float>(mapRedPackNum) / static_cast<float>(k.maxArraycounter - k.outBallMax);
  nowRadio = 0;
}

Square* GridBuilder::GetSquare(int row, int col) const {
  if (squares.empty()) return nullptr;
  // Positions outside the field are pulled to the nearest edge cell instead of giving null, so a
  // caller that needs to know about the edge has to check it itself. Inside, with 11 columns, row
  // 2 and column 3 give index 25.
  row = std::clamp(row, 0, std::max(0, maxRows - 1));
  col = std::clamp(col, 0, std::max(0, maxCols - 1));
  std::size_t i = static_cast<std::size_t>(of(engine()).columns * row + col);
  return i < squares.size() ? squares[i] : nullptr;
}

// Collects the cells within radius steps, without duplicates and with the starting cell itself
// included. A radius of 1 or less gives the direct ring.
std::vector<Square*> GridBuilder::GetSquaresAround(Square* square, int radius) {
  std::vector<Square*> out;
  if (!square) return out;
  auto add = [&](Square* s) {
    if (s && std::find(out.begin(), out.end(), s) == out.end()) out.push_back(s);
  };
  auto ring = [&](Square* sq, std::vector<Square*>& into) {
    const int row = sq->row, col = sq->col;
    for (int rr = row - 1; rr <= row + 1; ++rr) {
      Square* first = GetSquare(rr, 0);
      if (!first) continue;
      int from = col - 1, to = col + 1;
      // A row with the other shift touches the cell in two columns, not three. For an unshifted
      // cell in column 3 these are columns 2 and 3, for a shifted one 3 and 4; with three from its
      // own row that makes seven cells inside the field.
      if (first->offset != sq->offset) {
        if (sq->offset == 0) {
          to = col;
        } else {
          from = col;
        }
      }
      for (int c = from; c <= to; ++c) {
        // GetSquare would answer an outside position with an edge cell, so such positions are
        // dropped here.
        if (rr < 0 || rr >= maxRows || c < 0 || c >= maxCols) continue;
        into.push_back(GetSquare(rr, c));
      }
    }
  };
  std::vector<Square*> first;
  ring(square, first);
  for (Square* s : first) add(s);
  for (int pass = 1; pass < radius; ++pass) {
    // Walks over a copy, because add appends to out during the loop and would invalidate its
    // iterators.
    std::vector<Square*> before = out;
    for (Square* s : before) {
      std::vector<Square*> around;
      ring(s, around);
      for (Square* a : around) add(a);
    }
  }
  return out;
}

// Walks the rectangle from origin to section, both ends included, in whichever direction section
// lies. The order starts at origin, which lets a caller treat the cells one after another along
// the way.
std::vector<Square*> GridBuilder::GetSquares(GridPoint section, GridPoint origin) {
  std::vector<Square*> out;
  // The far corner is cut to the field: from row 4 towards row -2 the walk covers rows 4, 3, 2, 1
  // and 0.
  const int endRow = std::clamp(section.y, 0, maxRows);
  const int endCol = std::clamp(section.x, 0, maxCols);
  const int rowStep = endRow >= origin.y ? 1 : -1;
  const int colStep = endCol >= origin.x ? 1 : -1;
  for (int r = origin.y;; r += rowStep) {
    for (int c = origin.x;; c += colStep) {
      if (Square* s = GetSquare(r, c)) out.push_back(s);
      if (c == endCol) break;
    }
    if (r == endRow) break;
  }
  return out;
}

const ItemKind* GridBuilder::GetItemKindByColor(ItemColor color) const {
  // Takes the first entry of that colour whatever its type, unlike the lookup in createBall, which
  // accepts plain bubbles only.
  for (const ItemKind& k : catalogue(engine()))
    if (k.index > 0 && k.color == color) return &k;
  return nullptr;
}

ItemColor GridBuilder::GetRandomColor() { return drawColour(engine().random(), LevelData::of(engine()).colorsDict); }

// Makes either a field bubble or, with newball, one that is still to be played. Returns null, with
// the half-made object destroyed, when the template has no Ball or no catalogue entry fits.
Ball* GridBuilder::createBall(Vec2 position, ItemColor color, bool newball, int row, const ItemKind* kind) {
  GameSettings& k = GameSettings::of(engine());
  const LevelData& level = LevelData::of(engine());
  LevelController::Shared& main = LevelController::of(engine());
  engine::Random& random = engine().random();
  if (color == ItemColor::random && !newball) color = drawColour(random, level.colorsDict);
  // A new bubble ignores the colour passed in. It draws from the level controller's colours, and
  // from the level's own list while that one is empty.
  if (newball) color = drawColour(random, main.colorsDict.empty() ? level.colorsDict : main.colorsDict);

  engine::Transform* parent = parts.balls ? &parts.balls->transform() : nullptr;
  engine::GameObject* obj = engine().instantiate(ball, parent);
  if (!obj) return nullptr;
  obj->transform().setPosition(position);
  Ball* b = obj->getComponent<Ball>();
  if (!b) {
    spdlog::error("the bubble template \"{}\" has no Ball component", ball);
    engine().destroy(*obj);
    return nullptr;
  }

  auto plainOf = [&items = catalogue(engine())](ItemColor c) -> const ItemKind* {
    for (const ItemKind& i : items)
      if (i.index > 0 && i.color == c && i.itemType == ItemTypes::Simple) return &i;
    return nullptr;
  };
  // The colour drawn above matters just here: a given kind keeps its own colour unless it is the
  // plain random one.
  if (!kind || (kind->itemType == ItemTypes::Simple && kind->color == ItemColor::random)) kind = plainOf(color);
  if (!kind) {
    spdlog::error("the bubble catalogue has no plain bubble of colour {}", static_cast<int>(color));
    engine().destroy(*obj);
    return nullptr;
  }
  b->setItemKind(kind);
  if (kind->itemType == ItemTypes::Extra) b->SetPowerUp(kind->powerUp);
  if (kind->itemType == ItemTypes::Rotation) obj->setTag("centerball");

  // The red-packet roll: the first outBallMax bubbles never carry one; after that the chance
  // grows by showRatio per plain bubble until one is placed.
  k.outBall += 1;
  const FieldHooks& hooks = FieldHooks::of(engine());
  if (hooks.redPacketsEnabled() && k.outBall > k.outBallMax && kind->itemType == ItemTypes::Simple && mapRedPackNum > 0) {
    const float r = static_cast<float>(random.uniform01());
    // nowRadio starts at 0, so the first bubble to reach this roll misses. With a showRatio of
    // 0.04 the next one has a chance of 0.04, then 0.08, until a packet is placed and the count
    // starts over.
    if (nowRadio <= r) {
      nowRadio += k.showRatio;
    } else {
      b->isRedPack = true;
      hooks.addRedDecoration(*b);
      mapRedPackNum -= 1;
      nowRadio = 0;
    }
  }

  obj->setName(obj->name() + std::to_string(engine().findAllWithTag("Ball").size()));
  engine::PhysicsWorld& physics = engine().physics();
  if (newball) {
    obj->setLayer(physics.layer("NewBall"));
    b->setEnabled(true);
    if (main.current) obj->transform().setParent(&main.current->transform());
    auto& rb = obj->getComponent<engine::Rigidbody2D>() ? *obj->getComponent<engine::Rigidbody2D>()
                                                         : obj->addComponent<engine::Rigidbody2D>();
    rb.setGravityScale(0);
    if (b->circle) b->circle->setEnabled(false);
  } else {
    obj->setLayer(physics.layer("Ball"));
    // A disabled Ball component marks a bubble that rests in the field; assignCells relies on this
    // to tell it from a new one.
    b->setEnabled(false);
    // Cubs count as targets in any level, the bubbles of the top row just when the goal is to
    // clear the top.
    if (kind->itemType == ItemTypes::Cub || (row == 0 && level.GetTarget() == TargetType::Top)) b->isTarget = true;
    if (auto* rb = obj->getComponent<engine::Rigidbody2D>()) obj->removeComponent(*rb);
    if (b->circle) b->circle->setEnabled(false);
    if (b->box) {
      b->box->setEnabled(true);
      b->box->setOffset({0, 0});
      b->box->setSize({0.65f, 0.65f});
    }
  }
  return b;
}

void GridBuilder::EnableGridCollidersAroundSquare(Square* square) {
  for (Square* s : GetSquaresAround(square, 1)) s->setColliderOn(true);
}

void GridBuilder::OffGridColliders() {
  // Row 0 keeps its colliders.
  for (Square* s : squares)
    if (s->row >= 1 && s->colliderOn()) s->setColliderOn(false);
}

void GridBuilder::MoveLevelDown() { startRoutine(scroll()); }

void GridBuilder::AddMesh() {
  const int n = lastRow + 1;
  const Vec2 creator = transform().position();
  for (int i = 0; i < of(engine()).columns; ++i) {
    const float offset = (n % 2 == 1) ? offsetStep : 0.f;
    Square& s = makeCell(n, i, {creator.x + offset + cellScale.x * i, creator.y - cellScale.y * n}, true);
    s.setColliderOn(false);
  }
  lastRow = n;
}

// Measures the bubbles, works out one vertical move and plays it over several frames. levelMoving
// is true from the end of the first wait until the move is done, also when nothing has to move.
engine::Routine GridBuilder::scroll() {
  co_await engine::waitSeconds(0.1);
  levelMoving = true;
  if (LevelController* main = LevelController::of(engine()).current) main->BlockGame(ItemColor::RED);

  engine::GameObject* top = parts.topBorder;
  const float topY = top ? top->transform().position().y : 0.f;
  std::vector<float> heights;
  std::optional<float> highestCub;
  bool addRow = false;
  if (parts.balls)
    for (engine::Transform* t : parts.balls->transform().children()) {
      Ball* b = t->gameObject().getComponent<Ball>();
      // A bubble dropping off the field is no longer part of it: counted, it threw the whole
      // field up out of sight.
      if (!b || t->gameObject().destroyed() || b->Destroyed() || b->falling) continue;
      const float y = t->position().y;
      if (b->type() == ItemTypes::Cub) highestCub = std::max(highestCub.value_or(y), y);
      // With the ceiling above 5 each bubble counts, and one at -1.3 or lower also asks for a
      // further row of cells. With the ceiling at 5 or lower just the bubbles below -0.3 count, so
      // a field that has come down fully stays there until something hangs too low.
      if (y > -1.3f && topY > 5.0f) {
        heights.push_back(y);
      } else if (y < -0.3f) {
        heights.push_back(y);
        addRow = true;
      }
    }
  if (!heights.empty() && parts.meshes) {
    if (addRow) AddMesh();
    const float lowest = *std::min_element(heights.begin(), heights.end());
    // Puts the lowest bubble at 0.2: from -0.96 the field moves up by 1.16, from 1.36 it moves
    // down by 1.16.
    float move = 1.5f + (-1.3f - lowest);
    // The goal stays in sight: no cub goes up under the HUD, unless the lowest bubble would
    // then hang past the launcher's line.
    const FieldHooks& hooks = FieldHooks::of(engine());
    if (highestCub && hooks.visibleTop) {
      constexpr float kCubClearance = 0.4f;  // a bubble's radius and a little
      constexpr float kLowestAllowed = -2.0f;
      // The lower limit wins over the cub's. With the lowest bubble at -1, a cub at 3 and the
      // visible top at 4, the move of 1.2 is cut to 0.6; with the cub at 5.2 it would be -1.6, but
      // stops at -1.
      move = std::max(std::min(move, hooks.visibleTop() - kCubClearance - *highestCub), kLowestAllowed - lowest);
    }
    engine::Transform& field = parts.meshes->transform();
    const Vec2 from = field.position();
    const Vec2 to = from + Vec2{0, move};
    const double startTime = engine().time().time;
    float speed = 0.5f;
    for (int frame = 0;; ++frame) {
      // Coming down, the field stops as soon as the ceiling has reached its lowest line.
      if (frame >= 1 && move < 0 && top && top->transform().position().y <= 5.3f) break;
      // Despite its name this is the divisor of the elapsed time, and it grows as time passes, so
      // the move starts fast and slows down. It ends when elapsed = 0.5 + elapsed / 1.5, after
      // about 1.5 seconds.
      speed += engine().time().deltaTime / 1.5f;
      float t = static_cast<float>((engine().time().time - startTime) / speed);
      field.setPosition(Vec2::lerp(from, to, std::clamp(t, 0.f, 1.f)));
      if (t >= 1) break;
      co_await engine::nextFrame();
    }
  }
  levelMoving = false;
  // A level waiting for its field to settle goes on to the banner from here.
  if (gameStatus(engine()) == GameState::WaitForPopup) setGameStatus(engine(), GameState::PrePlayBanner);
}

engine::Routine GridBuilder::assignCells() {
  engine::PhysicsWorld& physics = engine().physics();
  const uint32_t ballMask = physics.mask({"Ball"});
  for (Square* s : squares) {
    // At scale 1 a radius of 0.2 reaches just the cell's own bubble: the 0.65 wide box of a
    // neighbour in the row begins 0.345 away, that of one in the next row about 0.255.
    for (engine::Collider2D* c : physics.overlapCircle(s->transform().position(), 0.2f, ballMask)) {
      Ball* b = c->gameObject().getComponent<Ball>();
      if (b && !b->enabled()) s->SetBusy(b);
    }
  }
  co_await engine::waitSeconds(0.5);
}
