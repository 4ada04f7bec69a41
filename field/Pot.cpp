/*
 * Pops falling bubbles that touch the trigger, with a sound, and stops their bodies where they
 * are.
 */
#include "field/Pot.h"

#include "engine/Collider2D.h"
#include "engine/Rigidbody2D.h"
#include "field/Ball.h"
#include "field/FieldHooks.h"

void Pot::onTriggerEnter2D(engine::Collider2D& other) {
  engine::GameObject& o = other.gameObject();
  if (o.name().find("ball") == std::string::npos) return;
  Ball* b = o.getComponent<Ball>();
  // destroyStarted keeps a second contact from popping the same bubble again.
  if (!b || !b->falling || b->destroyStarted) return;
  FieldHooks::of(engine()).limitedSound("bubble_cannon");
  b->ClearPowerUp();
  b->destroy(true, {}, {});
  if (engine::Rigidbody2D* rb = b->body()) {
    rb->setVelocity({0, 0});
    rb->setGravityScale(0);
  }
}
