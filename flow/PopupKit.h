#pragma once
#include <array>
#include <functional>
#include <string>

#include "engine/Math.h"
#include "engine/ui/Text.h"

namespace engine {
class GameObject;
class Button;
class Image;
}  // namespace engine
class Popup;

// The house style of the level scene's popups: a dimmed backdrop that takes every touch, a
// framed panel with a ribbon title, buttons with an icon and a label, rows of star slots.
namespace popupKit {

constexpr engine::Color kInk = engine::Color::rgb8(104, 58, 24);       // text on the panel
constexpr engine::Color kSoftInk = engine::Color::rgb8(150, 100, 60);  // smaller notes
constexpr engine::Color kGold = engine::Color::rgb8(255, 214, 64);

// Where the popups draw among each other (the higher on top). The HUD of the scene's "Canvas"
// stays under all of them.
enum Order : int {
  PlayBanners = 100,
  TipBanners = 110,  // a level decided under the pre-play banner shows over it
  TutorialOrder = 120,
  ContinueOffer = 130,
  LevelEnd = 140,
  GameOverOrder = 150,
  PauseOrder = 160,
  LevelListOrder = 170,
  // The red-packet window: over the level end it may precede and over every window that can
  // queue a packet (the newcomer missions, the work and wallet windows), so its collect button
  // is never covered.
  RedPackOrder = 179,
  PreLevel = 180,
  LifeShop = 190,
  CurrencyShop = 200,
  Purchased = 210,
  CashOrder = 220,
  Tips = 300,
};

struct Frame {
  engine::GameObject* root = nullptr;   // the popup object, hidden until opened
  engine::GameObject* panel = nullptr;  // the framed panel; children are laid out on it
  engine::Text* title = nullptr;        // the ribbon's label
  Popup* handler = nullptr;
  engine::Vec2 size;                    // the panel's size
};

// A popup named `name` under `canvas`, drawn at `order`, with its handler and keyboard focus
// group, a panel of `size` and a ribbon across its top edge.
Frame popup(engine::GameObject& canvas, std::string name, int order, engine::Vec2 size, std::string title = {});
// The round close button at the panel's top right; the back key presses it.
engine::Button& closeButton(Frame& frame, std::function<void()> onClick);
// A glossy button with a label, and an icon at its left when one is named.
engine::Button& button(engine::GameObject& parent, std::string name, std::string picture, engine::Vec2 at,
                       engine::Vec2 size, std::string label, std::string icon = {}, int fontSize = 34);
// The label of a button made by button().
engine::Text& labelOf(engine::Button& button);
// Label text on the panel.
engine::Text& text(engine::GameObject& parent, std::string name, std::string value, int fontSize, engine::Vec2 at,
                   engine::Vec2 size, engine::Color color = kInk);
// Three empty star slots in a row (the middle one raised); answers the filled stars over them,
// hidden, in order.
std::array<engine::GameObject*, 3> starRow(engine::GameObject& parent, engine::Vec2 at, float size);
// A non-drawing object at a place on the panel (a point others move to).
engine::GameObject& marker(engine::GameObject& parent, std::string name, engine::Vec2 at);
// A red packet's amount, "lbDoubleCash": bold gold lettering with a dark red rim.
engine::Text& packetAmount(engine::GameObject& parent, int fontSize, engine::Vec2 at, engine::Vec2 size);
// The pointing hand over a button's right side, "HandTips"; it takes no touches.
engine::GameObject& pointingHand(engine::Button& button);

}  // namespace popupKit
