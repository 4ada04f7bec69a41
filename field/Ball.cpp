/*
 * Builds and maintains the visible state of a bubble. setItemKind is the centre: it swaps the
 * picture, attaches the decoration and ends in SetDestroyed(false), which switches the box back on
 * and redraws the colour mark. SetPowerUp goes through it too, by finding the kind that carries
 * the power-up. Drawing order follows from the picture's sorting order, so a change there has to
 * pass through setSortingOrder to reach the decorations and the mark.
 */
#include "field/Ball.h"

#include <spdlog/spdlog.h>

#include "engine/Collider2D.h"
#include "engine/Engine.h"
#include "engine/Rigidbody2D.h"
#include "engine/render/SpriteRenderer.h"
#include "field/ColorMarks.h"
#include "field/FieldSettings.h"
#include "field/LevelController.h"
#include "field/Square.h"

// The parts every bubble is made of: its kind, picture, decorations and colliders.

Ball::Shared& Ball::of(engine::Engine& engine) { return engine.services().get<Shared>(); }

// The borders are copied by value once, so a bubble that wakes with no current level controller
// keeps them at zero. The flight code compares positions against these copies.
void Ball::awake() {
  circle = gameObject().getComponent<engine::CircleCollider2D>();
  box = gameObject().getComponent<engine::BoxCollider2D>();
  picture = gameObject().getComponent<engine::SpriteRenderer>();
  if (const LevelController* main = LevelController::of(engine()).current) {
    bottomBorder = main->bottomBorder;
    topBorder = main->topBorder;
    leftBorder = main->leftBorder;
    rightBorder = main->rightBorder;
    gameOverBorder = main->gameOverBorder;
    gameOver = main->gameOver;
    isPaused = main->isPaused;
  }
  marksSubscription_ = ColorMarks::of(engine()).changed.subscribe([this](bool) { RefreshColorMark(); });
}

// The subscribed lambda holds a bare this, so it must be taken off before the bubble goes. Zero
// stands for no subscription, which makes a second call harmless.
void Ball::onDestroy() {
  if (marksSubscription_) ColorMarks::of(engine()).changed.unsubscribe(marksSubscription_);
  marksSubscription_ = 0;
}

engine::Rigidbody2D* Ball::body() const { return gameObject().getComponent<engine::Rigidbody2D>(); }

void Ball::spawn(const std::string& templatePath, engine::Vec2 at) {
  if (templatePath.empty() || !engine().hasTemplate(templatePath)) return;
  if (engine::GameObject* fx = engine().instantiate(templatePath)) {
    fx->transform().setPosition(at);
    fx->transform().setRotation(transform().rotation());
  }
}

// A null kind is ignored and the bubble keeps what it had.
void Ball::setItemKind(const ItemKind* kind) {
  if (!kind) return;
  if (kind_) spawn(kind_->popEffect, transform().position());  // the old kind's effect shows the change
  if (picture) {
    // A colour ball keeps its rainbow whatever colour it is given.
    picture->sprite = colorBoost && !boosts.empty() ? boosts[0] : kind->sprite;
    if (!picture->enabled() && kind->decoration.empty()) picture->setEnabled(true);
  }
  // Must be set before attachDecoration, because the decoration order is worked out from
  // kind_->decorationMode.
  kind_ = kind;
  attachDecoration(*kind);
  SetDestroyed(false);
}

// The Ball tag is set for every boost type, before the early return. The rainbow is added while
// colorBoost is still false, so a repeated boost does not stack a second one.
void Ball::SetBoost(BoostType boostType) {
  gameObject().setTag("Ball");
  if (boostType != BoostType::ColorBallBoost) return;
  if (engine().hasTemplate("Particles/Rainbow") && !colorBoost) {
    if (engine::GameObject* rainbow = engine().instantiate("Particles/Rainbow", &transform()))
      rainbow->transform().setLocalPosition({0, 0});
  }
  colorBoost = true;
  if (picture && !boosts.empty()) picture->sprite = boosts[0];
  RefreshColorMark();
}

void Ball::RefreshColorMark() {
  const bool plainColour = kind_ && (kind_->itemType == ItemTypes::Simple || kind_->itemType == ItemTypes::Cub);
  const std::string mark = ColorMarks::picture(color(), colorBoost);
  const bool show = !destroyed_ && !mark.empty() && (plainColour || colorBoost) && ColorMarks::enabled(engine());
  if (!show) {
    if (colorMark_) colorMark_->setActive(false);
    return;
  }
  if (!colorMark_) {
    colorMark_ = &scene().createObject("ColorMark", &transform());
    colorMark_->addComponent<engine::SpriteRenderer>();
  }
  // On a cub the symbol sits at the rim, clear of the animal.
  const bool cub = kind_->itemType == ItemTypes::Cub && !colorBoost;
  colorMark_->transform().setLocalPosition(cub ? engine::Vec2{0.2f, -0.2f} : engine::Vec2{0, 0});
  colorMark_->transform().setLocalScale({1, 1});
  colorMark_->transform().setLocalRotation(0);
  auto* r = colorMark_->getComponent<engine::SpriteRenderer>();
  r->sprite = mark;
  r->size = cub ? engine::Vec2{0.3f, 0.3f} : engine::Vec2{0.44f, 0.44f};
  r->sortingLayer = picture ? picture->sortingLayer : "Default";
  // One step above decorations drawn in front, which sit at the picture's order plus 20.
  r->sortingOrder = sortingOrder() + 21;
  colorMark_->setActive(true);
}


void Ball::attachDecoration(const ItemKind& kind) {
  if (kind.decoration.empty()) return;
  // Keeps the part after the last slash: "Deco/Ice" gives "Ice". With no slash, npos + 1 wraps to
  // 0 and the whole string is kept. A decoration already attached under that name is not added
  // twice.
  const std::string name = kind.decoration.substr(kind.decoration.find_last_of('/') + 1);
  for (engine::GameObject* d : decorations)
    if (d->name() == name) return;
  if (!engine().hasTemplate(kind.decoration)) {
    spdlog::warn("bubble decoration template \"{}\" is not registered", kind.decoration);
    return;
  }
  engine::GameObject* d = engine().instantiate(kind.decoration, &transform());
  if (!d) return;
  d->transform().setLocalPosition({0, 0});
  d->transform().setLocalScale({1, 1});
  decorations.push_back(d);
  if (kind.decorationMode == DecorationMode::Replace && picture) picture->setEnabled(false);
  RefreshDecorationOrder();
}

void Ball::removeDecorations() {
  // A decoration may have been destroyed elsewhere while its pointer stayed in the list, so that
  // is checked first.
  for (engine::GameObject* d : decorations)
    if (!d->destroyed()) engine().destroy(*d);
  decorations.clear();
}

int Ball::sortingOrder() const { return picture ? picture->sortingOrder : 0; }

void Ball::setSortingOrder(int order) {
  if (picture) picture->sortingOrder = order;
  RefreshDecorationOrder();
}

void Ball::RefreshDecorationOrder() {
  const int base = sortingOrder();
  const std::string layer = picture ? picture->sortingLayer : "Default";
  const DecorationMode mode = kind_ ? kind_->decorationMode : DecorationMode::Apply;
  // With a picture at order 5, a Behind decoration gets -15, other modes get 25, and the mark gets
  // 26.
  const int order = mode == DecorationMode::Behind ? base - 20 : base + 20;
  for (engine::GameObject* d : decorations) {
    if (d->destroyed()) continue;
    auto set = [&](engine::GameObject& o) {
      if (auto* r = o.getComponent<engine::SpriteRenderer>()) {
        r->sortingOrder = order;
        r->sortingLayer = layer;
      }
    };
    set(*d);
    // Direct children are reordered as well; deeper levels of the decoration are not touched.
    for (engine::Transform* ch : d->transform().children()) set(ch->gameObject());
  }
  if (colorMark_)
    if (auto* r = colorMark_->getComponent<engine::SpriteRenderer>()) {
      r->sortingOrder = base + 21;
      r->sortingLayer = layer;
    }
}

void Ball::SetDestroyed(bool d) {
  destroyed_ = d;
  if (d) {
    if (box) box->setEnabled(false);
    if (picture) picture->setEnabled(false);
    removeDecorations();
  } else {
    if (box) box->setEnabled(true);
    // A Replace decoration stands in for the picture, so the picture stays hidden under it.
    if (picture && !decorations.empty() && kind_ && kind_->decorationMode != DecorationMode::Replace)
      picture->setEnabled(true);
  }
  RefreshColorMark();
}

void Ball::SetPowerUp(Powerups p) {
  powerUp_ = p;
  const FieldSettings* editor = FieldSettings::of(engine()).current;
  if (!editor) return;
  // The power-up is already stored, even if no matching kind is found. The first match wins, and
  // comparing addresses avoids replaying the pop effect when the kind is unchanged.
  for (const ItemKind& k : editor->items)
    if (k.index > 0 && k.itemType == ItemTypes::Extra && k.powerUp == p) {
      if (&k != kind_) setItemKind(&k);
      return;
    }
}

// Widens the 0.6 box of a landed bubble towards the nearer wall. In column 10 without offset it
// spans -0.3 to 0.7, in column 0 with an offset -0.7 to 0.3, so the inner edge stays where it was.
void Ball::SetupCollider() {
  if (!box) return;
  Square* s = square.get();
  if (!s) return;
  const engine::Vec2 size = box->size();
  if (s->col == 10 && s->offset == 0) {
    box->setOffset({0.2f, 0});
    box->setSize({1.f, size.y});
  } else if (s->col == 0 && s->offset != 0) {
    box->setOffset({-0.2f, 0});
    box->setSize({1.f, size.y});
  }
}
