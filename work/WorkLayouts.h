#pragma once

namespace engine {
class Engine;
class GameObject;
}  // namespace engine
class WorkCanvasManager;

// The layouts of the work windows, one per file; each builds its window (hidden) on the work
// canvas, hands its component the parts and returns the window's root.
engine::GameObject& buildWorkMainWindow(engine::GameObject& canvas, WorkCanvasManager& mgr);
engine::GameObject& buildWorkJobsWindow(engine::GameObject& canvas, WorkCanvasManager& mgr);
engine::GameObject& buildWorkTasksWindow(engine::GameObject& canvas, WorkCanvasManager& mgr);
engine::GameObject& buildWorkCollectWindow(engine::GameObject& canvas, WorkCanvasManager& mgr);
engine::GameObject& buildWorkLevelUpAnimation(engine::GameObject& canvas, WorkCanvasManager& mgr);
engine::GameObject& buildWorkLevelUpWindow(engine::GameObject& canvas, WorkCanvasManager& mgr);

// The row templates "WorkSys/Item/WorkItem" and "WorkSys/Item/MissonItem".
void registerWorkRowTemplates(engine::Engine& engine);
