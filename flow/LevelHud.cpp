/*
 * Assembles the level's HUD and attaches the components that keep it live. The scene helpers come
 * first and need no controller; with one, the backdrop, launcher and score canvas are dressed and
 * the HUD canvas is filled with its top band, cover and corner. The builders mostly place parts,
 * and the read-outs then find their values by object name, so those names are wiring and not just
 * labels. The controller is given the lit stars and the score canvas, and its target icon is moved
 * to the HUD's cub.
 */
#include "flow/LevelHud.h"

#include <array>

#include "core/GameStatus.h"
#include "core/Texts.h"
#include "economy/Player.h"
#include "engine/Engine.h"
#include "engine/anim/Animator.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiFactory.h"
#include "field/DrawLine.h"
#include "field/KeyboardPlay.h"
#include "field/LevelController.h"
#include "field/LevelCounter.h"
#include "flow/GameMusic.h"
#include "flow/GameStateMachine.h"
#include "flow/HudKit.h"
#include "flow/HudReadout.h"
#include "flow/LifeRefillCountdown.h"
#include "flow/PlayerProgress.h"
#include "flow/ScoreBar.h"
#include "flow/ScreenFitting.h"
#include "flow/SoundPlayer.h"
#include "flow/SoundSettings.h"

using engine::Color;
using engine::GameObject;
using engine::Vec2;

namespace {

constexpr Color kGold = Color::rgb8(255, 214, 90);
constexpr float kUserBarBottom = 426;  // canvas height, from the centre: the bar's row ends at 429

using hudKit::label;
using hudKit::picture;
using hudKit::worldAt;

// The panels are pictures of the size they are shown at ("hud_band", "hud_chip").
engine::Image& panel(GameObject& parent, const char* name, const char* sprite, Vec2 at, Vec2 size) {
  return picture(parent, name, sprite, at, size);
}

// The moves count pulses while few are left.
void addAlertPulse(GameObject& o) {
  using C = engine::AnimationClip::Curve;
  engine::AnimationClip pulse;
  pulse.duration = 1.0f;
  // The swell to 1.3 is over by 0.5 s and the label then rests until 1 s. HudReadout starts no new
  // pulse while one plays, so this rest spaces the beats.
  pulse.key(C::ScaleX, 0, 1).key(C::ScaleX, 0.2f, 1.3f).key(C::ScaleX, 0.5f, 1).key(C::ScaleX, 1.0f, 1);
  pulse.key(C::ScaleY, 0, 1).key(C::ScaleY, 0.2f, 1.3f).key(C::ScaleY, 0.5f, 1).key(C::ScaleY, 1.0f, 1);
  // The state name must match HudReadout's alertState, which is "Alert" by default.
  o.addComponent<engine::Animator>().addState("Alert", pulse);
}

void buildTopBand(GameObject& hud, LevelController& main, engine::Engine& engine) {
  engine::Image& band = panel(hud, "TopBar", "hud_band", {0, 560}, {712, 156});
  GameObject& top = band.gameObject();

  // Moves: the number on a bubble.
  picture(top, "MovesBubble", "ball_BLUE", {-292, 0}, {118, 118});
  // HudReadout chooses its value by the object name given here; under a name it does not know, the
  // label would stay blank. The same holds for Level, Score, Target, Lifes and Gems below.
  engine::Text& moves = label(top, "Moves", "", 52, {-292, 2}, {118, 80});
  moves.gameObject().addComponent<HudReadout>();
  addAlertPulse(moves.gameObject());

  // The level, the score and the score bar with its stars.
  const std::string caption = Texts::of(engine).GetUIText(41);
  // An empty entry in the text table falls back to the English word. This label has no read-out,
  // so it keeps its text.
  label(top, "LevelCaption", caption.empty() ? "Level" : caption, 28, {-100, 48}, {150, 36}, Color::white(),
        engine::TextAnchor::MiddleRight);
  label(top, "Level", "", 28, {62, 48}, {150, 36}, Color::white(), engine::TextAnchor::MiddleLeft)
      .gameObject()
      .addComponent<HudReadout>();
  label(top, "Score", "0", 36, {-20, 6}, {300, 48}, kGold).gameObject().addComponent<HudReadout>();
  engine::Image& track = engine::addImage(top, "ProgressBar", "bar_bg", {-20, -42}, {300, 28});
  track.type = engine::Image::Type::Sliced;
  track.raycastTarget = false;
  engine::Image& fill = engine::addImage(track.gameObject(), "Fill", "bar_fill", {0, 0}, {300, 28});
  // A filled picture shows a share of its width from the left, so the bar can grow without
  // stretching its art.
  fill.type = engine::Image::Type::Filled;
  fill.fillMethod = engine::Image::FillMethod::Horizontal;
  fill.fillOrigin = engine::Image::Left;
  fill.raycastTarget = false;
  auto& bar = track.gameObject().addComponent<ScoreBar>();
  bar.parts.fill = &fill;
  const char* names[] = {"Star1", "Star2", "Star3"};
  std::array<engine::RectTransform*, 3> markers{};
  for (std::size_t i = 0; i < 3; ++i) {
    // Each slot starts at x 150, the right end of the 300-wide track. ScoreBar is handed the first
    // two below, but not the third.
    engine::Image& slot = picture(track.gameObject(), names[i], "star_empty", {150, 0}, {44, 44});
    engine::Image& lit = picture(slot.gameObject(), "Lit", "star", {0, 0}, {44, 44});
    lit.gameObject().setActive(false);
    // The controller gets the lit picture, not the slot, so switching it leaves the empty star in
    // place beneath.
    main.starsObject[i] = &lit.gameObject();
    markers[i] = &slot.rectTransform();
  }
  bar.parts.star1 = markers[0];
  bar.parts.star2 = markers[1];

  // The cubs to free; they fly to this icon.
  const Vec2 icon{150, 4};
  picture(top, "TargetIcon", "cub", icon, {84, 84});
  label(top, "Target", "", 36, {226, 4}, {110, 48}).gameObject().addComponent<HudReadout>();
  // The icon's place is relative to the band, so the band's centre is added: {0, 560} and {150, 4}
  // make {150, 564}. Moving the band means changing this line too.
  if (main.targetIcon) main.targetIcon->transform().setPosition(worldAt(engine.camera(), Vec2{0, 560} + icon));

  // Pause, and one switch for all sound.
  engine::Button& pause = engine::addButton(top, "Pause", "icon_pause", {318, 28}, {76, 76});
  pause.onClick.addListener([&engine] {
    if (gameStatus(engine) != GameState::Playing) return;  // a level being won or lost runs on
    SoundPlayer::play(engine, "click");
    setGameStatus(engine, GameState::Pause);
  });
  engine::Button& sound = engine::addButton(top, "SoundSwitch", "circle", {318, -44}, {56, 56});
  // The circle is there for the touches, not to be seen; the two icons over it take none.
  sound.targetGraphic->color = Color::clear();
  GameObject& off = picture(sound.gameObject(), "Off", "icon_sound_off", {0, 0}, {56, 56}).gameObject();
  GameObject& on = picture(sound.gameObject(), "On", "icon_sound_on", {0, 0}, {56, 56}).gameObject();
  auto& mgr = sound.gameObject().addComponent<SoundToggles>();
  mgr.On = &on;
  // Both captured parts belong to the sound button's own object tree, so they last as long as the
  // button that holds the listener.
  sound.onClick.addListener([&mgr, &off] { mgr.SoundSetting(off); });
}

// Lives with their countdown, and gems, beside the launcher.
void buildCorner(GameObject& hud) {
  GameObject& lifeChip = panel(hud, "LifeChip", "hud_chip", {262, -462}, {176, 62}).gameObject();
  picture(lifeChip, "Heart", "heart", {-52, 0}, {50, 50});
  label(lifeChip, "Lifes", "", 28, {24, 0}, {100, 44}).gameObject().addComponent<HudReadout>();
  // This hangs on the HUD and not on the chip, so its place counts from the canvas centre: 46
  // below the life chip's centre and 52 above the gem chip's.
  engine::Text& countdown =
      engine::addText(hud, "LifeCountdown", "", 20, {262, -508}, {230, 26}, Color::white());
  countdown.outlineWidth = 2;
  countdown.wrap = false;
  countdown.gameObject().addComponent<LifeRefillCountdown>();
  GameObject& gemChip = panel(hud, "GemChip", "hud_chip", {262, -560}, {176, 62}).gameObject();
  picture(gemChip, "Gem", "gem", {-52, 0}, {50, 50});
  label(gemChip, "Gems", "", 28, {24, 0}, {100, 44}).gameObject().addComponent<HudReadout>();
}

// The launcher's barrel turns on its anchor, leans in while aiming and kicks back on a shot.
void dressLauncher(GameObject& anchor) {
  anchor.addComponent<engine::SpriteRenderer>("launcher_barrel", Color::white(), "Default", -9).size = {1.6f, 1.6f};
  using C = engine::AnimationClip::Curve;
  engine::AnimationClip idle, aim, shoot;
  idle.duration = 0.2f;
  // Idle keys the rest value of each property that the other two clips change, so a leftover scale
  // or offset does not remain.
  idle.key(C::ScaleX, 0, 1).key(C::ScaleY, 0, 1).key(C::OffsetY, 0, 0);
  aim.duration = 0.15f;
  aim.key(C::ScaleX, 0, 1).key(C::ScaleX, 0.15f, 1.06f).key(C::ScaleY, 0, 1).key(C::ScaleY, 0.15f, 1.06f);
  shoot.duration = 0.25f;
  // The barrel drops 0.16 and flattens to 0.88 within 0.05 s, then takes 0.2 s to return to the
  // rest pose.
  shoot.key(C::OffsetY, 0, 0).key(C::OffsetY, 0.05f, -0.16f).key(C::OffsetY, 0.25f, 0);
  shoot.key(C::ScaleY, 0, 1).key(C::ScaleY, 0.05f, 0.88f).key(C::ScaleY, 0.25f, 1);
  auto& animator = anchor.addComponent<engine::Animator>();
  animator.addState("AnchorPoint_Idle", idle);
  animator.addState("AnchorPoint_Aim", aim);
  animator.addState("AnchorPoint_Shoot", shoot);
  using Cond = engine::Animator::Condition;
  // Both transitions lead into aim while IsAim is set. None added here enters shoot, so a shot has
  // to start that state by its name.
  animator.addTransition({"AnchorPoint_Idle", "AnchorPoint_Aim", {{Cond::Kind::BoolIs, "IsAim", 1}}, false});
  animator.addTransition({"AnchorPoint_Shoot", "AnchorPoint_Aim", {{Cond::Kind::BoolIs, "IsAim", 1}}, true});
  animator.setDefaultState("AnchorPoint_Idle");
  if (engine::Transform* launcher = anchor.transform().parent()) {
    // The keyboard control goes on the anchor's parent, where the aiming line is looked up as
    // well.
    auto& keys = launcher->gameObject().addComponent<KeyboardPlay>();
    keys.line = launcher->gameObject().getComponent<DrawLine>();
  }
}

// Points float up on a canvas of their own, above the field and below the HUD.
void makeScoreCanvas(GameObject& o, LevelController& main) {
  o.addComponent<engine::RectTransform>().sizeDelta = engine::Canvas::kReferenceSize;
  // The HUD canvas is created with order 5, so this must stay below it.
  o.addComponent<engine::Canvas>().sortingOrder = 4;
  main.CanvasScore = &o;
}

std::vector<std::string> backgrounds(const nlohmann::json* doc) {
  std::vector<std::string> out;
  // No document or no list gives an empty result, and entries that are not strings are passed over
  // below.
  if (!doc || !doc->contains("backgrounds")) return out;
  for (const auto& name : doc->at("backgrounds"))
    if (name.is_string()) out.push_back(name.get<std::string>());
  return out;
}

}  // namespace

void buildLevelHud(engine::Scene& scene, const LevelHudParts& parts) {
  engine::Engine& engine = scene.engine();
  // The guide state is asked for at each call and not copied now, so later changes to the player
  // count.
  GameStateMachine::of(engine).newPlayerGuide = [&engine] { return Player::of(engine).getNewPlayerGuide(); };
  scene.createObject("InitScript").addComponent<PlayerProgress>();
  scene.createObject("LevelCounter").addComponent<LevelCounter>();
  if (SoundPlayer::find(engine)) scene.createObject("Music").addComponent<GameMusic>();
  // Without a controller only the helpers above are made, and the scene gets no HUD.
  if (!parts.main) return;
  LevelController& main = *parts.main;
  main.gameObject().addComponent<CameraSize>();
  if (parts.backdrop) {
    auto& fit = parts.backdrop->addComponent<Background>();
    fit.picture = parts.backdrop->getComponent<engine::SpriteRenderer>();
    fit.pictures = backgrounds(parts.sceneFile);
  }

  if (parts.launcherAnchor) dressLauncher(*parts.launcherAnchor);
  if (parts.scoreCanvas) makeScoreCanvas(*parts.scoreCanvas, main);

  GameObject& hud = engine::createCanvas(scene, "HUD", 5);
  // The cover built next moves itself to the back of the canvas, so the band is drawn over it
  // although it was made first.
  buildTopBand(hud, main, engine);
  // Down to the user bar's lower edge: the bar's canvas is drawn over this one, and the work's
  // cash-out button beside the bar after it.
  hudKit::coverField(hud, 640, kUserBarBottom);
  buildCorner(hud);
}
