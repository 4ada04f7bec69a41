// The experience animation and the level-up window.
#include "engine/GameObject.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/FocusGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiFactory.h"
#include "ui/WindowKit.h"
#include "work/WorkCanvasManager.h"
#include "work/WorkLayouts.h"
#include "work/WorkLevelUpAnimation.h"
#include "work/WorkLevelUpWindow.h"

using engine::Vec2;

namespace {

// The burst: a spin and a swell of light that fades, played once.
engine::AnimationClip burstClip() {
  using C = engine::AnimationClip::Curve;
  // The last key of each curve sits at 1.6, the clip's duration, so the two have to change
  // together. Scale starts at 0.2, overshoots to 1.15 at 0.35 s and settles at 1, with equal X and
  // Y keys so that the burst keeps its shape.
  engine::AnimationClip clip;
  clip.duration = 1.6f;
  clip.key(C::ScaleX, 0, 0.2f).key(C::ScaleX, 0.35f, 1.15f).key(C::ScaleX, 1.6f, 1.f);
  clip.key(C::ScaleY, 0, 0.2f).key(C::ScaleY, 0.35f, 1.15f).key(C::ScaleY, 1.6f, 1.f);
  clip.key(C::Rotation, 0, 0).key(C::Rotation, 1.6f, 60);
  // Full at 0.2 s, before the swell peaks, and still 0.35 at the last key: the light dims without
  // vanishing.
  clip.key(C::Alpha, 0, 0).key(C::Alpha, 0.2f, 1).key(C::Alpha, 1.2f, 0.9f).key(C::Alpha, 1.6f, 0.35f);
  return clip;
}

}  // namespace

// The root is made inactive first, so the component gets its parts before anything shows it. The
// pointers in parts refer to objects under this root or to mgr, and are not owned.
engine::GameObject& buildWorkLevelUpAnimation(engine::GameObject& canvas, WorkCanvasManager& mgr) {
  engine::GameObject& root = engine::createUiObject(canvas, "levelUPAni");
  root.setActive(false);
  root.getComponent<engine::RectTransform>()->stretchToParent();
  auto& ani = root.addComponent<WorkLevelUpAnimation>();
  WorkLevelUpAnimation::Parts& p = ani.parts;
  p.mgr = &mgr;

  // The burst is a sprite between the work canvas and the panel's own canvas above it.
  const int order = canvas.getComponent<engine::Canvas>()->sortingOrder;
  engine::GameObject& burst = engine::createUiObject(root, "Burst", {0, 150}, {10, 10});
  auto& sprite = burst.addComponent<engine::SpriteRenderer>("wk_levelup_burst", engine::Color::white(), "UI", order + 1);
  sprite.size = {560, 560};
  auto& skeleton = burst.addComponent<engine::SkeletonAnimation>();
  // Registered under the component's own constant, so that builder and player use one name.
  skeleton.addAnimation(WorkLevelUpAnimation::AnimationName, burstClip());
  p.ani = &skeleton;

  engine::GameObject& front = engine::createUiObject(root, "Front");
  front.getComponent<engine::RectTransform>()->stretchToParent();
  // Without overrideSorting the nested canvas would follow its parent and its sortingOrder would
  // not count. With the work canvas at 10, the burst draws at 11 and this one at 12, which keeps
  // the level text above the light.
  auto& frontCanvas = front.addComponent<engine::Canvas>();
  frontCanvas.overrideSorting = true;
  frontCanvas.sortingOrder = order + 2;
  engine::Text& level = windowkit::label(front, "lbLevel", "LV.0", 88, {0, 150}, {400, 120}, engine::Color::white());
  level.bold = true;
  level.outlineWidth = 4;
  level.outlineColor = engine::Color::rgb8(200, 90, 0, 255);
  p.view.lbLevel = &level;

  engine::Image& plate = engine::addImage(front, "Plate", "panel", {0, -80}, {600, 230});
  plate.type = engine::Image::Type::Sliced;
  engine::GameObject& panel = plate.gameObject();
  p.view.lbWallet = &windowkit::label(panel, "lbWallet", "", 32, {0, 56}, {520, 44});
  p.view.expBar = &windowkit::levelBar(panel, {0, 4}, {520, 40});
  // Positions count from the plate's centre, and this row is tight: the caption spans -250 to -50,
  // the next-level number -55 to 35, the second caption 35 to 185 and the needed points 210 to
  // 290, with the plate's edge at 300. A wider label runs into its neighbour.
  windowkit::label(panel, "NextCaption", "Next level at", 24, {-150, -50}, {200, 34}, windowkit::kSoftInk,
                engine::TextAnchor::MiddleLeft);
  p.view.lbLevelExp = &windowkit::label(panel, "lbLevelExp", "", 24, {-10, -50}, {90, 34}, windowkit::kInk,
                                     engine::TextAnchor::MiddleLeft);
  windowkit::label(panel, "NeedCaption", "Still needed", 24, {110, -50}, {150, 34}, windowkit::kSoftInk,
                engine::TextAnchor::MiddleRight);
  p.view.lbNeedExp = &windowkit::label(panel, "lbNeedExp", "", 24, {250, -50}, {80, 34}, windowkit::kInk,
                                    engine::TextAnchor::MiddleLeft);
  return root;
}

engine::GameObject& buildWorkLevelUpWindow(engine::GameObject& canvas, WorkCanvasManager& mgr) {
  windowkit::Window w = windowkit::window(canvas, "levelUPWindow", {580, 620}, {0, 0}, "Level up!");
  engine::GameObject& panel = *w.panel;
  auto& window = w.root->addComponent<WorkLevelUpWindow>();
  WorkLevelUpWindow::Parts& p = window.parts;
  p.mgr = &mgr;

  p.lbOldLevel = &windowkit::label(panel, "lbOldLevel", "LV.0", 48, {-160, 120}, {200, 70}, windowkit::kSoftInk);
  windowkit::picture(panel, "Arrow", "wk_arrow", {0, 120}, {96, 72});
  p.lbNewLevel = &windowkit::label(panel, "lbNewLevel", "LV.1", 60, {160, 120}, {220, 80}, windowkit::kPoints);
  p.lbNewLevel->bold = true;
  p.lbNewLevel->outlineWidth = 2;
  p.lbNewLevel->outlineColor = engine::Color::rgb8(120, 50, 0, 200);

  // nowLevelPanel and nextLevelPanel take the same place and size, so showing both would draw one
  // over the other. Neither is hidden here; parts hands both to the component.
  engine::GameObject& now = engine::createUiObject(panel, "nowLevelPanel", {0, -20}, {500, 180});
  windowkit::picture(now, "Icon", "icon_cashout", {-170, 0}, {110, 110});
  windowkit::label(now, "Caption", "Cash-out unlocked", 30, {50, 30}, {340, 44});
  p.lbNowCash = &windowkit::label(now, "lbNowCash", "", 52, {50, -30}, {340, 70}, windowkit::kPoints);
  p.lbNowCash->bold = true;
  p.nowLevelPanel = &now;

  engine::GameObject& next = engine::createUiObject(panel, "nextLevelPanel", {0, -20}, {500, 180});
  windowkit::picture(next, "Icon", "icon_lock", {-170, 0}, {110, 110});
  windowkit::label(next, "LevelsCaption", "Levels to go", 28, {10, 34}, {260, 44}, windowkit::kInk,
                engine::TextAnchor::MiddleLeft);
  p.lbNextLevelNum = &windowkit::label(next, "lbNextLevelNum", "", 36, {200, 34}, {90, 50}, windowkit::kPoints);
  windowkit::label(next, "CashCaption", "Next cash-out", 28, {10, -30}, {260, 44}, windowkit::kInk,
                engine::TextAnchor::MiddleLeft);
  p.lbNextCash = &windowkit::label(next, "lbNextCash", "", 36, {200, -30}, {120, 50}, windowkit::kPoints);
  p.nextLevelPanel = &next;

  engine::Button& ok = windowkit::button(panel, "btnOk", "button_green", {0, -200}, {260, 90}, "Great!", 34);
  // The listener keeps a reference to the component on the window's root, so the button must not
  // outlive that root.
  ok.onClick.addListener([&window] { window.gotoMainWindow(); });
  w.root->getComponent<engine::FocusGroup>()->defaultButton = &ok;
  return *w.root;
}
