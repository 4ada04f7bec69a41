#include "flow/RewardAutoplay.h"

#include "bridge/HostBridge.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "flow/FloatingRedPack.h"

const engine::GameObject* RewardAutoplay::bubbleIfShown() const {
  const FloatingRedPack* popo = FloatingRedPack::of(engine_).current;
  if (!popo || !popo->isMove || !popo->parts.btnPopo || !popo->parts.btnPopo->activeInHierarchy()) return nullptr;
  // Its packet is paid by video: not while videos do not pay.
  if (HostBridge::videoFailedLately(engine_)) return nullptr;
  return popo->parts.btnPopo;
}
