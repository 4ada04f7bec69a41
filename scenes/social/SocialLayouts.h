#pragma once

namespace engine {
class Engine;
class GameObject;
class Scene;
}  // namespace engine
class CanvasShareMgr;
class MenuManager;

// The share canvas of the level scene: its icons at the left edge (invite, more games) and
// its four windows above the level. The menu manager (when given) learns of the windows as one
// popup.
void buildSocialCanvas(engine::Scene& scene, MenuManager* menus);
// The guidance mask over everything but the tips, with its targets from "Guidance/targets".
// Built last: its targets are the other canvases' controls.
void buildGuidanceMask(engine::Scene& scene);

// The share windows' layouts, one per file; each builds its window (hidden) and returns it.
engine::GameObject& buildShareMainWindow(engine::GameObject& canvas, CanvasShareMgr& mgr);
engine::GameObject& buildShareListWindow(engine::GameObject& canvas, CanvasShareMgr& mgr);
engine::GameObject& buildShareNewsWindow(engine::GameObject& canvas, CanvasShareMgr& mgr);
engine::GameObject& buildNeiDaoWindow(engine::GameObject& canvas, CanvasShareMgr& mgr);
// The friend row "Share/Item/share_listItem" and the carousel dot "Share/Item/NeiDao_ChooseItem".
void registerShareTemplates(engine::Engine& engine);
