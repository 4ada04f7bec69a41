/*
 * Builds the lamps from JSON and wires each one up. For every entry buildLamps checks the names,
 * makes a button on a shared canvas, stacks the picture layers on it and then hands pointers to
 * those parts to the Lamp component. From there Lamp drives the gauge, glow, pulse and mark, while
 * the lightning object is created in the scene itself, outside the canvas, and stays inactive
 * until a tap. The helpers throw std::runtime_error with the entry's place in the text when a
 * value has the wrong kind.
 */
#include "field/Lamps.h"

#include <stdexcept>
#include <string>

#include "engine/Engine.h"
#include "engine/anim/Animator.h"
#include "engine/anim/ParticleEffect.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiFactory.h"
#include "field/ItemCatalogue.h"
#include "field/Lamp.h"

using engine::Color;
using engine::GameObject;
using engine::Vec2;
using nlohmann::json;

namespace {

// The drawn colour of each bubble colour, for the gauge.
Color gaugeColour(ItemColor c) {
  switch (c) {
    case ItemColor::BLUE: return Color::rgb8(38, 118, 250);
    case ItemColor::GREEN: return Color::rgb8(52, 196, 72);
    case ItemColor::RED: return Color::rgb8(236, 46, 52);
    case ItemColor::VIOLET: return Color::rgb8(158, 68, 222);
    case ItemColor::YELLOW: return Color::rgb8(255, 206, 36);
    case ItemColor::ORANGE: return Color::rgb8(255, 134, 26);
    // A colour without a case of its own still gets a visible gauge.
    default: return Color::white();
  }
}

std::string textOf(const json& e, const char* key, const std::string& where) {
  auto it = e.find(key);
  if (it == e.end() || !it->is_string()) throw std::runtime_error(where + ": \"" + key + "\" must be a name");
  return it->get<std::string>();
}

Vec2 pointOf(const json& e, const char* key, const std::string& where) {
  auto it = e.find(key);
  // Size and element kinds are tested in this order so that the two index reads only happen on an
  // array of exactly two; whole numbers pass as well as fractions.
  if (it == e.end() || !it->is_array() || it->size() != 2 || !(*it)[0].is_number() || !(*it)[1].is_number())
    throw std::runtime_error(where + ": \"" + key + "\" must be [x, y]");
  return {(*it)[0].get<float>(), (*it)[1].get<float>()};
}

// The glow pulse a lamp plays when it fills and now and then while full.
void addPulse(GameObject& o) {
  auto& animator = o.addComponent<engine::Animator>();
  engine::AnimationClip rest;
  rest.loop = true;
  engine::AnimationClip pulse;
  pulse.duration = 0.5f;
  using C = engine::AnimationClip::Curve;
  // Swells from 1 to 1.18 in the first 0.18 s, then eases back to 1 by 0.5 s, the clip's duration.
  // X and Y share the same keys so the lamp keeps its proportions.
  pulse.key(C::ScaleX, 0, 1).key(C::ScaleX, 0.18f, 1.18f).key(C::ScaleX, 0.5f, 1);
  pulse.key(C::ScaleY, 0, 1).key(C::ScaleY, 0.18f, 1.18f).key(C::ScaleY, 0.5f, 1);
  animator.addState("Idle", rest);
  animator.addState("Play", pulse);
  animator.setDefaultState("Idle");
  // The trigger name must match the one Lamp sets, "Play"; the way back to Idle has no condition,
  // so no one has to reset the lamp.
  animator.addTransition({"", "Play", {{engine::Animator::Condition::Kind::Trigger, "Play", 0}}, false});
  animator.addTransition({"Play", "Idle", {}, true});
}

engine::Image& layer(GameObject& parent, const char* name, const std::string& picture, Vec2 at, Vec2 size,
                     Color color = Color::white()) {
  engine::Image& image = engine::addImage(parent, name, picture, at, size, color);
  // The layers lie over the button, so they must not take the taps meant for it.
  image.raycastTarget = false;
  return image;
}

// The bolt and sparks of a used lamp, in the world: they fly from the lamp to the catapult.
GameObject& lightning(engine::Scene& scene, const std::string& name, Color colour) {
  GameObject& o = scene.createObject(name);
  auto& effect = o.addComponent<LightContainerLamp>();
  GameObject& bolt = scene.createObject("Bolt", &o.transform());
  auto& boltPicture = bolt.addComponent<engine::SpriteRenderer>("lightning_bolt", Color::white(), "Default", 60);
  // Only the height lasts: LightContainerLamp::update replaces the width with the distance to the
  // catapult.
  boltPicture.size = {1, 0.45f};
  auto& sparks = o.addComponent<engine::ParticleEffect>();
  sparks.settings = engine::ParticleSettings::burstOf(colour, 18);
  sparks.settings.sprite = "particle_star";
  sparks.settings.speed = 2.5f;
  sparks.settings.lifetime = 0.45f;
  // LightContainerLamp::onEnable plays the sparks each time the lamp is used, so they must not
  // start by themselves.
  sparks.settings.playOnAwake = false;
  sparks.seed = 21;
  // One above the bolt's 60, which draws the sparks over it.
  sparks.sortingOrder = 61;
  effect.ps = &sparks;
  effect.bolt = &boltPicture;
  o.setActive(false);
  return o;
}

}  // namespace

void buildLamps(engine::Scene& scene, const json& lamps) {
  if (!lamps.is_object()) throw std::runtime_error("\"lamps\" must be an object");
  const float size = lamps.value("size", 96.f);
  GameObject& canvas = engine::createCanvas(scene, "LampCanvas", 5);
  int n = 0;
  for (const json& e : lamps.at("items")) {
    // Counts from 0, so a mistake in the third entry is reported as lamps.items[2].
    const std::string where = "lamps.items[" + std::to_string(n++) + "]";
    const auto power = powerupNamed(textOf(e, "powerup", where));
    const auto colour = colorNamed(textOf(e, "color", where));
    // NONE is a name that parses, so it needs its own refusal; a lamp with it would have nothing
    // to load.
    if (!power || *power == Powerups::NONE) throw std::runtime_error(where + ": \"powerup\" is not a power-up");
    if (!colour) throw std::runtime_error(where + ": \"color\" is not a colour");
    const std::string powerName = textOf(e, "powerup", where);

    engine::Button& button = engine::addButton(canvas, "Lamp_" + powerName, "lamp_frame", pointOf(e, "position", where),
                                               {size, size});
    GameObject& root = button.gameObject();
    auto& lamp = root.addComponent<Lamp>();
    GameObject& glow = layer(root, "Light", "glow", {0, 0}, {size * 1.7f, size * 1.7f}, gaugeColour(*colour)).gameObject();
    glow.transform().setSiblingIndex(0);  // behind the frame
    // A faint full ring, alpha 40 of 255, that shows the part of the gauge still to fill.
    engine::Image& track = layer(root, "Track", "lamp_ring", {0, 0}, {size, size}, Color::rgb8(255, 255, 255, 40));
    (void)track;
    engine::Image& gauge = layer(root, "Fill", "lamp_ring", {0, 0}, {size, size}, gaugeColour(*colour));
    // The fill amount becomes an arc starting at the top: five pops of fifteen give 120 degrees of
    // ring.
    gauge.type = engine::Image::Type::Filled;
    gauge.fillMethod = engine::Image::FillMethod::Radial360;
    gauge.fillOrigin = engine::Image::RadialTop;
    layer(root, "Icon", "power_" + powerName, {0, 0}, {size * 0.56f, size * 0.56f});
    layer(root, "Gloss", "lamp_gloss", {0, 0}, {size, size});
    // At size 96 the mark is about 35 wide and sits about 33 off centre on both axes, which puts
    // it in a corner clear of the icon's middle.
    engine::Image& mark = layer(root, "Mark", "mark_any", {size * 0.34f, -size * 0.34f}, {size * 0.36f, size * 0.36f});
    mark.gameObject().setActive(false);  // the lamp shows it while colour marks are on
    // Has to come before the getComponent<Animator> below, or lamp.anim would be null and the lamp
    // would never pulse.
    addPulse(root);

    lamp.fillRect = &gauge;
    lamp.colorLamp = *colour;
    lamp.powerup = *power;
    lamp.light = &glow;
    lamp.anim = root.getComponent<engine::Animator>();
    lamp.mark = &mark;
    lamp.lightningEffect = &lightning(scene, "LampLightning_" + powerName, gaugeColour(*colour));
    // Holds the lamp by reference, so the Lamp component must stay on the button for as long as
    // the button can be clicked.
    button.onClick.addListener([&lamp] { lamp.OnClick(); });
  }
}
