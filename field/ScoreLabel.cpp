/*
 * Picks the colour for a bubble's points and shows them as a short-lived label on a canvas.
 */
#include "field/ScoreLabel.h"

#include <string>

#include "engine/Engine.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiFactory.h"

using engine::Color;

Color GetScoreColor(ItemColor color, ItemTypes type, Powerups power) {
  // The order decides when several rules fit: a green bubble with TRIPLE is gold, and a blue one
  // with FIRE stays blue.
  if (color == ItemColor::RED || type == ItemTypes::Extra) return Color::rgb8(255, 61, 130);
  if (color == ItemColor::YELLOW || power == Powerups::TRIPLE) return Color::rgb8(254, 205, 36);
  if (color == ItemColor::GREEN || power == Powerups::GROW) return Color::rgb8(25, 201, 27);
  if (type == ItemTypes::Breakable || color == ItemColor::BLUE || power == Powerups::WATER) return Color::rgb8(41, 178, 255);
  if (color == ItemColor::ORANGE || power == Powerups::FIRE) return Color::rgb8(255, 90, 4);
  if (color == ItemColor::VIOLET) return Color::rgb8(193, 58, 196);
  return Color::rgb8(255, 0, 0);
}

void showPopupScore(engine::GameObject& canvas, int value, engine::Vec2 world, Color color) {
  engine::Engine& engine = canvas.engine();
  const engine::Vec2 screen = engine.camera().worldToScreen(world);
  const engine::Vec2 half = engine::Canvas::kReferenceSize * 0.5f;
  // Screen y grows downwards from the top left, label positions upwards from the centre, so y is
  // flipped: a point at half lands on 0, 0.
  engine::Text& label = engine::addText(canvas, "Score", std::to_string(value), 30, {screen.x - half.x, half.y - screen.y},
                                        {120, 40}, color);
  label.bold = true;
  label.outlineWidth = 2;
  label.outlineColor = Color::rgb8(255, 255, 255, 220);
  label.wrap = false;
  engine::tween::localMoveBy(label.transform(), {0, 48}, 1.f);
  engine::tween::fade(label, 0, 1.f).setEase(engine::Ease::InQuad);
  // The lifetime equals the length of both tweens, so the label goes just as it has faded out.
  engine.destroy(label.gameObject(), 1.0);
}
