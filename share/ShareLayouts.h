#pragma once

namespace engine {
class Engine;
class GameObject;
class Scene;
}  // namespace engine
class ShareCanvasManager;

// The share canvas of the level scene: its icons at the left edge (invite, more games) and
// its four windows above the level. Returns the windows' object, which the level's popups
// treat as one popup.
engine::GameObject& buildShareCanvas(engine::Scene& scene);

// The share windows' layouts, one per file; each builds its window (hidden) and returns it.
engine::GameObject& buildShareMainWindow(engine::GameObject& canvas, ShareCanvasManager& mgr);
engine::GameObject& buildShareListWindow(engine::GameObject& canvas, ShareCanvasManager& mgr);
engine::GameObject& buildShareNewsWindow(engine::GameObject& canvas, ShareCanvasManager& mgr);
engine::GameObject& buildCrossPromotionWindow(engine::GameObject& canvas, ShareCanvasManager& mgr);
// The friend row "Share/Item/share_listItem" and the carousel dot "Share/Item/NeiDao_ChooseItem".
void registerShareTemplates(engine::Engine& engine);
