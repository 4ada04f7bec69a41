/*
 * Checks when the engine has to draw or step and when it may rest. The first test counts the
 * pictures the renderer draws and compares each redrawn frame, byte for byte, with one from a
 * newly built stage. The other two read engine::frameNeed, which gives a reason for being busy, a
 * reason for mere decoration, and the next due moments in game time and in real time. A settling
 * frame comes before the readings that look for something else, because newly added components
 * themselves count as queued work.
 */
#include <gtest/gtest.h>

#include "engine/Collider2D.h"
#include "engine/Rigidbody2D.h"
#include "engine/draw/Activity.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiFactory.h"
#include "tests/engine/Stage.h"

using engine::Vec2;

TEST(Renderer, DrawsAFrameOnlyWhenItsPictureChanges) {
  Stage s;
  auto& sprite = s.scene().createObject("Sprite");
  sprite.addComponent<engine::SpriteRenderer>("white64");
  auto& canvas = engine::createCanvas(s.scene(), "Canvas");
  auto& label = engine::addText(canvas, "Label", "one", 30, {0, 0}, {300, 60});
  s.frame();
  // The count is read after the first frame, so the initial drawing belongs to the baseline and
  // the two idle frames that follow must add nothing to it.
  const uint64_t first = s.renderer->picturesDrawn();
  s.frame();
  s.frame();
  EXPECT_EQ(s.renderer->picturesDrawn(), first) << "nothing changed, nothing drawn";
  EXPECT_FALSE(s.renderer->lastFrameChanged());

  // Each kind of change is on the next picture, and the picture is the one a full draw makes.
  const std::vector<std::function<void()>> changes{
      [&] { sprite.transform().setPosition({0.5f, 0}); },
      [&] { sprite.getComponent<engine::SpriteRenderer>()->color = engine::Color::rgb8(255, 0, 0); },
      [&] { label.text = "two"; },  // a new text texture
      [&] { s.eng->camera().background = engine::Color::rgb8(0, 0, 80); },
      [&] { s.renderer->invalidate(); },
  };
  // The changes pile up on one stage: at i = 2 the sprite is already moved and red when the label
  // becomes "two". The count is therefore read anew before each change. The last one,
  // invalidate(), alters no value and must still cost one picture.
  for (std::size_t i = 0; i < changes.size(); ++i) {
    const uint64_t before = s.renderer->picturesDrawn();
    changes[i]();
    const engine::Bitmap shown = s.frame();
    EXPECT_EQ(s.renderer->picturesDrawn(), before + 1) << "change " << i;
    Stage fresh;  // the same scene drawn from nothing
    // The copy takes over what the changes may have altered: background, position, colour and
    // label text. A new kind of change needs its value copied here too, or the bytes will differ.
    fresh.eng->camera().background = s.eng->camera().background;
    auto& copy = fresh.scene().createObject("Sprite");
    copy.transform().setPosition(sprite.transform().position());
    copy.addComponent<engine::SpriteRenderer>("white64").color = sprite.getComponent<engine::SpriteRenderer>()->color;
    auto& c2 = engine::createCanvas(fresh.scene(), "Canvas");
    engine::addText(c2, "Label", label.text, 30, {0, 0}, {300, 60});
    EXPECT_EQ(fresh.frame().bytes(), shown.bytes()) << "change " << i;
  }
}

namespace {

struct Waiter : engine::Component {
  void start() override { started = true; }
  bool started = false;
  engine::Routine waitThenMove(double s) {
    co_await engine::waitSeconds(s);
    transform().setPosition({1, 1});
  }
  // Never finishes, so a routine started from it is always waiting for the next frame.
  engine::Routine everyFrame() {
    for (;;) co_await engine::nextFrame();
  }
};

}  // namespace

TEST(FrameNeed, TellsWhatNeedsEveryFrameAndWhenTheNextThingIsDue) {
  TestEngine eng;
  eng->runFrames(2);
  auto need = engine::frameNeed(*eng);
  // The text after << is evaluated just when the check fails, and busy is then not null, so it can
  // be printed.
  EXPECT_EQ(need.busy, nullptr) << need.busy;
  EXPECT_FALSE(need.gameTime);
  EXPECT_FALSE(need.realTime);

  auto& o = eng->activeScene().createObject("Waiter");
  auto& w = o.addComponent<Waiter>();
  auto& requests = engine::FrameRequests::of(*eng);
  EXPECT_STREQ(engine::frameNeed(*eng).busy, "work queued for the next frame") << "new components start";
  // This frame uses up the queued start. Without it busy would still be set when the timers below
  // are read.
  eng->runFrames(1);
  const double now = eng->time().time;
  w.startRoutine(w.waitThenMove(2));
  w.invoke("later", 1.5f, [] {});
  requests.atRealTime(eng->time().unscaledTime + 0.75);
  // Two things are due on the game clock, the routine at now + 2 and the call at now + 1.5, and
  // gameTime gives the nearer. The request at 0.75 s runs on the unscaled clock and is reported
  // apart, in realTime.
  need = engine::frameNeed(*eng);
  EXPECT_EQ(need.busy, nullptr);
  ASSERT_TRUE(need.gameTime);
  EXPECT_NEAR(*need.gameTime, now + 1.5, 1e-6) << "the delayed call comes first";
  ASSERT_TRUE(need.realTime);
  EXPECT_NEAR(*need.realTime, eng->time().unscaledTime + 0.75, 1e-6);

  // The text in what is both the label of a failure and the exact reason that busy must give.
  struct Case {
    const char* what;
    std::function<void(engine::Engine&, engine::GameObject&, Waiter&)> start;
  } cases[] = {
      {"a routine waiting for a frame", [](auto&, auto&, Waiter& w) { w.startRoutine(w.everyFrame()); }},
      {"a tween",
       [](engine::Engine& e, engine::GameObject& o, auto&) {
         engine::tween::move(o.transform(), {3, 3}, 1);
         e.runFrames(1);
       }},
      {"input", [](engine::Engine& e, auto&, auto&) { e.input().push(engine::KeyEvent{engine::Key::Space, true}); }},
      {"a moving body",
       [](engine::Engine& e, engine::GameObject& o, auto&) {
         o.addComponent<engine::CircleCollider2D>();
         o.addComponent<engine::Rigidbody2D>().setVelocity({0, -1});
         e.runFrames(1);
       }},
  };
  for (const auto& c : cases) {
    // Each case gets its own engine, since busy names a single reason and a leftover from an
    // earlier case could take its place.
    TestEngine fresh;
    auto& obj = fresh->activeScene().createObject("O");
    auto& waiter = obj.addComponent<Waiter>();
    engine::TweenManager::of(*fresh);
    // Lets the new Waiter start first; otherwise the reason could be the work queued for the next
    // frame instead of the case's own.
    fresh->runFrames(1);
    c.start(*fresh, obj, waiter);
    const auto n = engine::frameNeed(*fresh);
    ASSERT_NE(n.busy, nullptr) << c.what;
    EXPECT_STREQ(n.busy, c.what);
  }
}

// A tween that loops for ever, or one marked as decoration, only decorates: the window draws it
// at an eye's rate. A tween that ends beside it keeps every frame.
TEST(FrameNeed, DecorationIsNotBusyUnlessSomethingElseMoves) {
  TestEngine eng;
  auto& o = eng->activeScene().createObject("Hand");
  engine::TweenManager::of(*eng);
  eng->runFrames(1);
  engine::tween::moveBy(o.transform(), {0, 0.2f}, 0.4f).setLoops(-1, engine::LoopType::Yoyo);
  eng->runFrames(2);
  auto need = engine::frameNeed(*eng);
  EXPECT_EQ(need.busy, nullptr) << need.busy;
  EXPECT_STREQ(need.decoration, "a decorative tween");

  auto& other = eng->activeScene().createObject("Coin");
  engine::tween::move(other.transform(), {3, 3}, 1);
  eng->runFrames(1);
  need = engine::frameNeed(*eng);
  EXPECT_STREQ(need.busy, "a tween") << "a flight beside the loop";
  // The flight lasts one second, so these frames must cover what is left of it: at 60 frames a
  // second, 70 frames are about 1.17 s.
  eng->runFrames(70);
  EXPECT_EQ(engine::frameNeed(*eng).busy, nullptr) << "the flight ended; the loop goes on";

  engine::tween::move(other.transform(), {-3, 3}, 5).setDecorative();  // a slow drift
  eng->runFrames(1);
  // The loop on the other object is still running and would give the same decoration by itself.
  // That busy is null is what shows the mark at work, as this tween has an end and would otherwise
  // count as a flight.
  need = engine::frameNeed(*eng);
  EXPECT_EQ(need.busy, nullptr) << need.busy;
  EXPECT_STREQ(need.decoration, "a decorative tween");
}
