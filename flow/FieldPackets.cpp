/*
 * Connects the field's hooks to the red-packet effects. While enabled it marks bubbles with a
 * badge, turns a bubble into a flying packet when the field asks for it, and shows praise. Each
 * landing goes through arrived, which counts the packet and credits a small amount of cash as far
 * as the balance allows.
 */
#include "flow/FieldPackets.h"

#include "core/GameSettings.h"
#include "economy/CashCredit.h"
#include "economy/Player.h"
#include "engine/Collider2D.h"
#include "engine/Engine.h"
#include "engine/render/SpriteRenderer.h"
#include "field/Ball.h"
#include "field/FieldHooks.h"
#include "flow/PacketCounter.h"
#include "flow/Praise.h"
#include "flow/RedPackFlight.h"
#include "flow/TopCashLabel.h"

namespace {
constexpr float kDecorationSize = 0.42f;
constexpr int kDecorationOrder = 2;  // over the bubble
}  // namespace

void FieldPackets::onEnable() {
  FieldHooks& hooks = FieldHooks::of(engine());
  hooks.addRedDecoration = [this](Ball& ball) { addRedDecoration(ball); };
  hooks.flyRedPackToTarget = [this](Ball& ball) { flyRedPackToTarget(ball); };
  hooks.showPraise = [this](bool great) {
    if (praise) praise->ShowPerfectTips(great ? 13 : 10);
  };
}

// The hooks capture this object, so they are emptied here; otherwise the field could call into a
// component that is disabled or gone.
void FieldPackets::onDisable() {
  FieldHooks& hooks = FieldHooks::of(engine());
  hooks.addRedDecoration = nullptr;
  hooks.flyRedPackToTarget = nullptr;
  hooks.showPraise = nullptr;
}

// The badge is a child of the bubble and so moves with it. It is also listed in ball.decorations,
// where flyRedPackToTarget finds it to remove it.
void FieldPackets::addRedDecoration(Ball& ball) {
  engine::GameObject& deco = ball.scene().createObject("RedPackDecoration", &ball.transform());
  deco.transform().setPosition(ball.transform().position());
  deco.addComponent<engine::SpriteRenderer>("redpack_badge", engine::Color::white(), "Default", kDecorationOrder).size = {
      kDecorationSize, kDecorationSize};
  ball.decorations.push_back(&deco);
}

void FieldPackets::flyRedPackToTarget(Ball& ball) {
  // Out of every query on the way: it is no longer part of the field.
  if (ball.circle) ball.circle->setEnabled(false);
  if (ball.box) ball.box->setEnabled(false);
  for (engine::GameObject* d : ball.decorations)
    if (d) engine().destroy(*d);
  // The list holds plain pointers to the objects just destroyed, so it must not keep them.
  ball.decorations.clear();
  if (ball.picture) {
    ball.picture->sprite = ball.redPackGui;
    ball.picture->setEnabled(true);
  }
  auto& flight = ball.gameObject().addComponent<RedPackFlight>();
  flight.from = ball.transform().position();
  // With no target set the flight ends where it began, and its arrival still has a callback to
  // run.
  flight.to = target ? target->position() : ball.transform().position();
  flight.arrived = [this] { arrived(); };
}

// The packet is counted before the cash is worked out, so it counts even when the balance has no
// room left.
void FieldPackets::arrived() {
  engine::Engine& e = engine();
  Player::of(e).addFloatingRedPacks(1);
  if (counter) counter->AddAni();
  // A tick is no window's payment: the cash window keeps announcing the last one.
  GameSettings& common = GameSettings::of(e);
  // Kept by value and put back after the credit, since crediting may replace the announced
  // payment.
  const WalletEntry announced = common.interactiveWalletData;
  // A capped amount of zero or less credits nothing and shows no tick on the label.
  const float amount = Player::of(e).capBalance(kBubbleTick);
  if (amount > 0) {
    CashCredit::credit(e, amount, kTickLabel);
    common.interactiveWalletData = announced;
    if (const TopCashLabel& label = TopCashLabel::of(e); label.tick) label.tick(amount);
  }
}
