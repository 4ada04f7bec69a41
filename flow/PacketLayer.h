#pragma once

namespace engine {
class Engine;
class Scene;
class GameObject;
}  // namespace engine

// Whether the packets and praise plug into the field. A simulation of the field alone (level
// tuning, the field's own tests) switches them off, so its plays stay those of the field.
struct PacketLayerOptions {
  bool onField = true;
  static PacketLayerOptions& of(engine::Engine& engine);
};

// The level scene's red packets and praise over the field: the top user bar with its buttons
// and the packet counter, the praise banner, and the field's packet hooks. The red-packet
// bubbles fly to `popoTarget`, which is moved onto the counter.
void buildPacketLayer(engine::Scene& scene, engine::GameObject& popoTarget);
