#include "flow/RewardAutoplay.h"

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "flow/PopoRedPack.h"

const engine::GameObject* RewardAutoplay::bubbleIfShown() const {
  const PopoRedPack* popo = PopoRedPack::of(engine_)._ins;
  if (!popo || !popo->isMove || !popo->parts.btnPopo || !popo->parts.btnPopo->activeInHierarchy()) return nullptr;
  return popo->parts.btnPopo;
}
