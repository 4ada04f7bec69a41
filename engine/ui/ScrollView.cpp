/*
 * Turns pointer, wheel and key input into one clamped scroll offset and moves the content to
 * match. Each frame update() applies the press being tracked or, without one, the glide left by
 * the last drag, then the wheel and the keys, and calls place() if the offset changed. The setters
 * end in place() too, which shifts the content, hides rows that stick out and fits the thumb.
 */
#include "engine/ui/ScrollView.h"

#include <algorithm>
#include <cmath>

#include "engine/Camera.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/FocusGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace engine {

float ScrollView::viewportHeight() const {
  const auto* rect = gameObject().getComponent<RectTransform>();
  return rect ? rect->size().y : 0.f;
}

float ScrollView::maxOffset() const { return std::max(0.f, contentHeight - viewportHeight()); }

void ScrollView::setOffset(float offset) {
  offset_ = std::clamp(offset, 0.f, maxOffset());
  velocity_ = 0;
  place();
}

// Places the rows again even when the offset stays the same, since new ones may need hiding. A
// glide goes on, unlike in setOffset().
void ScrollView::setContentHeight(float height) {
  contentHeight = std::max(0.f, height);
  offset_ = std::clamp(offset_, 0.f, maxOffset());
  place();
}

void ScrollView::start() { place(); }

bool ScrollView::reaches(Vec2 screen) const {
  // Only what the list itself shows there: a window over it keeps its own presses.
  const Graphic* hit = EventSystem::of(engine()).raycast(screen);
  if (!hit) return false;
  for (const Transform* t = &hit->transform(); t; t = t->parent())
    if (t == &transform() || (content && t == &content->transform())) return true;
  return false;
}

bool ScrollView::inTopmostWindow() const {
  FocusGroup* top = topmostFocusGroup(engine());
  if (!top) return false;
  for (const Transform* t = &transform(); t; t = t->parent())
    if (&t->gameObject() == &top->gameObject()) return true;
  return false;
}

void ScrollView::update() {
  Input& in = engine().input();
  const auto* rect = gameObject().getComponent<RectTransform>();
  if (!content || !rect) return;
  const float dt = engine().time().unscaledDeltaTime;
  const Camera& cam = engine().camera();
  const float before = offset_;

  if (in.pressedThisFrame() && rect->containsScreenPoint(in.position(), cam) && reaches(in.position())) {
    tracking_ = true;
    dragging_ = false;
    pressY_ = lastY_ = in.position().y;
    pressOffset_ = offset_;
    velocity_ = 0;
  }
  if (tracking_) {
    const float y = in.position().y;
    if (!dragging_ && std::fabs(y - pressY_) > kDragStart) {
      dragging_ = true;
      EventSystem::of(engine()).cancelPress();
    }
    // The offset is worked out from the press point, not summed per frame, so clamping at an end
    // causes no drift: pressed at y 500 with offset 40, a finger at 470 gives 70.
    if (dragging_) {
      // Screen y grows downwards: a finger moving up scrolls the content up.
      offset_ = std::clamp(pressOffset_ + (pressY_ - y), 0.f, maxOffset());
      // Averages the old speed with this frame's, so a finger held still before letting go loses
      // its glide. From rest, 10 pixels up per 0.02 s frame give 250, then 375.
      if (dt > 0) velocity_ = 0.5f * velocity_ + 0.5f * (lastY_ - y) / dt;
    }
    lastY_ = y;
    if (!in.pressed()) {
      tracking_ = false;
      if (!dragging_) velocity_ = 0;
      dragging_ = false;
    }
  } else if (velocity_ != 0) {
    // Moves before testing the ends, or a glide leaving offset 0 would stop at once.
    offset_ += velocity_ * dt;
    velocity_ *= std::exp(-kFriction * dt);
    if (offset_ <= 0 || offset_ >= maxOffset() || std::fabs(velocity_) < kStopSpeed) velocity_ = 0;
    offset_ = std::clamp(offset_, 0.f, maxOffset());
  }

  if (in.wheel() != 0 && rect->containsScreenPoint(in.wheelAt(), cam) && reaches(in.wheelAt())) {
    velocity_ = 0;
    offset_ = std::clamp(offset_ - in.wheel() * wheelStep, 0.f, maxOffset());
  }
  if (!tracking_ && inTopmostWindow()) {
    const bool up = in.keyPressedThisFrame(Key::Up), down = in.keyPressedThisFrame(Key::Down);
    if (up || down) {
      velocity_ = 0;
      offset_ = std::clamp(offset_ + (down ? keyStep : -keyStep), 0.f, maxOffset());
    }
  }
  // placed_ is still false if content was unset at start(), so the first update that has it places
  // it.
  if (offset_ != before || !placed_) place();
}

void ScrollView::place() {
  if (!content) return;
  // Taken once, at the first placing, so the content must stand at its top by then.
  if (!based_) {
    contentBase_ = content->anchoredPosition();  // where the content stands scrolled to its top
    based_ = true;
  }
  placed_ = true;
  content->setAnchoredPosition(contentBase_ + Vec2{0, offset_});
  const auto* rect = gameObject().getComponent<RectTransform>();
  if (!rect) return;
  // The rows wholly inside the viewport show; the others hide and take no touches.
  const auto view = rect->worldCorners();
  const float top = std::max(view[1].y, view[0].y), bottom = std::min(view[1].y, view[0].y);
  constexpr float kSlack = 0.001f;
  for (Transform* child : content->transform().children()) {
    auto* row = child->gameObject().getComponent<RectTransform>();
    if (!row) continue;
    const auto c = row->worldCorners();
    const bool inside = std::max(c[1].y, c[0].y) <= top + kSlack && std::min(c[1].y, c[0].y) >= bottom - kSlack;
    CanvasGroup* group = child->gameObject().getComponent<CanvasGroup>();
    // A row without a group gets one only when it first has to hide.
    if (!group) {
      if (inside) continue;
      group = &child->gameObject().addComponent<CanvasGroup>();
    }
    group->alpha = inside ? 1.f : 0.f;
    group->blocksRaycasts = group->interactable = inside;
  }
  if (bar) {
    const float view = viewportHeight();
    const bool fits = maxOffset() <= 0;
    bar->gameObject().setActive(!fits);
    if (!fits) {
      auto* thumb = bar->gameObject().getComponent<RectTransform>();
      // A view of 600 over content of 900 makes the thumb 400 long, its y running from 100 at the
      // top to -100 at the end.
      const float length = std::max(40.f, view * view / contentHeight);
      if (thumb) {
        thumb->setSize({thumb->size().x, length});
        thumb->setAnchoredPosition({thumb->anchoredPosition().x, view / 2 - length / 2 - (view - length) * offset_ / maxOffset()});
      }
    }
  }
}

}  // namespace engine
