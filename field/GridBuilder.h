#pragma once
#include <array>
#include <string>
#include <vector>

#include "core/ItemColor.h"
#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Routine.h"
#include "field/ItemKind.h"
#include "field/LevelData.h"

class Ball;
class Square;

// A (column, row) grid position.
struct GridPoint {
  int x = 0, y = 0;
};

// The grid builder: lays out the cells and the level's bubbles, answers cell queries and
// scrolls the field after each shot so that the lowest bubble sits at a fixed height.
class GridBuilder : public engine::Component {
 public:
  // The grid builder's class-wide values, one set per engine.
  struct Shared {
    GridBuilder* current = nullptr;
    int columns = 11;
    int rows = 70;
  };
  static Shared& of(engine::Engine& engine);

  // The scene parts the builder hands over: the bubbles' container, the cells' container and
  // the ceiling.
  struct Parts {
    engine::GameObject* balls = nullptr;   // "-Ball"
    engine::GameObject* meshes = nullptr;  // "-Meshes"
    engine::GameObject* topBorder = nullptr;
  };
  Parts parts;

  std::string ball = "Field/ball";          // the bubble template
  std::string cellTemplate = "Field/Mesh";  // the cell template
  engine::Vec2 cellScale{0.67f, 0.58f};
  float offsetStep = 0.33f;
  std::vector<Square*> squares;  // row by row: index 11 * row + column
  int lastRow = 0;
  std::array<int, LevelData::kCells> map{};
  int maxCols = 11, maxRows = 70;
  int mapRedPackNum = 0;
  float nowRadio = 0;
  bool levelMoving = false;
  int firstCol = 0, lastCol = 0;
  // The level file was read and the field built; false when the load failed.
  bool levelLoaded = false;

  Square* GetSquare(int row, int col) const;
  std::vector<Square*> GetSquaresAround(Square* square, int radius);
  std::vector<Square*> GetSquares(GridPoint section, GridPoint origin);
  Ball* createBall(engine::Vec2 position, ItemColor color, bool newball, int row, const ItemKind* kind = nullptr);
  void EnableGridCollidersAroundSquare(Square* square);
  void OffGridColliders();
  void MoveLevelDown();
  void AddMesh();
  ItemColor GetRandomColor();
  const ItemKind* GetItemKindByColor(ItemColor color) const;

  void awake() override;
  void start() override;
  void onDestroy() override;

 private:
  Square& makeCell(int row, int col, engine::Vec2 localPosition, bool worldPosition);
  void buildBubbles();
  void setUpRedPackets();
  engine::Routine scroll();
  engine::Routine assignCells();

  int meshCount_ = 0;
};
