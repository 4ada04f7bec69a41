/*
 * Asks the host bridge to show or hide the banner; without a bridge nothing happens.
 */
#include "bridge/ShowBannerMgr.h"

#include "bridge/AsMgr.h"

void ShowBannerMgr::onEnable() {
  if (AsMgr* bridge = AsMgr::of(engine()).ins) bridge->showBannerAd();
}

void ShowBannerMgr::onDisable() {
  if (AsMgr* bridge = AsMgr::of(engine()).ins) bridge->hideBannerAd();
}
