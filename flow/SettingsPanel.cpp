/*
 * Builds the settings panel from a title and three rows, each a bold caption with a button to its
 * right. The two sound rows share one builder and differ in name, icon, text, height and the
 * function that flips the setting; the colour marks have their own. A component on each button
 * handles the shown state, and the click listeners change the setting.
 */
#include "flow/SettingsPanel.h"

#include "core/Texts.h"
#include "engine/Engine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiFactory.h"
#include "flow/ColorMarksSwitch.h"
#include "flow/SoundPlayer.h"
#include "flow/SoundSettings.h"

using engine::GameObject;
using engine::Vec2;

namespace {

constexpr engine::Color kInk = engine::Color::rgb8(90, 60, 40);

// flip gets the engine and the row's "Off" marker, so the function that changes the setting can
// also update the marker.
void row(GameObject& panel, const char* name, const char* icon, int textId, float y,
         void (*flip)(engine::Engine&, GameObject&)) {
  engine::Engine& engine = panel.engine();
  engine::Text& caption = engine::addText(panel, std::string(name) + "Label", Texts::of(engine).GetUIText(textId),
                                          34, {-70, y}, {220, 60}, kInk, engine::TextAnchor::MiddleLeft);
  caption.bold = true;
  engine::Button& toggle = engine::addButton(panel, name, icon, {130, y}, {88, 88});
  toggle.getComponent<engine::Image>()->type = engine::Image::Type::Simple;
  // The first child is the marker the switch shows while that sound is off.
  engine::Image& off = engine::addImage(toggle.gameObject(), "Off", "icon_sound_off", {0, 0}, {88, 88});
  // The marker is as large as the button, so it is kept out of raycasts and a tap lands on the
  // button beneath.
  off.raycastTarget = false;
  // The marker has to be the button's first child, so any further child belongs after it.
  toggle.gameObject().addComponent<AudioSettingsUI>();
  toggle.onClick.addListener([&engine, &off, flip] {
    // The click is requested before the flip, so it starts under the old setting: the tap that
    // turns the sound off comes while it is still on.
    SoundPlayer::play(engine, "click");
    flip(engine, off.gameObject());
  });
}

// Colour marks: a box that holds a tick while they are on.
void marksRow(GameObject& panel, float y) {
  engine::Engine& engine = panel.engine();
  engine::Text& caption = engine::addText(panel, "ColorMarksLabel", Texts::of(engine).GetUIText(69), 34,
                                          {-70, y}, {220, 60}, kInk, engine::TextAnchor::MiddleLeft);
  caption.bold = true;
  engine::Button& toggle = engine::addButton(panel, "ColorMarksOn", "toggle_box", {130, y}, {80, 80});
  toggle.getComponent<engine::Image>()->type = engine::Image::Type::Simple;
  engine::Image& tick = engine::addImage(toggle.gameObject(), "On", "checkmark", {0, 4}, {70, 70});
  tick.raycastTarget = false;
  auto& marks = toggle.gameObject().addComponent<ColorMarksSwitch>();
  // The switch has no tick of its own until it is given this one; the listener below only calls
  // Toggle.
  marks.tick = &tick.gameObject();
  toggle.onClick.addListener([&marks] { marks.Toggle(); });
}

}  // namespace

GameObject& buildSettingsPanel(GameObject& parent, Vec2 position) {
  engine::Engine& engine = parent.engine();
  engine::Image& panel = engine::addImage(parent, "Settings", "panel", position, {460, 440});
  panel.type = engine::Image::Type::Sliced;
  engine::Text& title = engine::addText(panel.gameObject(), "Title", Texts::of(engine).GetUIText(42), 40,
                                        {0, 165}, {400, 60}, kInk);
  title.bold = true;
  // Rows stand 110 apart, at 65, -45 and -155. The panel is 440 high and ends at -220, so a fourth
  // row at -265 would fall outside unless the panel grows.
  row(panel.gameObject(), "SoundOn", "icon_sound_on", 43, 65, SoundOff);
  row(panel.gameObject(), "MusicOn", "icon_music", 44, -45, MusicOff);
  marksRow(panel.gameObject(), -155);
  return panel.gameObject();
}
