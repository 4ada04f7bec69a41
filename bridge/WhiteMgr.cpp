/*
 * Deactivates its element at start when the isKtgame_WhiteBag flag is set.
 */
#include "bridge/WhiteMgr.h"

#include "core/ktGameCommonData.h"

void WhiteMgr::start() {
  if (ktGameCommonData::of(engine()).isKtgame_WhiteBag) gameObject().setActive(false);
}
