/*
 * Steps a headless engine frame by frame and checks what skeleton animations, animator states and
 * particle effects do to the scene. The frame counts assume 60 frames a second, so 15 frames are a
 * quarter of a second. The animation tests share a clip whose scale grows steadily, which lets the
 * elapsed time be read from the pose.
 */
#include <gtest/gtest.h>

#include "engine/Random.h"
#include "engine/anim/Animator.h"
#include "engine/anim/ParticleEffect.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/render/SpriteRenderer.h"
#include "tests/support/TestEngine.h"

using C = engine::AnimationClip::Curve;
using Cond = engine::Animator::Condition;

namespace {

engine::AnimationClip clip(float duration, bool loop = false) {
  engine::AnimationClip c;
  c.duration = duration;
  c.loop = loop;
  // Scale x is 1 + time / duration, so a 0.5 s clip shows 1.5 after 0.25 s.
  c.key(C::ScaleX, 0, 1).key(C::ScaleX, duration, 2);
  return c;
}

}  // namespace

TEST(SkeletonAnimation, ReadyFromItsFirstFramePlaysOnceOrLoops) {
  TestEngine e;
  auto& o = e->activeScene().createObject("Cub");
  auto& sprite = o.addComponent<engine::SpriteRenderer>("cub");
  auto& sk = o.addComponent<engine::SkeletonAnimation>();
  sk.addAnimation("newAnimation", clip(0.5f));
  sk.addAnimation("idle", clip(0.25f));
  std::vector<std::string> ended;
  sk.onComplete.addListener([&](const std::string& n) { ended.push_back(n); });
  // The component is not valid until a frame has run, so playback is requested after that step.
  EXPECT_FALSE(sk.valid());
  e->stepHeadless();
  EXPECT_TRUE(sk.valid());
  EXPECT_FALSE(sk.setAnimation("missing", false));
  ASSERT_TRUE(sk.setAnimation("newAnimation", false));
  e->runFrames(15);
  EXPECT_NEAR(sprite.pose.scale.x, 1.5f, 0.01f);
  EXPECT_EQ(o.transform().localScale(), engine::Vec2(1, 1));  // the object itself stays put
  e->runFrames(15);
  EXPECT_TRUE(sk.isComplete());
  EXPECT_FLOAT_EQ(sprite.pose.scale.x, 2.f);
  // Half a second past the end must not report the finished clip again.
  e->runFrames(30);
  EXPECT_EQ(ended, std::vector<std::string>{"newAnimation"});

  sk.setAnimation("idle", true);
  e->runFrames(60);  // four passes
  // Each pass of a looping clip reports its end: 1 from before plus 4 passes of 0.25 s in one
  // second.
  EXPECT_EQ(ended.size(), 5u);
  EXPECT_FALSE(sk.isComplete());
  sk.setSortingOrder(7);
  EXPECT_EQ(sprite.sortingOrder, 7);
}

TEST(Animator, TriggersBoolsAndIntegersMoveBetweenStates) {
  TestEngine e;
  auto& o = e->activeScene().createObject("Turret");
  auto& a = o.addComponent<engine::Animator>();
  a.addState("Idle", clip(1, true));
  a.addState("Throw", clip(0.25f));
  a.addState("Aim", clip(0.5f, true));
  a.addState("Many", clip(0.5f, true));
  // The empty source names no particular state; below, the trigger is taken from Idle.
  a.addTransition({"", "Throw", {{Cond::Kind::Trigger, "Throw"}}});
  // With no conditions, the last flag makes the transition wait for the clip's end: Throw still
  // holds after one step.
  a.addTransition({"Throw", "Idle", {}, true});
  a.addTransition({"Idle", "Aim", {{Cond::Kind::BoolIs, "IsAim", 1}}});
  a.addTransition({"Aim", "Idle", {{Cond::Kind::BoolIs, "IsAim", 0}}});
  a.addTransition({"Idle", "Many", {{Cond::Kind::IntGreater, "PopoNum", 2}}});
  std::vector<std::string> ends;
  a.onStateEnd.addListener([&](const std::string& s) { ends.push_back(s); });
  e->stepHeadless();
  EXPECT_EQ(a.currentState(), "Idle");

  a.setTrigger("Throw");
  e->stepHeadless();
  EXPECT_EQ(a.currentState(), "Throw");
  EXPECT_FALSE(a.triggerSet("Throw"));  // used up
  // The 0.25 s clip lasts 15 frames; one more leaves room for the transition.
  e->runFrames(16);
  EXPECT_EQ(a.currentState(), "Idle");
  EXPECT_EQ(ends, std::vector<std::string>{"Throw"});

  a.setBool("IsAim", true);
  e->stepHeadless();
  EXPECT_EQ(a.currentState(), "Aim");
  a.setBool("IsAim", false);
  e->stepHeadless();
  EXPECT_EQ(a.currentState(), "Idle");

  // The comparison is strict: 2 is not greater than 2, while 3 is.
  a.setInteger("PopoNum", 2);
  e->stepHeadless();
  EXPECT_EQ(a.currentState(), "Idle");
  a.setInteger("PopoNum", 3);
  e->stepHeadless();
  EXPECT_EQ(a.currentState(), "Many");

  // Clips play on the pose the object had when bound; play() restarts a state.
  EXPECT_TRUE(a.play("Throw"));
  // The pose is back at its bound value as soon as play() returns, before another frame runs.
  EXPECT_EQ(o.transform().localScale(), engine::Vec2(1, 1));
  // 8 frames are about 0.133 s of 0.25 s, a scale near 1.53.
  e->runFrames(8);
  EXPECT_GT(o.transform().localScale().x, 1.4f);
  a.stop();
  EXPECT_EQ(o.transform().localScale(), engine::Vec2(1, 1));
  EXPECT_FALSE(a.play("Nope"));
}

TEST(ParticleEffect, BurstsFadeAndReportTheEndWithoutTouchingTheGameRandom) {
  // Plays one burst to its end and returns the x positions taken midway, which serve as a
  // fingerprint of the seed. The engine's own seed stays 42, so a difference between runs comes
  // from the effect's seed.
  auto run = [](uint32_t seed) {
    TestEngine e(42);
    auto& o = e->activeScene().createObject("Pop");
    auto& fx = o.addComponent<engine::ParticleEffect>();
    fx.settings.burst = 20;
    fx.settings.lifetime = 0.5f;
    fx.settings.lifetimeJitter = 0.1f;
    fx.seed = seed;
    int stopped = 0;
    fx.onStopped = [&] { ++stopped; };
    EXPECT_TRUE(fx.particles().empty());
    e->stepHeadless();
    EXPECT_EQ(fx.particles().size(), 20u);
    e->runFrames(9);
    std::vector<float> xs;
    for (auto& p : fx.particles()) xs.push_back(p.position.x);
    EXPECT_LT(fx.colorOf(fx.particles().front()).a, 1.f);
    // One more second outlasts the 0.5 s lifetime and its jitter, and the stop callback must have
    // come exactly once.
    e->runFrames(60);
    EXPECT_FALSE(fx.isAlive());
    EXPECT_EQ(stopped, 1);
    // The engine's generator still gives the first number of a fresh Random(42), so the effect
    // drew nothing from it.
    EXPECT_EQ(e->random().nextU64(), engine::Random(42).nextU64());
    return xs;
  };
  EXPECT_EQ(run(3), run(3));
  EXPECT_NE(run(3), run(4));
}

TEST(ParticleEffect, TrailEmitsAlongTheWayItMoves) {
  TestEngine e;
  auto& o = e->activeScene().createObject("Rainbow");
  auto& fx = o.addComponent<engine::ParticleEffect>();
  fx.settings.burst = 0;
  fx.settings.perUnit = 10;
  fx.settings.duration = -1;
  fx.settings.rainbow = true;
  // Five seconds outlasts the ten frames below, so no particle dies and the count equals what was
  // emitted.
  fx.settings.lifetime = 5;
  e->stepHeadless();
  EXPECT_TRUE(fx.particles().empty());
  for (int i = 0; i < 10; ++i) {
    o.transform().translate({0.2f, 0});
    e->stepHeadless();
  }
  // Ten moves of 0.2 are 2 units, at 10 per unit 20 particles; one either way allows for float
  // rounding.
  EXPECT_NEAR(double(fx.particles().size()), 20.0, 1.0);
  fx.stop();
  o.transform().translate({5, 0});
  e->stepHeadless();
  // Moving 5 units would have added about 50 particles if stop() had not ended the emission.
  EXPECT_NEAR(double(fx.particles().size()), 20.0, 1.0);
}
