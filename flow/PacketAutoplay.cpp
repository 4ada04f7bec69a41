#include "flow/PacketAutoplay.h"

#include "economy/Player.h"
#include "engine/Engine.h"
#include "flow/TopBar.h"

const engine::GameObject* PacketAutoplay::counterIfDue() {
  if (!TopBar::of(engine_).current) return nullptr;
  const double now = engine_.time().time;
  if (now - lastTap_ < kRetapSeconds || Player::of(engine_).floatingRedPacks() < 1) return nullptr;
  lastTap_ = now;
  return engine_.find("UIUserInfo/BottomPanel/btnPopoReward");
}
