/*
 * Recolours a bubble by handing it another catalogue kind, and does nothing when the bubble or the
 * source of kinds is absent.
 */
#include "field/ColorManager.h"

#include "field/Ball.h"
#include "field/LevelEditorBase.h"
#include "field/creatorBall.h"

void ColorManager::SetColor(ItemColor color) {
  Ball* b = getComponent<Ball>();
  const LevelEditorBase* editor = LevelEditorBase::of(engine()).ins;
  if (!b || !editor) return;
  // Entry 0 is the catalogue's empty one and is passed over; without a match the bubble keeps its
  // kind.
  for (const ItemKind& k : editor->items)
    if (k.index > 0 && k.color == color && k.itemType == ItemTypes::Simple) {
      b->setItemKind(&k);
      return;
    }
}

void ColorManager::ChangeRandomColor() {
  Ball* b = getComponent<Ball>();
  creatorBall* grid = creatorBall::of(engine()).Instance;
  if (!b || !grid) return;
  b->removeDecorations();
  b->setItemKind(grid->GetItemKindByColor(grid->GetRandomColor()));
}
