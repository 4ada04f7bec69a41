#pragma once
#include "engine/Component.h"
#include "engine/Math.h"

namespace engine {

class Image;
class RectTransform;

// A list taller than its window: the content (`content`, usually a sibling drawn over this
// object) slides up and down inside this object's rectangle, the viewport. The thumb (`bar`)
// is a child of the viewport, placed along its right edge. A press in the viewport
// that moves more than kDragStart pixels is a drag: it moves the content with the finger, is
// no tap on the row it began on, and lets the content glide on after it lets go until friction
// or an end stops it. The wheel over the viewport and the Up and Down keys while its window is
// the topmost scroll by steps. The content never passes its ends. Rows (the content's children)
// not wholly inside the viewport are hidden and take no touches, so nothing shows outside it.
// The thumb shows where the view is and hides when all of the content fits.
class ScrollView : public Component {
 public:
  static constexpr float kDragStart = 12;      // reference pixels before a press is a drag
  static constexpr float kFriction = 4;        // per second: the glide's speed falls by e^-4 a second
  static constexpr float kStopSpeed = 20;      // pixels a second below which the glide stops

  RectTransform* content = nullptr;
  Image* bar = nullptr;
  float contentHeight = 0;  // canvas pixels from the content's first row top to its last row's foot
  float wheelStep = 90;     // pixels per wheel notch
  float keyStep = 90;       // pixels per Up or Down key

  float offset() const { return offset_; }  // how far the content is scrolled up, 0 at its top
  float maxOffset() const;
  void setOffset(float offset);  // clamped to the ends; stops a glide
  void scrollToEnd() { setOffset(maxOffset()); }
  // After the rows changed: the content's new height, the view kept inside it.
  void setContentHeight(float height);
  bool dragging() const { return dragging_; }
  float speed() const { return velocity_; }

  void start() override;
  void update() override;

 private:
  void place();
  float viewportHeight() const;
  bool inTopmostWindow() const;
  bool reaches(Vec2 screen) const;  // a press there lands on the viewport or a row

  Vec2 contentBase_{};
  bool based_ = false, placed_ = false;
  float offset_ = 0;
  float velocity_ = 0;  // pixels a second, while gliding or dragging
  bool tracking_ = false, dragging_ = false;
  float pressY_ = 0, pressOffset_ = 0, lastY_ = 0;
};

}  // namespace engine
