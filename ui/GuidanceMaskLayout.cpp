// The newcomer guidance mask: the sized hole with its rim and the darkening around it, the two
// shader styles beside it (never shown), and the targets it may point at.
#include "ui/GuidanceMaskLayout.h"

#include <spdlog/spdlog.h>

#include "engine/Engine.h"
#include "engine/Resources.h"
#include "engine/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiFactory.h"
#include "ui/GuidanceHole.h"
#include "ui/GuidanceMasks.h"
#include "ui/GuidanceTouchFilter.h"
#include "ui/ShaderGuidanceControllers.h"

using engine::Vec2;

namespace {

constexpr int kMaskOrder = 250;  // over every popup; under the floating tips
constexpr const char* kTargets = "Guidance/targets";
constexpr float kFar = 4000;  // the darkening reaches past any screen edge
const engine::Color kShade = engine::Color::rgb8(0, 0, 0, 170);

engine::RectTransform* shade(engine::GameObject& hole, const char* name, Vec2 pivot) {
  engine::Image& s = engine::addImage(hole, name, "", {0, 0}, {kFar, kFar}, kShade);
  s.raycastTarget = false;
  auto* rect = s.gameObject().getComponent<engine::RectTransform>();
  rect->pivot = pivot;
  return rect;
}

// The hole: four shades around it (left and right as tall as everything, top and bottom as
// wide as the hole; the controller keeps them at its edges) and its rim; a full-screen catcher
// under it takes the touches.
engine::GameObject& sizedHole(engine::GameObject& canvas, GuidanceMasks& mgr) {
  engine::GameObject& root = engine::createUiObject(canvas, "b_Mask");
  root.getComponent<engine::RectTransform>()->stretchToParent();
  engine::Image& catcher = engine::addImage(root, "Catcher", "", {0, 0}, {720, 1280}, engine::Color::clear());
  catcher.getComponent<engine::RectTransform>()->stretchToParent();
  auto& filter = root.addComponent<GuidanceTouchFilter>();

  engine::GameObject& hole = engine::createUiObject(root, "mask", {0, 0}, {100, 100});
  const std::array<engine::RectTransform*, 4> shades = {shade(hole, "Left", {1, 0.5f}), shade(hole, "Right", {0, 0.5f}),
                                                        shade(hole, "Top", {0.5f, 0}), shade(hole, "Bottom", {0.5f, 1})};
  engine::Image& rim = engine::addImage(hole, "Rim", "guide_hole", {0, 0}, {100, 100});
  rim.type = engine::Image::Type::Sliced;
  rim.raycastTarget = false;

  auto& basic = root.addComponent<GuidanceHole>();
  basic.parts = {hole.getComponent<engine::RectTransform>(), &filter, &canvas.transform(), shades,
                 rim.getComponent<engine::RectTransform>()};
  mgr.basic = &basic;
  return root;
}

template <class Style>
engine::GameObject& shaderStyle(engine::GameObject& canvas, const char* name, Style*& out) {
  engine::GameObject& root = engine::createUiObject(canvas, name);
  root.getComponent<engine::RectTransform>()->stretchToParent();
  engine::addImage(root, "Shade", "", {0, 0}, {720, 1280}, kShade).raycastTarget = false;
  root.addComponent<TakesEveryTouch>();
  out = &root.addComponent<Style>();
  out->canvas = &canvas.transform();
  return root;
}

std::vector<engine::RectTransform*> readTargets(engine::Scene& scene) {
  std::vector<engine::RectTransform*> out;
  auto doc = scene.engine().resources().loadTable(kTargets);
  const nlohmann::json* list = nullptr;
  if (doc && doc->is_object())
    if (auto it = doc->find("targets"); it != doc->end() && it->is_array()) list = &*it;
  if (!list) {
    spdlog::error("{}: expected {{\"targets\": [paths]}}", kTargets);
    return out;
  }
  for (const auto& path : *list) {
    engine::GameObject* o = path.is_string() ? scene.findIncludingInactive(path.get<std::string>()) : nullptr;
    if (!o) spdlog::error("{}: no control at {}", kTargets, path.dump());
    out.push_back(o ? o->getComponent<engine::RectTransform>() : nullptr);
  }
  return out;
}

}  // namespace

void buildGuidanceMask(engine::Scene& scene) {
  engine::GameObject& canvas = engine::createCanvas(scene, "CanvasMask", kMaskOrder);
  auto& mgr = canvas.addComponent<GuidanceMasks>();
  mgr.c_Mask = &shaderStyle(canvas, "c_Mask", mgr.circle);
  mgr.r_Mask = &shaderStyle(canvas, "r_Mask", mgr.rect);
  mgr.b_Mask = &sizedHole(canvas, mgr);
  mgr.targetList = readTargets(scene);
}
