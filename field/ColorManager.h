#pragma once
#include "core/ItemColor.h"
#include "engine/Component.h"

// Recolours the bubble it sits on.
class ColorManager : public engine::Component {
 public:
  // The first plain catalogue kind of that colour.
  void SetColor(ItemColor color);
  // A plain kind of one of the level's colours, drawn at random; decorations go.
  void ChangeRandomColor();
};
