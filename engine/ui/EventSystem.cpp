/*
 * Turns each frame's pointer and key input into calls on UI controls. update() first decides
 * whether the UI holds the pointer, then handles a press or release, then gives the keys to the
 * focused field or, without one, to the topmost popup. Hits come from walking the drawn canvases
 * from last to first, and the control is found by climbing the parents of the graphic hit.
 * Controls, fields and windows are kept as raw pointers beside life tokens, and the token must be
 * read before the pointer is used.
 */
#include "engine/ui/EventSystem.h"

#include "engine/Engine.h"
#include "engine/LifeToken.h"
#include "engine/render/Service.h"
#include "engine/ui/Button.h"
#include "engine/ui/FocusGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/HitTestFilter.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiTree.h"

namespace engine {

EventSystem& EventSystem::of(Engine& engine) { return service<EventSystem>(engine); }

void EventSystem::awake() {
  engine().input().setOverUiQuery([this](Vec2 p) { return pointerOverUi(p); });
}

// The query captures this, so it is replaced by an empty one before the component goes.
void EventSystem::onDestroy() { engine().input().setOverUiQuery({}); }

namespace {

// One refusal by an enabled filter on the object or any ancestor is enough to reject the point.
bool filtersAccept(const GameObject& o, Vec2 screen) {
  for (const Transform* t = &o.transform(); t; t = t->parent())
    for (auto& c : t->gameObject().components())
      if (auto* f = dynamic_cast<const HitTestFilter*>(c.get()); f && f->enabled() && !f->acceptsPoint(screen))
        return false;
  return true;
}

}  // namespace

// The list is reused until the frame, a transform or the hierarchy changes. The returned reference
// holds only until the next rebuild.
const std::vector<CanvasBatch>& EventSystem::batches() const {
  Engine& e = engine();
  if (found_.frame != e.time().frameCount || found_.transforms != e.transformEpoch() ||
      found_.hierarchy != e.hierarchyEpoch()) {
    found_.batches = collectCanvases(e);
    // Placing the canvases may move them: read the epochs after.
    found_ = {std::move(found_.batches), e.time().frameCount, e.transformEpoch(), e.hierarchyEpoch()};
  }
  return found_.batches;
}

Graphic* EventSystem::raycast(Vec2 screen) const {
  const auto& all = batches();
  const Camera& cam = engine().camera();
  for (auto b = all.rbegin(); b != all.rend(); ++b)
    for (auto it = b->items.rbegin(); it != b->items.rend(); ++it) {
      Graphic* g = it->graphic;
      if (!g->raycastTarget || !it->blocksRaycasts) continue;
      if (!g->rectTransform().containsScreenPoint(screen, cam)) continue;
      if (!filtersAccept(g->gameObject(), screen)) continue;
      return g;
    }
  return nullptr;
}

// The nearest enabled Selectable wins, whether or not it is interactable, so a press on a greyed
// control does not fall through to a parent control.
Selectable* EventSystem::handlerFor(Graphic& g) const {
  for (const Transform* t = &g.transform(); t; t = t->parent())
    for (auto& c : t->gameObject().components())
      if (auto* s = dynamic_cast<Selectable*>(c.get()); s && s->enabled()) return s;
  return nullptr;
}

void EventSystem::setFocus(InputField* field) {
  // The same address counts as no change only while its token lives; a new field may have been
  // created where a deleted one stood.
  if (field == focused_ && (!field || (focusedAlive_ && *focusedAlive_))) return;
  InputField* old = (focusedAlive_ && *focusedAlive_) ? focused_ : nullptr;
  focused_ = field;
  focusedAlive_ = field ? LifeToken::of(field->gameObject()) : nullptr;
  if (old && old != field) old->deactivate();
  if (onTextInputWanted) onTextInputWanted(field != nullptr);
}

// Clearing pressed_ makes the later release find no press, so neither a second pointerUp() nor a
// click follows.
void EventSystem::cancelPress() {
  if (pressed_ && pressedAlive_ && *pressedAlive_) pressed_->pointerUp();
  pressed_ = nullptr;
  pressedAlive_.reset();
}

// A dead entry with the same address does not count as listed, so a new window there gets its own
// token.
void EventSystem::windowShown(FocusGroup& window) {
  for (const auto& [w, alive] : windows_)
    if (w == &window && *alive) return;
  windows_.emplace_back(&window, LifeToken::of(window.gameObject()));
}

bool EventSystem::windowOpen() {
  // Asked once a frame; the windows that went are forgotten.
  std::erase_if(windows_, [](const auto& w) { return !*w.second; });
  for (const auto& [w, alive] : windows_)
    if (w->isActiveAndEnabled()) return true;
  return false;
}

void EventSystem::holdPointer() {
  Input& in = engine().input();
  const double now = engine().time().unscaledTime;
  // If a window was last open at 10.0, the hold runs to 10.5; a press on no control at 10.3 moves
  // it to 10.8.
  if (windowOpen()) holdUntil_ = now + kHoldSeconds;
  if (in.pressedThisFrame()) {
    pressHeld_ = now < holdUntil_;
    // A press on a control is the control's; one on nothing of the UI goes on the burst.
    if (pressHeld_ && !raycast(in.position())) holdUntil_ = now + kHoldSeconds;
  }
  const bool pressGoesOn = in.pressed() || in.releasedThisFrame();
  // A held press stays held through its release frame even when holdUntil_ has passed; the flag
  // drops on the first frame after that.
  in.setHeldByUi(now < holdUntil_ || (pressHeld_ && pressGoesOn));
  if (!pressGoesOn) pressHeld_ = false;
}

void EventSystem::update() {
  holdPointer();
  Input& in = engine().input();
  const Vec2 p = in.position();
  bool pressedAlive = pressedAlive_ && *pressedAlive_;
  if (in.pressedThisFrame()) {
    Graphic* g = raycast(p);
    Selectable* s = g ? handlerFor(*g) : nullptr;
    // Pressing anything but the field being edited, including nothing at all, ends the edit.
    if (focused_ && focusedAlive_ && *focusedAlive_ && s != focused_) focused_->deactivate();
    if (s && s->isActiveAndEnabled() && s->isInteractable()) {
      pressed_ = s;
      pressedAlive_ = LifeToken::of(s->gameObject());
      s->pointerDown();
    } else {
      pressed_ = nullptr;
      pressedAlive_.reset();
    }
  } else if (in.releasedThisFrame()) {
    if (pressed_ && pressedAlive) {
      Selectable* s = pressed_;
      // Cleared before pointerUp(), so a handler that calls cancelPress() does not release the
      // control twice.
      pressed_ = nullptr;
      pressedAlive_.reset();
      s->pointerUp();
      // Looked up after pointerUp(), so changes it made count. The control is used again only if
      // it is still the handler under the pointer; released elsewhere, it gets no click.
      Graphic* g = raycast(p);
      if (g && handlerFor(*g) == s && s->isActiveAndEnabled() && s->isInteractable()) s->pointerClick();
    }
    pressed_ = nullptr;
    pressedAlive_.reset();
  }

  // Return that ends an edit does not also press a popup's button, because popupKeys() is skipped
  // in that frame.
  if (focused_ && focusedAlive_ && *focusedAlive_)
    typing(*focused_);
  else
    popupKeys();
}

void EventSystem::typing(InputField& field) {
  Input& in = engine().input();
  for (const auto& t : in.typed()) field.insertText(t);
  if (in.keyPressedThisFrame(Key::Backspace)) field.backspace();
  if (in.keyPressedThisFrame(Key::Return) || in.keyPressedThisFrame(Key::Back)) field.deactivate();
}

void EventSystem::popupKeys() {
  Input& in = engine().input();
  const bool up = in.keyPressedThisFrame(Key::Up), down = in.keyPressedThisFrame(Key::Down);
  const bool left = in.keyPressedThisFrame(Key::Left), right = in.keyPressedThisFrame(Key::Right);
  const bool enter = in.keyPressedThisFrame(Key::Return);
  // Leaves early because finding the topmost popup walks the canvases.
  if (!up && !down && !left && !right && !enter) return;
  FocusGroup* popup = topmostFocusGroup(engine());
  if (!popup) return;
  if (up || down) popup->moveFocus(down ? 1 : -1);
  if (popup->grid && (left || right)) popup->moveFocus(right ? 1 : -1);
  // Runs after the moves, so Return in the same frame presses the newly focused button.
  if (enter)
    if (Button* b = popup->focused()) b->click();
}

}  // namespace engine
