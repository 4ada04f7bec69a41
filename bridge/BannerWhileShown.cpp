/*
 * Asks the current bridge to show or hide the banner, doing nothing without one.
 */
#include "bridge/BannerWhileShown.h"

#include "bridge/HostBridge.h"

void BannerWhileShown::onEnable() {
  if (HostBridge* bridge = HostBridge::of(engine()).current) bridge->showBannerAd();
}

void BannerWhileShown::onDisable() {
  if (HostBridge* bridge = HostBridge::of(engine()).current) bridge->hideBannerAd();
}
