/*
 * Checks tween timing and end values by stepping a headless engine through whole frames instead of
 * waiting on a clock. A test starts a tween on a fresh object, runs a counted number of frames and
 * compares the object's state, so durations translate to frames at 60 a second: 0.25 s is 15
 * frames. Most callbacks only count or record what happened, which lets a test tell a completed
 * tween from one that was killed or lost its object.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/render/SpriteRenderer.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/Image.h"
#include "tests/support/TestEngine.h"

using engine::Ease;
using engine::Vec2;
namespace tween = engine::tween;

namespace {

// The scene owns the object; the reference is good only while the engine lives and the object is
// not destroyed. Repeated calls reuse the name, so callers tell objects apart by reference.
engine::GameObject& object(TestEngine& e, Vec2 at = {}) {
  auto& o = e->activeScene().createObject("Target");
  o.transform().setPosition(at);
  return o;
}

}  // namespace

TEST(Ease, EveryCurveStartsAtZeroAndEndsAtOne) {
  // The loop walks the numeric values from 0 to InOutBounce, so a curve is covered only if its
  // value lies in that range.
  for (int i = 0; i <= int(Ease::InOutBounce); ++i) {
    // Exact comparison is meant: a curve ending at 0.9999 would leave a tween short of its target.
    EXPECT_EQ(engine::evaluate(Ease(i), 0), 0.f) << i;
    EXPECT_EQ(engine::evaluate(Ease(i), 1), 1.f) << i;
  }
  EXPECT_FLOAT_EQ(engine::evaluate(Ease::Linear, 0.3f), 0.3f);
  EXPECT_LT(engine::evaluate(Ease::InOutBack, 0.1f), 0.f);  // pulls back before it goes
  EXPECT_GT(engine::evaluate(Ease::InOutBack, 0.9f), 1.f);  // and overshoots before it lands
  EXPECT_GT(engine::evaluate(Ease::OutBack, 0.8f), 1.f);
}

// 0.5 s at 60 frames a second: the end value exactly at the 30th frame, not before.
TEST(Tween, ReachesExactlyItsEndValueAtItsEndTime) {
  for (Ease ease : {Ease::Linear, Ease::InOutBack, Ease::OutQuad, Ease::OutBounce}) {
    TestEngine e;
    auto& o = object(e, {0.1f, 0.2f});
    const Vec2 to{1.3f, -2.7f};
    int done = 0;
    int64_t doneFrame = 0;
    tween::move(o.transform(), to, 0.5f).setEase(ease).onComplete([&] {
      ++done;
      doneFrame = e->time().frameCount;
    });
    // 29 frames are about 0.483 s, one step short of the end.
    e->runFrames(29);
    EXPECT_NE(o.transform().position(), to);
    EXPECT_EQ(done, 0);
    e->runFrames(1);
    // Compared without tolerance, since a start plus a scaled difference could miss 1.3 or -2.7 by
    // a rounding error.
    EXPECT_EQ(o.transform().position(), to) << int(ease);
    EXPECT_EQ(done, 1);
    EXPECT_EQ(doneFrame, 30);
    // Extra frames show that the callback does not repeat and that the manager has let go of the
    // finished tween.
    e->runFrames(10);
    EXPECT_EQ(done, 1);
    EXPECT_EQ(engine::TweenManager::of(*e).count(), 0u);
  }
}

TEST(Tween, LinearMoveIsHalfWayAtHalfTime) {
  TestEngine e;
  auto& o = object(e);
  tween::localMove(o.transform(), {3, -6}, 1.f).setEase(Ease::Linear);
  e->runFrames(30);
  // Half of the way to (3, -6) is (1.5, -3); the tolerance absorbs rounding in the summed frame
  // times.
  EXPECT_NEAR(o.transform().localPosition().x, 1.5f, 1e-4);
  EXPECT_NEAR(o.transform().localPosition().y, -3.f, 1e-4);
}

TEST(Tween, DelayWaitsAndTakesTheStartValueWhenItStarts) {
  TestEngine e;
  auto& o = object(e);
  tween::scale(o.transform(), 3.f, 0.5f).setDelay(0.5f).setEase(Ease::Linear);
  // 0.25 s is only half of the delay, so the scale must be untouched.
  e->runFrames(15);
  EXPECT_EQ(o.transform().localScale(), Vec2(1, 1));
  o.transform().setLocalScale({2, 2});  // moved during the delay
  // The first 15 frames use up the delay and the next 15 are half of the tween: 2 + (3 - 2) * 0.5
  // = 2.5. A start value taken at creation would give 1 + (3 - 1) * 0.5 = 2.
  e->runFrames(15 + 15);
  EXPECT_NEAR(o.transform().localScale().x, 2.5f, 1e-4);
  e->runFrames(15);
  EXPECT_EQ(o.transform().localScale(), Vec2(3, 3));
}

TEST(Tween, MoveByTakesItsOffsetFromWhereItStarts) {
  TestEngine e;
  auto& o = object(e, {1, 1});
  tween::localMoveBy(o.transform(), {0, 0.8f}, 0.2f).setDelay(0.2f);
  e->runFrames(6);
  o.transform().setLocalPosition({2, 2});  // moved before the delay ran out
  // Delay and move take 12 frames each, and 6 + 18 makes 24. The offset is added to the later
  // position, giving 2 + 0.8 = 2.8 rather than 1.8.
  e->runFrames(18);
  EXPECT_EQ(o.transform().localPosition(), Vec2(2, 2.8f));
}

TEST(Tween, GameTimeStopsWithTimeScaleAndRealTimeDoesNot) {
  TestEngine e;
  auto& a = object(e);
  auto& b = object(e);
  tween::move(a.transform(), {1, 0}, 0.5f);
  tween::move(b.transform(), {1, 0}, 0.5f).setRealTime();
  e->time().timeScale = 0;
  // 40 frames exceed the 30 that the real-time tween needs, while the other sees no time pass.
  e->runFrames(40);
  EXPECT_EQ(a.transform().position(), Vec2(0, 0));
  EXPECT_EQ(b.transform().position(), Vec2(1, 0));
  e->time().timeScale = 1;
  // The stopped tween still needs its full 30 frames, so none of the frozen ones were counted.
  e->runFrames(30);
  EXPECT_EQ(a.transform().position(), Vec2(1, 0));
}

TEST(Tween, KillStopsWithoutCallbackUnlessAskedToComplete) {
  TestEngine e;
  auto& o = object(e);
  int calls = 0;
  auto t = tween::move(o.transform(), {4, 0}, 1.f).setEase(Ease::Linear).onComplete([&] { ++calls; });
  e->runFrames(30);
  // A plain kill leaves the object where the last frame put it, without a jump to the end.
  t.kill();
  Vec2 stopped = o.transform().position();
  e->runFrames(60);
  EXPECT_EQ(o.transform().position(), stopped);
  EXPECT_EQ(calls, 0);
  EXPECT_FALSE(t.active());

  auto u = tween::move(o.transform(), {-1, 0}, 1.f).onComplete([&] { ++calls; });
  // No frame runs in between: completing sets the end value and calls back inside kill itself.
  u.kill(true);
  EXPECT_EQ(o.transform().position(), Vec2(-1, 0));
  EXPECT_EQ(calls, 1);
  u.kill(true);  // a finished tween ignores it
  EXPECT_EQ(calls, 1);

  tween::move(o.transform(), {5, 5}, 1.f);
  tween::scale(o.transform(), 2.f, 1.f);
  // The return value counts the tweens ended on this object. The two finished above are not
  // included, so move and scale make 2.
  EXPECT_EQ(tween::kill(o, true), 2);
  EXPECT_EQ(o.transform().position(), Vec2(5, 5));
  EXPECT_EQ(o.transform().localScale(), Vec2(2, 2));
}

TEST(Tween, StopsWhenItsObjectIsDestroyed) {
  TestEngine e;
  auto& o = object(e);
  int calls = 0;
  tween::move(o.transform(), {1, 1}, 0.5f).onComplete([&] { ++calls; });
  // Five of 30 frames leave the tween in mid-flight when its object goes.
  e->runFrames(5);
  e->destroy(o);
  e->runFrames(60);  // the sanitizer sees any use of the deleted object
  EXPECT_EQ(calls, 0);
  EXPECT_EQ(engine::TweenManager::of(*e).count(), 0u);
}

TEST(Tween, ColourFadeAndFillReachTheirEnds) {
  TestEngine e;
  auto& o = object(e);
  auto& s = o.addComponent<engine::SpriteRenderer>("x");
  auto& img = object(e).addComponent<engine::Image>("y");
  img.setFillAmount(0);
  tween::color(s, {1, 0, 0, 1}, 0.25f);
  tween::fade(img, 0.f, 0.25f);
  tween::fill(img, 1.5f, 0.25f);  // the image keeps its fill within 0..1
  // The tweens last 15 frames, split 8 and 7 to catch them under way before checking exact ends.
  e->runFrames(8);
  EXPECT_LT(s.color.g, 1.f);
  EXPECT_GT(img.fillAmount(), 0.f);
  e->runFrames(7);
  EXPECT_EQ(s.color, (engine::Color{1, 0, 0, 1}));
  EXPECT_EQ(img.color.a, 0.f);
  EXPECT_EQ(img.fillAmount(), 1.f);
}

TEST(Tween, YoyoLoopsComeBackAndValueTweensRunASetter) {
  TestEngine e;
  auto& o = object(e);
  int done = 0;
  // Two loops are one pass out and one back, 15 frames each, and the callback comes once after
  // both.
  tween::localMove(o.transform(), {2, 0}, 0.25f).setLoops(2, engine::LoopType::Yoyo).onComplete([&] { ++done; });
  e->runFrames(15);
  EXPECT_NEAR(o.transform().localPosition().x, 2.f, 1e-3);
  e->runFrames(15);
  EXPECT_EQ(o.transform().localPosition(), Vec2(0, 0));
  EXPECT_EQ(done, 1);

  std::vector<float> seen;
  tween::value(*e, 10, 20, 0.05f, [&](float v) { seen.push_back(v); }).setEase(Ease::Linear);
  e->runFrames(5);
  ASSERT_FALSE(seen.empty());
  // The setter first runs after a step, not with the start value: 0.05 s is three frames, so the
  // first value is about 13.3.
  EXPECT_GT(seen.front(), 10.f);
  EXPECT_TRUE(std::is_sorted(seen.begin(), seen.end()));
  EXPECT_EQ(seen.back(), 20.f);
}
