#pragma once
#include <memory>

#include "host/DesktopHost.h"
#include "host/HostOptions.h"

namespace engine {
class Engine;
}

// Puts the game inside the desktop host: makes the host, its screens over the game (object
// "HostScreens") and the bridge "AsMgr" on it, all in the engine's persistent scene. Call it
// once, after the engine is made and before the first scene loads. The engine keeps the host
// alive; the returned pointer is for looking at it (its screens, its options).
std::shared_ptr<DesktopHost> installHost(engine::Engine& engine, const HostOptions& options);
