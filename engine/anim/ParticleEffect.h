#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/Math.h"
#include "engine/render/Renderable.h"

namespace engine {

// How a particle effect emits and how its particles move, all in world units and game seconds.
struct ParticleSettings {
  std::string sprite = "particle_dot";
  int burst = 24;             // particles at play()
  float rate = 0;             // more per second while playing
  float perUnit = 0;          // more per world unit the emitter moves (a trail)
  float duration = 0.5f;      // seconds of emission by rate and distance; < 0 until stop()
  float lifetime = 0.6f, lifetimeJitter = 0.25f;
  float speed = 3, speedJitter = 1.5f;
  float direction = 90, spread = 360;  // degrees: the mean direction and the fan around it
  Vec2 gravity{0, -6};
  float startSize = 0.22f, endSize = 0.02f, sizeJitter = 0.3f;
  float spin = 180;                            // degrees per second, random sign
  std::vector<Color> colors{Color::white()};  // particles take them in turn
  bool rainbow = false;                        // colours cycle through the hues over a particle's life
  bool fadeOut = true;
  bool playOnAwake = true;  // plays from the first frame, so a builder can set it up first
  // Emitted particles keep their world positions when the emitter moves.
  bool worldSpace = true;

  // A pop: one burst of dots flying out and falling.
  static ParticleSettings burstOf(Color color, int count = 24);
  // A rainbow of sparkles left behind an object while it moves.
  static ParticleSettings rainbowTrail();
};

// A small particle system: a burst, a steady stream or a trail behind a moving object. Its
// jitter comes from its own seeded sequence, so it never draws from the game's random source.
class ParticleEffect final : public Renderable {
 public:
  ParticleSettings settings;
  uint32_t seed = 1;
  std::function<void()> onStopped;  // once the last particle is gone after play()

  struct Particle {
    Vec2 position, velocity;
    float age = 0, life = 1;
    float rotation = 0, spin = 0;
    float size0 = 0, size1 = 0;
    Color color;
  };

  void play();
  void stop(bool clear = false);
  bool isEmitting() const { return emitting_; }
  bool isAlive() const { return emitting_ || !particles_.empty(); }
  const std::vector<Particle>& particles() const { return particles_; }
  // A particle's colour and size now.
  Color colorOf(const Particle& p) const;
  float sizeOf(const Particle& p) const;
  // Where particles are drawn from: world positions, or local ones mapped through the transform.
  Vec2 worldPosition(const Particle& p) const;

  void start() override;
  void update() override;

 private:
  void emit(int n);
  void reseed();
  float random01();
  std::vector<Particle> particles_;
  bool emitting_ = false;
  bool wasAlive_ = false;
  float emitTime_ = 0, rateDebt_ = 0, distanceDebt_ = 0;
  Vec2 lastPosition_{};
  uint32_t state_ = 0;
  int colorIndex_ = 0;
};

}  // namespace engine
