/*
 * Builds one still-life scene that shows the engine's sprites, animation, particles, controls and
 * text side by side. runGallery hands runPresentation a setup function that registers the scene
 * under a name and returns that name. When the scene is built, buildWorld places objects in world
 * units, then three builders fill one shared canvas from top to bottom: pictures, controls, texts.
 * All positions and values are fixed by hand, so moving one block means checking its neighbours.
 */
#include <string>
#include <vector>

#include "app/pellaro/Options.h"
#include "art/Pictures.h"
#include "engine/Engine.h"
#include "engine/Scene.h"
#include "engine/anim/ParticleEffect.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/FocusGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UiFactory.h"

namespace {

using engine::Color;
using engine::GameObject;
using engine::Vec2;

// Sprites in the world: a background, two rows of bubbles, a cub that sways and sparkles.
void buildWorld(engine::Scene& scene) {
  engine::Engine& eng = scene.engine();
  const engine::Camera& cam = eng.camera();
  auto& bg = scene.createObject("Background").addComponent<engine::SpriteRenderer>("background");
  bg.sortingLayer = "Background";
  // halfWidth() is half the view, so it is doubled to span the whole width, and size is doubled
  // likewise for the height.
  bg.size = {2 * cam.halfWidth(), 2 * cam.size};

  const float ppu = cam.pixelsPerUnit();
  // 40 is in pixels and is divided into world units; the bubbles, the cub and the sparkle all take
  // their height from this origin.
  const Vec2 origin{-2.55f, 40 / ppu};
  const std::vector<std::string> row0{"ball_BLUE",   "ball_GREEN", "ball_RED",      "ball_VIOLET",
                                      "ball_YELLOW", "ball_ORANGE", "ball_rainbow"};
  const std::vector<std::string> row1{"ball_cub",   "ball_breakable", "ball_unbreakable", "power_FIRE",
                                      "power_GROW", "power_WATER",    "power_TRIPLE"};
  // Both name lists must hold at least seven entries, since i indexes them without a check.
  for (int r = 0; r < 2; ++r)
    for (int i = 0; i < 7; ++i) {
      GameObject& o = scene.createObject("Bubble");
      // The second row is shifted by half a step, and 0.58 is about 0.67 times the sine of 60
      // degrees, so touching bubbles are equally far apart in all directions. The first bubble of
      // row two lands at x -2.215, 0.58 below the origin.
      o.transform().setPosition(origin + Vec2{0.67f * i + (r % 2) * 0.335f, -0.58f * r});
      o.addComponent<engine::SpriteRenderer>(r == 0 ? row0[size_t(i)] : row1[size_t(i)]);
    }
  GameObject& deco = scene.createObject("RedPackDecoration");
  // Two steps from the origin is the place of the third bubble, ball_RED, at x -1.21; the
  // decoration has to follow if the spacing changes.
  deco.transform().setPosition(origin + Vec2{0.67f * 2, 0});
  deco.addComponent<engine::SpriteRenderer>("ball_redpack", Color::white(), "Default", 20);

  GameObject& cub = scene.createObject("Cub");
  cub.transform().setPosition({2.35f, origin.y - 0.2f});
  cub.addComponent<engine::SpriteRenderer>("cub", Color::white(), "Default", 5);
  auto& skeleton = cub.addComponent<engine::SkeletonAnimation>();
  engine::AnimationClip idle;
  idle.duration = 1.2f;
  using C = engine::AnimationClip::Curve;
  // The last key of each curve repeats the first, so the looped clip starts over without a jump;
  // the top of the bob, at 0.6 s, falls on the end of the swing.
  idle.key(C::OffsetY, 0, 0).key(C::OffsetY, 0.6f, 0.08f).key(C::OffsetY, 1.2f, 0);
  idle.key(C::Rotation, 0, -6).key(C::Rotation, 0.6f, 6).key(C::Rotation, 1.2f, -6);
  skeleton.addAnimation("idle", idle);
  skeleton.setAnimation("idle", true);

  GameObject& sparkle = scene.createObject("Sparkle");
  sparkle.transform().setPosition({2.35f, origin.y + 0.3f});
  auto& fx = sparkle.addComponent<engine::ParticleEffect>();
  fx.settings.sprite = "particle_star";
  fx.settings.burst = 12;
  fx.settings.rate = 30;
  fx.settings.duration = -1;
  fx.settings.rainbow = true;
  fx.settings.speed = 1.6f;
  fx.settings.gravity = {0, -1.5f};
  fx.sortingOrder = 30;
  fx.seed = 7;
}

void buildPictureGrid(GameObject& canvas) {
  engine::addText(canvas, "Title", "Pellaro — generated pictures", 30, {0, 608}, {700, 44}, Color::white())
      .outlineWidth = 2;
  const auto names = art::pictureNames();
  for (size_t i = 0; i < names.size(); ++i) {
    // Twelve to a row, filled from the left: picture 13 gets column 1, row 1, and so x -261, y
    // 502. The columns run from -319 to 319, even about the middle, and a step of 58 leaves 6
    // between boxes of 52. Eleven rows, 132 pictures, end above the buttons; a twelfth would run
    // into them.
    int col = int(i % 12), row = int(i / 12);
    auto& img = engine::addImage(canvas, names[i], names[i], {-319.f + col * 58.f, 560.f - row * 58.f}, {52, 52});
    // The pictures have different shapes, so each is fitted into its square instead of stretched.
    img.preserveAspect = true;
    img.raycastTarget = false;
  }
}

void buildControls(GameObject& canvas) {
  engine::addButton(canvas, "PlayButton", "button_green", {-220, -115}, {200, 84}, "Play", 34);
  auto& video = engine::addButton(canvas, "VideoButton", "button_orange", {10, -115}, {230, 84}, "", 30);
  // The icon lies on top of the button and must not catch the touches meant for it. The button's
  // own label is empty because the text is added separately, moved right to make room for the
  // icon.
  engine::addImage(video.gameObject(), "Icon", "icon_video", {-78, 2}, {56, 56}).raycastTarget = false;
  engine::addText(video.gameObject(), "Text", "Watch", 30, {26, 4}, {140, 60}).outlineWidth = 2;
  auto& off = engine::addButton(canvas, "DisabledButton", "button_blue", {240, -115}, {190, 84}, "Disabled", 30);
  off.setInteractable(false);

  engine::addToggle(canvas, "ToggleOn", "toggle_box", "checkmark", {-310, -212}, {56, 56}, true);
  engine::addToggle(canvas, "ToggleOff", "toggle_box", "checkmark", {-240, -212}, {56, 56}, false);
  auto& field = engine::addInputField(canvas, "EmailInput", "input_field", {15, -212}, {330, 64}, "E-mail address");
  field.contentType = engine::InputField::ContentType::EmailAddress;
  field.setText("player@example.com");

  auto& dial = engine::addImage(canvas, "RadialFill", "circle", {270, -212}, {92, 92}, engine::Color::rgb8(90, 220, 120));
  // The fill amount works on an image of type Filled, so the type is set along with the method and
  // the origin. The label below is plain text: 0.65 and "65%" have to be changed together.
  dial.type = engine::Image::Type::Filled;
  dial.fillMethod = engine::Image::FillMethod::Radial360;
  dial.fillOrigin = engine::Image::RadialTop;
  dial.setFillAmount(0.65f);
  engine::addImage(canvas, "RadialRing", "ring", {270, -212}, {100, 100}, engine::Color::rgb8(255, 255, 255, 200));
  engine::addText(canvas, "RadialText", "65%", 26, {270, -212}, {90, 40}).outlineWidth = 2;

  auto& barBg = engine::addImage(canvas, "BarBg", "bar_bg", {-100, -292}, {440, 44});
  barBg.type = engine::Image::Type::Sliced;
  // The fill is 8 smaller than its background each way, which leaves a rim of 4 all round. Its 0.6
  // is repeated by hand in the text.
  auto& bar = engine::addImage(canvas, "BarFill", "bar_fill", {-100, -292}, {432, 36});
  bar.type = engine::Image::Type::Filled;
  bar.setFillAmount(0.6f);
  engine::addText(canvas, "BarText", "Level 12 · 60%", 24, {-100, -290}, {420, 40}).outlineWidth = 2;
  for (int i = 0; i < 3; ++i) {
    auto& star = engine::addImage(canvas, "Star", i < 2 ? "star" : "star_empty", {200.f + i * 62.f, -288}, {58, 58});
    // Only the middle star, at x 262, moves: it grows to 1.25 in 0.4 s and Yoyo takes it back the
    // same way.
    if (i == 1) engine::tween::scale(star.transform(), 1.25f, 0.4f).setEase(engine::Ease::InOutBack).setLoops(-1, engine::LoopType::Yoyo);
  }
}

void buildTexts(GameObject& canvas) {
  const Color white = Color::white();
  // Each line is 44 high and the calls step down by 48, which leaves a gap of 4. The samples put
  // plain Latin, accented letters, Chinese and colour tags through the same text path, so a
  // missing glyph or an unread tag shows at once.
  auto line = [&](const char* name, std::string text, float y) {
    auto& t = engine::addText(canvas, name, std::move(text), 30, {0, y}, {680, 44}, white);
    t.outlineWidth = 2;
    return &t;
  };
  line("English", "Level cleared! Tap to continue.", -360);
  line("Portuguese", "Parabéns! Você ganhou R$ 5,00 — ação e coração", -408);
  line("Chinese", "恭喜获得现金红包，立即提现到微信", -456);
  line("RichText", "<color=#FFD84A>$1.25</color> added to your <color=#7CFC6A>wallet</color> · 已签到<color=#FF6A5A>(3/7)</color>", -504);
  auto& panel = engine::addImage(canvas, "Panel", "panel", {0, -584}, {680, 112});
  panel.type = engine::Image::Type::Sliced;
  // A child of the panel, so {0, 0} is the panel's middle, and its box keeps 30 free at the sides
  // and 10 above and below. Mixing scripts in one long paragraph shows how lines wrap both with
  // and without spaces.
  auto& para = engine::addText(panel.gameObject(), "Paragraph",
                               "Invite friends and cash out together: 邀请好友一起提现，每邀请一位好友即可获得奖励。 "
                               "Convide amigos e ganhe prêmios!",
                               22, {0, 0}, {620, 92}, Color::rgb8(110, 60, 30));
  para.alignment = engine::TextAnchor::MiddleLeft;
}

void buildGallery(engine::Scene& scene) {
  buildWorld(scene);
  GameObject& canvas = engine::createCanvas(scene, "Canvas");
  // The keys move the focus over the controls, as over a popup's buttons.
  canvas.addComponent<engine::FocusGroup>();
  buildPictureGrid(canvas);
  buildControls(canvas);
  buildTexts(canvas);
}

}  // namespace

int runGallery(const CommonOptions& common, const PlayOptions& play) {
  return runPresentation(common, play, [](engine::Engine& eng) {
    // The scene is registered before its name is returned, so the name is already known when
    // runPresentation receives it.
    eng.registerScene("gallery", buildGallery);
    return "gallery";
  });
}
