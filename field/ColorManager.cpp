/*
 * Changes a bubble's colour by giving its Ball another item kind, looked up in the catalogue or
 * drawn through the grid.
 */
#include "field/ColorManager.h"

#include "field/Ball.h"
#include "field/FieldSettings.h"
#include "field/GridBuilder.h"

void ColorManager::SetColor(ItemColor color) {
  Ball* b = getComponent<Ball>();
  const FieldSettings* editor = FieldSettings::of(engine()).current;
  if (!b || !editor) return;
  // The first match wins; with none, the bubble keeps its kind.
  for (const ItemKind& k : editor->items)
    if (k.index > 0 && k.color == color && k.itemType == ItemTypes::Simple) {
      b->setItemKind(&k);
      return;
    }
}

void ColorManager::ChangeRandomColor() {
  Ball* b = getComponent<Ball>();
  GridBuilder* grid = GridBuilder::of(engine()).current;
  if (!b || !grid) return;
  b->removeDecorations();
  b->setItemKind(grid->GetItemKindByColor(grid->GetRandomColor()));
}
