#include "flow/RewardAutoplay.h"

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "flow/FloatingRedPack.h"

const engine::GameObject* RewardAutoplay::bubbleIfShown() const {
  const FloatingRedPack* popo = FloatingRedPack::of(engine_).current;
  if (!popo || !popo->isMove || !popo->parts.btnPopo || !popo->parts.btnPopo->activeInHierarchy()) return nullptr;
  return popo->parts.btnPopo;
}
