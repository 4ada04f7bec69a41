#include "flow/PacketAutoplay.h"

#include "economy/ktGameData.h"
#include "engine/Engine.h"
#include "flow/UIUserInfo.h"

const engine::GameObject* PacketAutoplay::counterIfDue() {
  if (!UIUserInfo::of(engine_)._ins) return nullptr;
  const double now = engine_.time().time;
  if (now - lastTap_ < kRetapSeconds || ktGameData::of(engine_).GetPopoRedPack() < 1) return nullptr;
  lastTap_ = now;
  return engine_.find("UIUserInfo/BottomPanel/btnPopoReward");
}
