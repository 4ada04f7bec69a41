/*
 * Shows credited amounts as small texts that grow, rise and vanish over the balance. showItem
 * reuses an inactive item before it instantiates another, so the list grows no longer than the
 * number of rises needed at once; addTick gathers tiny credits in the shared sum and sends them
 * through showItem after a pause.
 */
#include "flow/TopCashRises.h"

#include <cmath>

#include "core/CashText.h"
#include "engine/Engine.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Text.h"

namespace {

constexpr float kGrowSeconds = 0.2f;
constexpr float kRiseSeconds = 0.2f;
constexpr float kHideAfterRise = 0.4f;
constexpr float kRise = 64.f;  // 0.8 world units in canvas pixels

}  // namespace

TopCashRises::Shared& TopCashRises::of(engine::Engine& engine) { return engine.services().get<Shared>(); }

void TopCashItem::ShowAni(float amount) {
  // A tween or Hide call left from an earlier run would move or hide the item in the middle of
  // this one.
  engine::tween::kill(gameObject());
  cancelInvoke();
  gameObject().setActive(true);
  transform().setLocalPosition({0, 0});
  if (lbCash) lbCash->text = signedCashText(engine(), amount);
  transform().setLocalScale({1.5f, 1.5f});
  engine::tween::scale(transform(), 1.2f, kGrowSeconds).setEase(engine::Ease::Linear);
  TopCashRises::of(engine()).addMaxCash = 0;
  engine::tween::localMoveBy(transform(), {0, kRise}, kRiseSeconds).setDelay(kGrowSeconds).setEase(engine::Ease::Linear);
  // Growth ends at 0.2 s and the rise at 0.4 s, so the text stands still for 0.2 s before it goes
  // at 0.6 s.
  invoke("Hide", kGrowSeconds + kHideAfterRise, [this] { gameObject().setActive(false); });
}

void TopCashRises::showItem(float amount) {
  TopCashItem* idle = nullptr;
  for (TopCashItem* item : itemList)
    if (!item->gameObject().activeSelf()) {
      idle = item;
      break;
    }
  if (!idle) {
    engine::GameObject* made = engine().instantiate(ItemTemplate, &transform());
    if (!made) return;
    idle = made->getComponent<TopCashItem>();
    if (!idle) return;
    itemList.push_back(idle);
  }
  idle->ShowAni(amount);
}

void TopCashRises::addTick(float amount) {
  of(engine()).addMaxCash += amount;
  // Restarting the timer joins a run: ticks at 0, 0.1 and 0.25 s give one rise at about 0.45 s.
  cancelInvoke("ShowTicks");
  invoke("ShowTicks", TickQuietSeconds, [this] { showItem(of(engine()).addMaxCash); });
}
