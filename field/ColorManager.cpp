#include "field/ColorManager.h"

#include "field/Ball.h"
#include "field/LevelEditorBase.h"
#include "field/creatorBall.h"

void ColorManager::SetColor(ItemColor color) {
  Ball* b = getComponent<Ball>();
  if (!b || !LevelEditorBase::ins) return;
  for (const ItemKind& k : LevelEditorBase::ins->items)
    if (k.index > 0 && k.color == color && k.itemType == ItemTypes::Simple) {
      b->setItemKind(&k);
      return;
    }
}

void ColorManager::ChangeRandomColor() {
  Ball* b = getComponent<Ball>();
  if (!b || !creatorBall::Instance) return;
  b->removeDecorations();
  b->setItemKind(creatorBall::Instance->GetItemKindByColor(creatorBall::Instance->GetRandomColor()));
}
