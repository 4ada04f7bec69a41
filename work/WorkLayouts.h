#pragma once

namespace engine {
class Engine;
class GameObject;
}  // namespace engine
class CanvasWorkingMgr;

// The layouts of the work windows, one per file; each builds its window (hidden) on the work
// canvas, hands its component the parts and returns the window's root.
engine::GameObject& buildWorkMainWindow(engine::GameObject& canvas, CanvasWorkingMgr& mgr);
engine::GameObject& buildWorkJobsWindow(engine::GameObject& canvas, CanvasWorkingMgr& mgr);
engine::GameObject& buildWorkTasksWindow(engine::GameObject& canvas, CanvasWorkingMgr& mgr);
engine::GameObject& buildWorkCollectWindow(engine::GameObject& canvas, CanvasWorkingMgr& mgr);
engine::GameObject& buildWorkLevelUpAnimation(engine::GameObject& canvas, CanvasWorkingMgr& mgr);
engine::GameObject& buildWorkLevelUpWindow(engine::GameObject& canvas, CanvasWorkingMgr& mgr);

// The row templates "WorkSys/Item/WorkItem" and "WorkSys/Item/MissonItem".
void registerWorkRowTemplates(engine::Engine& engine);
