#include "engine/ui/EventSystem.h"

#include "engine/Engine.h"
#include "engine/render/Service.h"
#include "engine/tween/LifeToken.h"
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

void EventSystem::onDestroy() { engine().input().setOverUiQuery({}); }

namespace {

bool filtersAccept(const GameObject& o, Vec2 screen) {
  for (const Transform* t = &o.transform(); t; t = t->parent())
    for (auto& c : t->gameObject().components())
      if (auto* f = dynamic_cast<const HitTestFilter*>(c.get()); f && f->enabled() && !f->acceptsPoint(screen))
        return false;
  return true;
}

}  // namespace

Graphic* EventSystem::raycast(Vec2 screen) const {
  auto batches = collectCanvases(engine());
  const Camera& cam = engine().camera();
  for (auto b = batches.rbegin(); b != batches.rend(); ++b)
    for (auto it = b->items.rbegin(); it != b->items.rend(); ++it) {
      Graphic* g = it->graphic;
      if (!g->raycastTarget || !it->blocksRaycasts) continue;
      if (!g->rectTransform().containsScreenPoint(screen, cam)) continue;
      if (!filtersAccept(g->gameObject(), screen)) continue;
      return g;
    }
  return nullptr;
}

Selectable* EventSystem::handlerFor(Graphic& g) const {
  for (const Transform* t = &g.transform(); t; t = t->parent())
    for (auto& c : t->gameObject().components())
      if (auto* s = dynamic_cast<Selectable*>(c.get()); s && s->enabled()) return s;
  return nullptr;
}

void EventSystem::pushText(std::string utf8) { text_.push_back(std::move(utf8)); }
void EventSystem::pushKey(Key key) { keys_.push_back(key); }

void EventSystem::setFocus(InputField* field) {
  if (field == focused_ && (!field || (focusedAlive_ && *focusedAlive_))) return;
  InputField* old = (focusedAlive_ && *focusedAlive_) ? focused_ : nullptr;
  focused_ = field;
  focusedAlive_ = field ? LifeToken::of(field->gameObject()) : nullptr;
  if (old && old != field) old->deactivate();
  if (onTextInputWanted) onTextInputWanted(field != nullptr);
}

void EventSystem::update() {
  Input& in = engine().input();
  const Vec2 p = in.position();
  bool pressedAlive = pressedAlive_ && *pressedAlive_;
  if (in.pressedThisFrame()) {
    Graphic* g = raycast(p);
    Selectable* s = g ? handlerFor(*g) : nullptr;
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
      pressed_ = nullptr;
      pressedAlive_.reset();
      s->pointerUp();
      Graphic* g = raycast(p);
      if (g && handlerFor(*g) == s && s->isActiveAndEnabled() && s->isInteractable()) s->pointerClick();
    }
    pressed_ = nullptr;
    pressedAlive_.reset();
  }

  auto text = std::move(text_);
  text_.clear();
  auto keys = std::move(keys_);
  keys_.clear();
  if (!focused_ || !focusedAlive_ || !*focusedAlive_) return;
  for (auto& t : text) focused_->insertText(t);
  for (Key k : keys) {
    if (!focused_) break;
    if (k == Key::Backspace)
      focused_->backspace();
    else
      focused_->deactivate();
  }
}

}  // namespace engine
