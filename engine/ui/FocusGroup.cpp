/*
 * Tracks which button of a popup the keyboard is on and shows it with a tint and an optional ring.
 * The pressable buttons are gathered anew for each question, so a button that was disabled,
 * covered or deleted drops out by itself. The chosen button, the highlighted one and the ring each
 * have a life token, since they can be destroyed while the group lives on.
 */
#include "engine/ui/FocusGroup.h"

#include <algorithm>
#include <vector>

#include "engine/Engine.h"
#include "engine/LifeToken.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiFactory.h"
#include "engine/ui/UiReach.h"
#include "engine/ui/UiTree.h"

namespace engine {
namespace {

std::vector<Button*> pressable(FocusGroup& group) {
  std::vector<Button*> all, out;
  group.gameObject().getComponentsInChildren<Button>(all);
  for (Button* b : all)
    if (b->isActiveAndEnabled() && b->isInteractable() && uiReach(group.engine(), b->gameObject()).reached())
      out.push_back(b);
  return out;
}

bool alive(const std::shared_ptr<const bool>& token) { return token && *token; }

}  // namespace

Button* FocusGroup::focused() {
  const auto buttons = pressable(*this);
  // Compares addresses only, so a candidate is not dereferenced here.
  auto has = [&](Button* b) { return b && std::find(buttons.begin(), buttons.end(), b) != buttons.end(); };
  if (alive(chosenAlive_) && has(chosen_)) return chosen_;
  if (has(defaultButton)) return defaultButton;
  return buttons.empty() ? nullptr : buttons.front();
}

void FocusGroup::moveFocus(int step) {
  const auto buttons = pressable(*this);
  if (buttons.empty()) return;
  Button* now = focused();
  auto it = std::find(buttons.begin(), buttons.end(), now);
  const int n = int(buttons.size());
  const int at = it == buttons.end() ? 0 : int(it - buttons.begin());
  // Wraps both ways: with 3 buttons, a step of -1 from index 0 gives 2, and +1 from index 2 gives
  // 0. The second % is needed because C++ keeps the sign of a negative remainder.
  chosen_ = buttons[size_t(((at + step) % n + n) % n)];
  chosenAlive_ = LifeToken::of(chosen_->gameObject());
  show(chosen_);
}

void FocusGroup::show(Button* b) {
  // The old button loses its tint only if it still exists.
  if (alive(shownAlive_) && shown_ != b) shown_->setFocusShown(false);
  shown_ = b;
  shownAlive_ = b ? LifeToken::of(b->gameObject()) : nullptr;
  if (b) b->setFocusShown(true);
  placeRing(b);
}

void FocusGroup::placeRing(Button* b) {
  constexpr float kMargin = 22;  // reference pixels the ring stands out around the button
  // The ring is a child of the button it last marked and may have been destroyed with it; a new
  // one is then made below.
  if (!alive(ringAlive_)) ring_ = nullptr;
  // Hidden first, so the early return leaves no ring showing.
  if (ring_) ring_->setActive(false);
  if (!b || ringPicture.empty()) return;
  const RectTransform* rect = b->gameObject().getComponent<RectTransform>();
  // The margin is added once to each dimension: a 200 x 80 button gets a 222 x 102 ring.
  const Vec2 size = (rect ? rect->size() : Vec2{100, 100}) + Vec2{kMargin, kMargin};
  if (!ring_) {
    Image& image = addImage(b->gameObject(), "FocusRing", ringPicture, {0, 0}, size);
    image.type = Image::Type::Sliced;
    // The ring lies over the button, so raycast() must pass through it.
    image.raycastTarget = false;
    ring_ = &image.gameObject();
    ringAlive_ = LifeToken::of(*ring_);
  }
  ring_->transform().setParent(&b->transform(), false);
  if (auto* ringRect = ring_->getComponent<RectTransform>()) {
    ringRect->setSize(size);
    ringRect->setAnchoredPosition({0, 0});
  }
  ring_->setActive(true);
}

void FocusGroup::onEnable() { EventSystem::of(engine()).windowShown(*this); }

// Forgetting the choice makes a reopened popup start again from its default button.
void FocusGroup::onDisable() {
  show(nullptr);
  chosen_ = nullptr;
  chosenAlive_.reset();
}

// Found through drawn graphics, so a popup with nothing drawn is not seen.
FocusGroup* topmostFocusGroup(Engine& engine) {
  const auto batches = collectCanvases(engine);
  for (auto b = batches.rbegin(); b != batches.rend(); ++b)
    for (auto it = b->items.rbegin(); it != b->items.rend(); ++it)
      if (auto* g = it->graphic->gameObject().getComponentInParent<FocusGroup>(); g && g->isActiveAndEnabled())
        return g;
  return nullptr;
}

}  // namespace engine
