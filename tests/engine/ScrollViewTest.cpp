#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/FocusGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/UiFactory.h"
#include "tests/engine/Stage.h"

using engine::Vec2;
using T = engine::PointerEvent::Type;

namespace {

// A window of 30 rows of 100 px (each a button) in a viewport of 400 px centred on the
// screen: 4 rows show, and the content scrolls by at most 2600 px.
struct List {
  static constexpr float kPitch = 100;
  static constexpr int kRows = 30;
  static constexpr Vec2 kCentre{360, 640};  // screen pixels, y down

  Stage stage;
  engine::Engine& e = *stage.eng;
  engine::GameObject& canvas = engine::createCanvas(e.activeScene(), "Canvas");
  engine::GameObject& window = engine::createUiObject(canvas, "Window", {0, 0}, {600, 600});
  engine::Image& viewport = engine::addImage(window, "View", "", {0, 0}, {500, 400}, engine::Color::clear());
  engine::GameObject& content = engine::createUiObject(window, "List", {0, 0}, {500, 400});
  engine::ScrollView& view = viewport.gameObject().addComponent<engine::ScrollView>();
  std::vector<int> clicks = std::vector<int>(kRows, 0);

  List() {
    window.addComponent<engine::FocusGroup>();
    for (int i = 0; i < kRows; ++i) {
      engine::Button& b = engine::addButton(content, "Row" + std::to_string(i), "", {0, 150 - kPitch * i}, {480, 90}, "");
      b.onClick.addListener([this, i] { ++clicks[size_t(i)]; });
    }
    view.content = content.getComponent<engine::RectTransform>();
    view.bar = &engine::addImage(viewport.gameObject(), "Bar", "", {240, 0}, {12, 100});
    view.setContentHeight(kPitch * kRows);
    e.stepHeadless();
  }
  void frames(int n) {
    for (int i = 0; i < n; ++i) e.stepHeadless();
  }
  // A finger that comes down at `from`, moves by `dy` in `steps` frames and lets go.
  void drag(Vec2 from, float dy, int steps) {
    e.input().push({T::Press, from});
    e.stepHeadless();
    for (int i = 1; i <= steps; ++i) {
      e.input().push({T::Move, from + Vec2{0, dy * float(i) / float(steps)}});
      e.stepHeadless();
    }
    e.input().push({T::Release, from + Vec2{0, dy}});
    e.stepHeadless();
  }
  void tap(Vec2 at) {
    e.input().push({T::Press, at});
    e.stepHeadless();
    e.input().push({T::Release, at});
    e.stepHeadless();
  }
  bool rowShown(int i) {
    const auto* g = content.transform().child(size_t(i))->gameObject().getComponent<engine::CanvasGroup>();
    return !g || g->alpha > 0;
  }
};

}  // namespace

TEST(ScrollView, DragsGlidesAndStopsAtItsEndsAndADragIsNoTap) {
  List l;
  EXPECT_FLOAT_EQ(l.view.maxOffset(), 2600);
  EXPECT_TRUE(l.rowShown(0));
  EXPECT_FALSE(l.rowShown(4)) << "a row outside the viewport is hidden";

  // A slow drag up by 150 px moves the content with the finger, starting on a row: no click.
  l.drag(List::kCentre, -150, 30);
  EXPECT_NEAR(l.view.offset(), 150, 1);
  EXPECT_EQ(l.clicks[1] + l.clicks[2], 0) << "a drag counted as a tap";
  l.frames(120);
  const float settled = l.view.offset();
  EXPECT_EQ(l.view.speed(), 0) << "the glide stops";
  l.frames(10);
  EXPECT_EQ(l.view.offset(), settled);

  // A flick glides on past where the finger let go, then stops.
  l.drag(List::kCentre, -200, 4);
  const float letGo = l.view.offset();
  l.frames(5);
  EXPECT_GT(l.view.offset(), letGo + 20) << "no momentum";
  l.frames(300);
  EXPECT_EQ(l.view.speed(), 0);

  // Past the ends the content stops at them.
  for (int i = 0; i < 20; ++i) l.drag(List::kCentre, -300, 3);
  l.frames(300);
  EXPECT_FLOAT_EQ(l.view.offset(), 2600);
  EXPECT_TRUE(l.rowShown(List::kRows - 1)) << "the last row is reached";
  for (int i = 0; i < 20; ++i) l.drag(List::kCentre, 300, 3);
  l.frames(300);
  EXPECT_FLOAT_EQ(l.view.offset(), 0);
}

TEST(ScrollView, TheWheelAndTheKeysScrollByStepsAndTapsLandOnTheRowsShown) {
  List l;
  l.e.input().push(engine::WheelEvent{-2, List::kCentre});
  l.frames(1);
  EXPECT_FLOAT_EQ(l.view.offset(), 2 * l.view.wheelStep) << "turned towards the player: down the list";
  l.e.input().push(engine::WheelEvent{-1, {10, 10}});
  l.frames(1);
  EXPECT_FLOAT_EQ(l.view.offset(), 2 * l.view.wheelStep) << "a wheel away from the viewport";
  l.e.input().push(engine::WheelEvent{50, List::kCentre});
  l.frames(1);
  EXPECT_FLOAT_EQ(l.view.offset(), 0);

  l.e.input().push(engine::KeyEvent{engine::Key::Down, true});
  l.e.input().push(engine::KeyEvent{engine::Key::Down, false});
  l.frames(2);
  EXPECT_FLOAT_EQ(l.view.offset(), l.view.keyStep);
  l.view.setOffset(1000);
  l.frames(1);

  // Scrolled by 1000 px the rows 10 to 13 stand where 0 to 3 stood: a tap lands on row 11.
  l.tap(List::kCentre + Vec2{0, -50});
  EXPECT_EQ(l.clicks[11], 1);
  EXPECT_EQ(l.clicks[1], 0);
  // A tap on the window outside the viewport reaches no hidden row.
  l.tap(List::kCentre + Vec2{0, 250});
  for (int i = 0; i < List::kRows; ++i) EXPECT_EQ(l.clicks[size_t(i)], i == 11 ? 1 : 0) << i;

  // The thumb stands for the view: 400 of 3000 px, at 1000 of 2600.
  auto* thumb = l.view.bar->gameObject().getComponent<engine::RectTransform>();
  EXPECT_NEAR(thumb->size().y, 400.f * 400 / 3000, 0.01);
  EXPECT_NEAR(thumb->anchoredPosition().y, 200 - thumb->size().y / 2 - (400 - thumb->size().y) * 1000 / 2600, 0.01);
  // A window over the list keeps its own presses and wheel.
  engine::Image& over = engine::addImage(l.canvas, "Over", "", {0, 0}, {300, 300});
  l.frames(1);
  l.drag(List::kCentre, -150, 10);
  l.e.input().push(engine::WheelEvent{-2, List::kCentre});
  l.frames(2);
  EXPECT_FLOAT_EQ(l.view.offset(), 1000);
  over.gameObject().setActive(false);

  l.view.setContentHeight(300);
  EXPECT_FALSE(l.view.bar->gameObject().activeSelf()) << "all of it fits";
  EXPECT_FLOAT_EQ(l.view.offset(), 0);
}

// The renderer that redraws only what changed sees the scrolled rows.
TEST(ScrollView, APartialRedrawAfterScrollingEqualsAFullDrawing) {
  List l;
  auto full = engine::Renderer::create(l.e, {});
  ASSERT_TRUE(full);
  full->setEnabled(false);
  for (int i = 0; i < List::kRows; ++i)
    l.content.transform().child(size_t(i))->gameObject().getComponent<engine::Image>()->color =
        engine::Color::rgb8(uint8_t(40 + 7 * i), 90, uint8_t(250 - 7 * i));
  l.stage.frame();
  for (float offset : {35.f, 420.f, 1310.f, 2600.f}) {
    SCOPED_TRACE(offset);
    l.view.setOffset(offset);
    const engine::Bitmap partial = l.stage.frame();
    full->invalidate();
    full->drawFrame();
    auto reference = full->screenshot();
    ASSERT_TRUE(reference);
    EXPECT_TRUE(partial.bytes() == reference->bytes());
  }
}
