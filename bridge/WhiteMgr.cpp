#include "bridge/WhiteMgr.h"

#include "core/ktGameCommonData.h"

void WhiteMgr::start() {
  if (ktGameCommonData::isKtgame_WhiteBag) gameObject().setActive(false);
}
