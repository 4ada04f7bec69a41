/*
 * Builds a canvas of boost buttons from JSON and throws on values it can't use. Each entry's boost
 * name is looked up in kKinds, which gives the type and the badge picture; a Boost component is
 * then added to the button and handed its count text and its tick. From there a tap goes straight
 * to Boost::OnClickBoost.
 */
#include "flow/BoostButtons.h"

#include <optional>
#include <stdexcept>
#include <string>

#include "engine/Engine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiFactory.h"
#include "flow/Boost.h"

using engine::Color;
using engine::GameObject;
using engine::Vec2;
using nlohmann::json;

namespace {

// The name does two jobs: it is the value matched in the JSON and the ending of the button's
// object name.
struct Kind {
  const char* name;
  BoostType type;
  const char* badge;
};
constexpr Kind kKinds[] = {
    {"ExtraSwitchBallsBoost", BoostType::ExtraSwitchBallsBoost, "boost_moves"},
    {"ColorBallBoost", BoostType::ColorBallBoost, "boost_rainbow"},
    {"AimBoost", BoostType::AimBoost, "boost_aim"},
};

// The result points into the constant table, so it stays valid. An unknown name gives null, which
// the caller turns into an error.
const Kind* kindNamed(const std::string& name) {
  for (const Kind& k : kKinds)
    if (name == k.name) return &k;
  return nullptr;
}

// Wants exactly two numbers: a missing key, [1], [1, 2, 3] or a string in either place throws,
// with the entry's path at the front of the message.
Vec2 pointOf(const json& e, const char* key, const std::string& where) {
  auto it = e.find(key);
  if (it == e.end() || !it->is_array() || it->size() != 2 || !(*it)[0].is_number() || !(*it)[1].is_number())
    throw std::runtime_error(where + ": \"" + key + "\" must be [x, y]");
  return {(*it)[0].get<float>(), (*it)[1].get<float>()};
}

// Takes no touches, so a tap on the chip or the tick still reaches the button underneath.
engine::Image& layer(GameObject& parent, const char* name, const char* picture, Vec2 at, Vec2 size,
                     Color color = Color::white()) {
  engine::Image& image = engine::addImage(parent, name, picture, at, size, color);
  image.raycastTarget = false;
  return image;
}

}  // namespace

void buildBoostButtons(engine::Scene& scene, const json& boosts) {
  if (!boosts.is_object() || !boosts.contains("items") || !boosts.at("items").is_array())
    throw std::runtime_error("\"boosts\" must be an object with a list of \"items\"");
  // A missing size means 84. The conditional yields a copy, which the const reference keeps alive
  // to the end of the function.
  const json& sizeValue = boosts.contains("size") ? boosts.at("size") : json(84);
  if (!sizeValue.is_number() || sizeValue.get<float>() <= 0) throw std::runtime_error("\"boosts.size\" must be a positive number");
  const float size = sizeValue.get<float>();
  GameObject& canvas = engine::createCanvas(scene, "BoostCanvas", 5);
  int n = 0;
  for (const json& e : boosts.at("items")) {
    const std::string where = "boosts.items[" + std::to_string(n++) + "]";
    // For an entry that isn't an object find gives end(), so it ends in the same error as an
    // unknown name.
    auto it = e.find("boost");
    const Kind* kind = it != e.end() && it->is_string() ? kindNamed(it->get<std::string>()) : nullptr;
    if (!kind) throw std::runtime_error(where + ": \"boost\" must be ExtraSwitchBallsBoost, ColorBallBoost or AimBoost");

    engine::Button& button =
        engine::addButton(canvas, std::string("Boost_") + kind->name, kind->badge, pointOf(e, "position", where), {size, size});
    button.getComponent<engine::Image>()->type = engine::Image::Type::Simple;
    GameObject& root = button.gameObject();
    auto& boost = root.addComponent<Boost>();
    boost.boostType = kind->type;

    // The stock on a chip at the lower right; "+" when there is none.
    const float chip = size * 0.46f;
    // With the default size of 84 the chip is 38.64 wide and sits at (28.56, -28.56), and the
    // count's font size, 23.96, is cut to 23.
    engine::Image& chipImage = layer(root, "Count", "circle", {size * 0.34f, -size * 0.34f}, {chip, chip},
                                     Color::rgb8(230, 60, 60));
    engine::Text& count = engine::addText(chipImage.gameObject(), "lbItemNum", "+", static_cast<int>(chip * 0.62f),
                                          {0, 1}, {chip * 1.4f, chip}, Color::white());
    count.bold = true;
    count.outlineWidth = 2;
    count.wrap = false;
    boost.lbItemNum = &count;

    // The tick while the boost is applied.
    GameObject& tick = layer(root, "Check", "checkmark", {-size * 0.3f, -size * 0.3f}, {size * 0.5f, size * 0.5f}).gameObject();
    tick.setActive(false);
    boost.check = &tick;

    Boost* owner = &boost;
    button.onClick.addListener([owner] { owner->OnClickBoost(); });
  }
}
