#include "bridge/ShowBannerMgr.h"

#include "bridge/AsMgr.h"

void ShowBannerMgr::onEnable() {
  if (AsMgr::ins) AsMgr::ins->showBannerAd();
}

void ShowBannerMgr::onDisable() {
  if (AsMgr::ins) AsMgr::ins->hideBannerAd();
}
