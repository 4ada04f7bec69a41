#pragma once
#include <string>

#include "engine/ui/Graphic.h"

namespace engine {

enum class TextAnchor {
  UpperLeft, UpperCenter, UpperRight,
  MiddleLeft, MiddleCenter, MiddleRight,
  LowerLeft, LowerCenter, LowerRight
};

// A text label in the element's rectangle. UTF-8; with richText, <color=#RRGGBB>…</color> (and
// #RRGGBBAA) colour parts of it. Chinese, English and Portuguese share one font face.
class Text : public Graphic {
 public:
  Text() { raycastTarget = false; }
  explicit Text(std::string s, int size = 28) : text(std::move(s)), fontSize(size) { raycastTarget = false; }

  std::string text;
  int fontSize = 28;  // canvas pixels
  TextAnchor alignment = TextAnchor::MiddleCenter;
  bool wrap = true;  // break lines at the rectangle's width (else let them run over)
  bool richText = true;
  bool bold = false;
  float lineSpacing = 1;
  int outlineWidth = 0;  // pixels of outline around the glyphs, drawn in outlineColor
  Color outlineColor = Color::rgb8(0, 0, 0, 160);
};

}  // namespace engine
