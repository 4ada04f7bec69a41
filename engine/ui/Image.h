#pragma once
#include <string>

#include "engine/ui/Graphic.h"

namespace engine {

// A picture stretched over the element's rectangle: whole, nine-sliced, or partly filled.
class Image : public Graphic {
 public:
  enum class Type { Simple, Sliced, Filled };
  enum class FillMethod { Horizontal, Vertical, Radial360 };
  // Horizontal: Left, Right. Vertical: Bottom, Top. Radial360: Bottom, Right, Top, Left.
  enum Origin { Left = 0, Right = 1, Bottom = 0, Top = 1 };
  enum RadialOrigin { RadialBottom = 0, RadialRight = 1, RadialTop = 2, RadialLeft = 3 };

  Image() = default;
  explicit Image(std::string picture) : sprite(std::move(picture)) {}

  std::string sprite;  // picture name; empty draws a plain rectangle in the colour
  Type type = Type::Simple;
  FillMethod fillMethod = FillMethod::Horizontal;
  int fillOrigin = 0;
  bool fillClockwise = true;
  bool preserveAspect = false;

  float fillAmount() const { return fillAmount_; }
  void setFillAmount(float amount);  // clamped to 0..1; NaN reads as 0
  // Sizes the element to the picture's native size.
  void setNativeSize();

 private:
  float fillAmount_ = 1;
};

}  // namespace engine
