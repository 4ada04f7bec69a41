/*
 * Places a template copy on the field, sets its drawing order and removes it again, making sure it
 * carries a FieldEffect that callers can refer to weakly.
 */
#include "field/FieldEffect.h"

#include "engine/Engine.h"
#include "engine/anim/ParticleEffect.h"
#include "engine/render/SpriteRenderer.h"

FieldEffect* FieldEffect::spawn(engine::Engine& engine, const std::string& path, engine::Vec2 at,
                                engine::Transform* parent) {
  if (path.empty() || !engine.hasTemplate(path)) return nullptr;
  engine::GameObject* o = engine.instantiate(path, parent);
  if (!o) return nullptr;
  o->transform().setPosition(at);
  // Effects are drawn at their own size, whatever the scale of the cell they are put in.
  if (parent) {
    // The inverse of the parent's world scale cancels it: under a parent at 0.5 the local scale
    // becomes 2. A zero scale is left alone to avoid dividing by it.
    const engine::Vec2 k = parent->lossyScale();
    if (k.x != 0 && k.y != 0) o->transform().setLocalScale({1 / k.x, 1 / k.y});
  }
  FieldEffect* fx = o->getComponent<FieldEffect>();
  return fx ? fx : &o->addComponent<FieldEffect>();
}

void FieldEffect::drawAt(int order) {
  auto raise = [order](engine::GameObject& o) {
    if (auto* r = o.getComponent<engine::SpriteRenderer>()) r->sortingOrder = order;
    if (auto* p = o.getComponent<engine::ParticleEffect>()) p->sortingOrder = order;
  };
  raise(gameObject());
  // Direct children only; anything nested deeper keeps its order.
  for (engine::Transform* c : transform().children()) raise(c->gameObject());
}

void FieldEffect::remove() {
  if (!gameObject().destroyed()) engine().destroy(gameObject());
}
