/*
 * Builds the field's effect objects in code and registers each under the path it is instantiated
 * by. registerFieldEffects stores one builder per path; a builder runs later, on a fresh root
 * object, and adds pictures, particles, tweens and the component that drives them. The helpers at
 * the top fill in the parts the builders share. Registration has to come before the first spawn,
 * since FieldEffect::spawn gives null for an unknown path.
 */
#include "field/FieldEffects.h"

#include "engine/Engine.h"
#include "engine/anim/Animator.h"
#include "engine/anim/ParticleEffect.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/Tween.h"
#include "field/Cub.h"
#include "field/FieldEffect.h"
#include "field/GrowVine.h"

using engine::Color;
using engine::GameObject;
using engine::ParticleSettings;
using engine::Vec2;

namespace {

engine::SpriteRenderer& picture(GameObject& o, const char* sprite, Vec2 size, int order = 40) {
  auto& r = o.addComponent<engine::SpriteRenderer>(sprite, Color::white(), "Default", order);
  r.size = size;
  return r;
}

engine::ParticleEffect& particles(GameObject& o, const ParticleSettings& s, uint32_t seed, int order = 40) {
  auto& p = o.addComponent<engine::ParticleEffect>();
  p.settings = s;
  p.seed = seed;
  p.sortingOrder = order;
  return p;
}

// The flames shrink from 0.34 to 0.06 as they rise, and the upward gravity speeds them up on the
// way.
ParticleSettings flames() {
  ParticleSettings s;
  s.sprite = "flame";
  s.burst = 4;
  s.rate = 24;
  s.duration = -1;  // for as long as the cell burns
  s.lifetime = 0.4f;
  s.lifetimeJitter = 0.1f;
  s.speed = 1.6f;
  s.speedJitter = 0.5f;
  s.direction = 90;
  s.spread = 40;
  s.gravity = {0, 1.5f};
  s.startSize = 0.34f;
  s.endSize = 0.06f;
  s.sizeJitter = 0.3f;
  s.spin = 0;
  s.colors = {Color::white(), Color::rgb8(255, 230, 200)};
  return s;
}

// Needs at least one colour, because the front one is read to build the burst; only after that is
// the list moved into the settings.
ParticleSettings sparks(std::vector<Color> colors, int count, float speed) {
  ParticleSettings s = ParticleSettings::burstOf(colors.front(), count);
  s.sprite = "particle_star";
  s.colors = std::move(colors);
  s.speed = speed;
  s.lifetime = 0.5f;
  s.gravity = {0, -2};
  return s;
}

}  // namespace

// The trigger name must match the one CubInBubble sets. It starts the stir; the way back to rest
// has no condition of its own.
engine::Animator& addCubStir(GameObject& animal) {
  auto& animator = animal.addComponent<engine::Animator>();
  engine::AnimationClip rest;
  rest.loop = true;
  engine::AnimationClip stir;
  stir.duration = 0.6f;
  using C = engine::AnimationClip::Curve;
  // The swing starts and ends at 0, so the picture does not jump when the resting state takes
  // over.
  stir.key(C::Rotation, 0, 0).key(C::Rotation, 0.15f, 12).key(C::Rotation, 0.3f, -12).key(C::Rotation, 0.45f, 8)
      .key(C::Rotation, 0.6f, 0);
  animator.addState("rest", rest);
  animator.addState("stir", stir);
  animator.setDefaultState("rest");
  animator.addTransition({"", "stir", {{engine::Animator::Condition::Kind::Trigger, "idle", 0}}, false});
  animator.addTransition({"stir", "rest", {}, true});
  return animator;
}

void registerFieldEffects(engine::Engine& engine, float bubbleSize) {
  // The size is captured by value because the builder outlives this call.
  engine.registerTemplate("Field/FireEffect", [bubbleSize](GameObject& root) {
    root.addComponent<FieldEffect>();
    auto& heat = picture(root, "glow", {bubbleSize * 1.5f, bubbleSize * 1.5f});
    heat.color = Color::rgb8(255, 120, 30, 200);
    GameObject& core = root.scene().createObject("Flame", &root.transform());
    core.transform().setLocalPosition({0, bubbleSize * 0.12f});
    picture(core, "flame", {bubbleSize * 0.8f, bubbleSize * 1.2f});
    // Each half of the yoyo takes 0.12 s, so one flicker from normal to narrow and tall and back
    // lasts 0.24 s.
    engine::tween::scale(core.transform(), Vec2{0.8f, 1.15f}, 0.12f).setLoops(-1, engine::LoopType::Yoyo);
    GameObject& tongues = root.scene().createObject("Flames", &root.transform());
    particles(tongues, flames(), 11);
  });
  engine.registerTemplate("Field/TripleBurst", [bubbleSize](GameObject& root) {
    root.addComponent<FieldEffect>();
    auto& burst = picture(root, "triple_burst", {bubbleSize * 1.4f, bubbleSize * 1.4f});
    // Set before the tween starts, so the burst pops from 0.3 up to full size; OutBack carries it
    // a little past 1 before it settles.
    root.transform().setLocalScale({0.3f, 0.3f});
    engine::tween::scale(root.transform(), 1.f, 0.25f).setEase(engine::Ease::OutBack);
    engine::tween::rotate(root.transform(), 120.f, 0.6f);
    (void)burst;
    GameObject& glitter = root.scene().createObject("Glitter", &root.transform());
    particles(glitter,
              sparks({Color::rgb8(190, 140, 255), Color::rgb8(255, 230, 120), Color::rgb8(120, 220, 255)}, 10, 2.5f), 12);
  });
  engine.registerTemplate("Field/Leaf", [bubbleSize](GameObject& root) {
    root.addComponent<FieldEffect>();
    picture(root, "vine_leaf", {bubbleSize * 1.25f, bubbleSize * 1.25f}, 20);
    root.addComponent<LeafGrowth>();
  });
  engine.registerTemplate("Field/WaterWave", [bubbleSize](GameObject& root) {
    root.addComponent<FieldEffect>();
    auto& wave = picture(root, "water_wave", {bubbleSize * 1.45f, bubbleSize * 1.15f}, 20);
    // Starts transparent, or the fade to 1 would have nothing to show.
    wave.color.a = 0;
    engine::tween::fade(wave, 1.f, 0.12f);
    // Up 0.12 in 0.3 s and down again in the next 0.3 s, for as long as the wave exists.
    engine::tween::moveBy(root.transform(), {0, 0.12f}, 0.3f).setLoops(-1, engine::LoopType::Yoyo);
    GameObject& splash = root.scene().createObject("Splash", &root.transform());
    // Takes the spark burst as a base and overrides the picture, direction and pull: gravity of -7
    // instead of -2 brings the drops down quickly.
    ParticleSettings drops = sparks({Color::rgb8(200, 240, 255), Color::rgb8(90, 190, 255)}, 8, 2.2f);
    drops.sprite = "particle_dot";
    drops.direction = 90;
    drops.spread = 100;
    drops.gravity = {0, -7};
    particles(splash, drops, 13);
  });
  engine.registerTemplate("Particles/Rainbow", [](GameObject& root) {
    ParticleSettings s = ParticleSettings::rainbowTrail();
    s.rate = 8;  // it sparkles while it waits in the launcher too
    particles(root, s, 14, 30);
  });
  engine.registerTemplate("Field/Cub", [bubbleSize](GameObject& root) {
    auto& cub = root.addComponent<Cub>();
    GameObject& shadow = root.scene().createObject("Shadow", &root.transform());
    shadow.transform().setLocalPosition({0, -bubbleSize * 0.42f});
    // While the cub falls, shadow, body and parachute are drawn at 29, 30 and 31. Cub::SetLayer
    // later replaces the first two by rank; the parachute keeps its order, as it is hidden on
    // landing.
    picture(shadow, "cub_shadow", {bubbleSize * 0.9f, bubbleSize * 0.34f}, 29);
    GameObject& chute = root.scene().createObject("Parachute", &root.transform());
    chute.transform().setLocalPosition({0, bubbleSize * 0.78f});
    picture(chute, "cub_parachute", {bubbleSize * 1.3f, bubbleSize * 1.04f}, 31);
    engine::tween::rotate(chute.transform(), 8.f, 0.5f).setLoops(-1, engine::LoopType::Yoyo);
    GameObject& body = root.scene().createObject("Body", &root.transform());
    picture(body, "cub", {bubbleSize * 0.95f, bubbleSize * 0.95f}, 30);
    auto& skeleton = body.addComponent<engine::SkeletonAnimation>();
    engine::AnimationClip sway;
    sway.duration = 1.2f;
    sway.loop = true;
    // The first and last keys are both -4, which lets the loop repeat without a jerk.
    sway.key(engine::AnimationClip::Curve::Rotation, 0, -4).key(engine::AnimationClip::Curve::Rotation, 0.6f, 4)
        .key(engine::AnimationClip::Curve::Rotation, 1.2f, -4);
    skeleton.addAnimation("idle", sway);
    skeleton.setAnimation("idle", true);
    auto& animator = body.addComponent<engine::Animator>();
    engine::AnimationClip rest;
    rest.duration = 1;
    rest.loop = true;
    engine::AnimationClip hop;
    hop.duration = 0.4f;
    hop.key(engine::AnimationClip::Curve::OffsetY, 0, 0).key(engine::AnimationClip::Curve::OffsetY, 0.2f, 0.18f)
        .key(engine::AnimationClip::Curve::OffsetY, 0.4f, 0);
    animator.addState("rest", rest);
    animator.addState("hop", hop);
    animator.setDefaultState("rest");
    // Cub::land sets this trigger, so the cub hops once on touching down: 0.18 up and back within
    // 0.4 s.
    animator.addTransition({"", "hop", {{engine::Animator::Condition::Kind::Trigger, "idle", 0}}, false});
    animator.addTransition({"hop", "rest", {}, true});
    // Cub reaches its parts only through these pointers and skips a null one, so a part left out
    // here would silently stay as it was built.
    cub.shadow = &shadow;
    cub.parachute = &chute;
    cub.body = &skeleton;
    cub.anim = &animator;
  });
}
