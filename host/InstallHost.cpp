/*
 * Shares one DesktopHost between the screens layer, on a canvas in the persistent scene, and the
 * bridge, then returns it to the caller.
 */
#include "host/InstallHost.h"

#include "bridge/HostBridge.h"
#include "engine/Engine.h"
#include "engine/ui/UiFactory.h"
#include "host/HostScreensLayer.h"

std::shared_ptr<DesktopHost> installHost(engine::Engine& engine, const HostOptions& options) {
  auto host = std::make_shared<DesktopHost>(engine, options);
  auto& screens = engine::createCanvas(engine.persistentScene(), "HostScreens");
  screens.addComponent<HostScreensLayer>(host);
  HostBridge::create(engine, host);
  return host;
}
