/*
 * Runs the floating tips as plain timing data and reports each change to a view, which may be
 * absent. Showing a tip restarts a hidden slot or adds one, and update advances the visible slots
 * until they hide. Slots are never removed, so an index keeps meaning the same child.
 */
#include "ui/TipsWindow.h"

#include <algorithm>

void TipTiming::showNews(const std::string& text) {
  lbNews = text;
  visible = true;
  localY = 0.f;
  elapsed = 0.0;
}

bool TipTiming::advance(double dt) {
  if (!visible) return false;
  elapsed += dt;
  // Half way through the move, at 0.1 s, y is 150; the cap holds it at 300 afterwards.
  localY = RiseY * static_cast<float>(std::min(elapsed / MoveTime, 1.0));
  // A small tolerance so frame steps that add up to the lifetime end it on that frame.
  if (elapsed >= static_cast<double>(MoveTime) + StayTime - 1e-6) visible = false;
  return visible;
}

void TipsWindow::ShowCommonNews(const std::string& text) {
  if (!visible_) {
    visible_ = true;
    if (view_) view_->containerShown();
  }
  showNews(text);
}

std::size_t TipsWindow::showNews(const std::string& text) {
  auto hidden = std::find_if(tips_.begin(), tips_.end(), [](const TipTiming& t) { return !t.visible; });
  // Taken before emplace_back invalidates the iterator. With no hidden tip it equals the size,
  // which is the new slot's index.
  std::size_t index = static_cast<std::size_t>(hidden - tips_.begin());
  if (hidden == tips_.end()) {
    tips_.emplace_back();
    if (view_) view_->tipCreated(index);
  }
  tips_[index].showNews(text);
  if (view_) {
    view_->tipShown(index, text);
    view_->tipMoved(index, 0.f);
  }
  return index;
}

void TipsWindow::update(double dt) {
  for (std::size_t i = 0; i < tips_.size(); ++i) {
    TipTiming& tip = tips_[i];
    if (!tip.visible) continue;
    bool still = tip.advance(dt);
    if (view_) {
      view_->tipMoved(i, tip.localY);
      if (!still) view_->tipHidden(i);
    }
  }
}
