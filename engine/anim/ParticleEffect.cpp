/*
 * Simulates particles on the CPU: emit() creates them with random variation, update() ages and
 * moves them, and colorOf(), sizeOf() and worldPosition() work out how each one looks and where it
 * is. Emission comes from the burst in play(), then from elapsed time and distance travelled while
 * emitting. Random numbers come from a private sequence, so the same seed and the same run of
 * calls give the same values.
 */
#include "engine/anim/ParticleEffect.h"

#include <algorithm>
#include <cmath>

#include "engine/Engine.h"

namespace engine {
namespace {

// Maps a position on the colour wheel to a full-strength colour; whole turns drop out. 0 is red,
// 1/3 green and 2/3 blue, and 1.25 gives the same as 0.25.
Color hue(float h) {
  h = h - std::floor(h);
  float r = std::clamp(std::fabs(h * 6 - 3) - 1, 0.f, 1.f);
  float g = std::clamp(2 - std::fabs(h * 6 - 2), 0.f, 1.f);
  float b = std::clamp(2 - std::fabs(h * 6 - 4), 0.f, 1.f);
  return {r, g, b, 1};
}

}  // namespace

ParticleSettings ParticleSettings::burstOf(Color color, int count) {
  ParticleSettings s;
  s.burst = count;
  s.colors = {color, Color{std::min(1.f, color.r + 0.35f), std::min(1.f, color.g + 0.35f),
                           std::min(1.f, color.b + 0.35f), 1}};
  return s;
}

ParticleSettings ParticleSettings::rainbowTrail() {
  ParticleSettings s;
  s.sprite = "particle_star";
  s.burst = 0;
  s.perUnit = 14;
  // Negative means no time limit, so the trail runs until stop().
  s.duration = -1;
  s.lifetime = 0.45f;
  s.lifetimeJitter = 0.15f;
  s.speed = 0.4f;
  s.speedJitter = 0.3f;
  s.gravity = {0, -0.5f};
  s.startSize = 0.26f;
  s.endSize = 0.04f;
  s.rainbow = true;
  return s;
}

void ParticleEffect::start() {
  if (state_ == 0) reseed();
  lastPosition_ = transform().position();
  if (settings.playOnAwake) play();
}

void ParticleEffect::reseed() {
  state_ = seed * 2654435761u + 12345u;
  // Zero marks an unseeded generator, and xorshift could never leave it.
  if (state_ == 0) state_ = 1;
}

float ParticleEffect::random01() {
  // xorshift32: cheap, and the same every run for the same seed.
  state_ ^= state_ << 13;
  state_ ^= state_ >> 17;
  state_ ^= state_ << 5;
  // The upper 24 bits fit a float exactly, so the result is at least 0 and always below 1.
  return float(state_ >> 8) / float(1u << 24);
}

void ParticleEffect::play() {
  // play() may be called before start(), so it seeds the sequence itself if needed.
  if (state_ == 0) reseed();
  emitting_ = true;
  // Set even when the burst is empty, so onStopped still runs when an effect that emitted nothing
  // ends.
  wasAlive_ = true;
  emitTime_ = 0;
  rateDebt_ = distanceDebt_ = 0;
  lastPosition_ = transform().position();
  emit(settings.burst);
}

void ParticleEffect::stop(bool clear) {
  emitting_ = false;
  if (clear) particles_.clear();
}

void ParticleEffect::emit(int n) {
  const auto& s = settings;
  // Particles in local space start at the emitter's own origin and are mapped through its
  // transform when read.
  Vec2 origin = s.worldSpace ? transform().position() : Vec2{};
  for (int i = 0; i < n; ++i) {
    Particle p;
    float dir = s.direction + (random01() - 0.5f) * s.spread;
    // The jitter reaches equally far both ways: speed 3 with jitter 1.5 gives 1.5 to 4.5. Negative
    // results are cut to 0, so a particle does not fly backwards.
    float speed = std::max(0.f, s.speed + (random01() - 0.5f) * 2 * s.speedJitter);
    p.velocity = rotate({speed, 0}, dir);
    p.position = origin;
    // The floor keeps life above zero, which colorOf() and sizeOf() divide by.
    p.life = std::max(0.05f, s.lifetime + (random01() - 0.5f) * 2 * s.lifetimeJitter);
    p.rotation = random01() * 360;
    // Either direction at 0.5 to 1.5 times the set spin, so 180 gives 90 to 270 degrees per
    // second.
    p.spin = s.spin * (random01() < 0.5f ? -1.f : 1.f) * (0.5f + random01());
    // One factor scales both sizes, so a particle keeps its proportion of shrinkage.
    float k = 1 + (random01() - 0.5f) * 2 * s.sizeJitter;
    p.size0 = s.startSize * k;
    p.size1 = s.endSize * k;
    p.color = s.colors.empty() ? Color::white() : s.colors[size_t(colorIndex_++) % s.colors.size()];
    if (s.rainbow) p.color = hue(random01());
    particles_.push_back(p);
  }
}

Color ParticleEffect::colorOf(const Particle& p) const {
  float t = std::clamp(p.age / p.life, 0.f, 1.f);
  Color c = p.color;
  if (settings.rainbow) {
    Color h = hue(t * 0.8f + p.rotation / 360.f);
    c = {h.r, h.g, h.b, c.a};
  }
  if (settings.fadeOut) c.a *= 1 - t * t;
  // Fades slowly at first: halfway through its life a particle still has 75% of its alpha.
  return c;
}

float ParticleEffect::sizeOf(const Particle& p) const {
  float t = std::clamp(p.age / p.life, 0.f, 1.f);
  return p.size0 + (p.size1 - p.size0) * t;
}

Vec2 ParticleEffect::worldPosition(const Particle& p) const {
  return settings.worldSpace ? p.position : transform().transformPoint(p.position);
}

void ParticleEffect::update() {
  const float dt = engine().time().deltaTime;
  if (emitting_) {
    emitTime_ += dt;
    if (settings.rate > 0) {
      // Fractions of a particle carry over between frames. At rate 10 and a 0.16 s step the debt
      // is 1.6: one is emitted and 0.6 stays.
      rateDebt_ += settings.rate * dt;
      int n = int(rateDebt_);
      rateDebt_ -= float(n);
      emit(n);
    }
    if (settings.perUnit > 0) {
      Vec2 now = transform().position();
      // The same carrying by distance: at 14 per unit, a move of 0.1 emits one and keeps 0.4.
      distanceDebt_ += Vec2::distance(now, lastPosition_) * settings.perUnit;
      int n = int(distanceDebt_);
      distanceDebt_ -= float(n);
      emit(n);
    }
    if (settings.duration >= 0 && emitTime_ >= settings.duration) emitting_ = false;
  }
  lastPosition_ = transform().position();
  for (auto& p : particles_) {
    p.age += dt;
    p.velocity += settings.gravity * dt;
    p.position += p.velocity * dt;
    p.rotation += p.spin * dt;
  }
  std::erase_if(particles_, [](const Particle& p) { return p.age >= p.life; });
  if (wasAlive_ && !isAlive()) {
    // Cleared before the callback, so a callback that calls play() sets it again and gets its own
    // later notice.
    wasAlive_ = false;
    if (onStopped) onStopped();
  }
}

}  // namespace engine
