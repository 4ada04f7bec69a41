#pragma once

namespace engine {
class GameObject;
}
class GameStateMachine;

// The popup layer of the level scene on its "Canvas": the menu manager (on the canvas, the
// parent of its popups), every popup, the tip banners the state machine shows, the floating
// tips and the loading overlay.
void buildPopups(engine::GameObject& canvas, GameStateMachine& events);
