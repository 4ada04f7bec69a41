#pragma once
#include "engine/Math.h"
#include "engine/ui/HitTestFilter.h"

namespace engine {
class RectTransform;
}

// The guidance mask's touch filter: the mask takes every touch except those over its target,
// which go through the hole to the control underneath. Without a target it takes them all.
class GuidanceTouchFilter : public engine::HitTestFilter {
 public:
  engine::RectTransform* mTagrget = nullptr;

  void SetTarget(engine::RectTransform* target) { mTagrget = target; }
  bool acceptsPoint(engine::Vec2 screen) const override;
};

// A filter that takes every point: its element always receives touches.
class TakesEveryTouch : public engine::HitTestFilter {
 public:
  bool acceptsPoint(engine::Vec2) const override { return true; }
};
