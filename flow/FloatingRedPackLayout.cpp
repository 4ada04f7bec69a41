#include "flow/FloatingRedPackLayout.h"

#include "engine/Engine.h"
#include "engine/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/UiFactory.h"
#include "flow/FloatingRedPack.h"
#include "flow/PacketLayer.h"

namespace {

constexpr int kOrder = 6;  // with the top bar, under the praise and the popups
// Its sides: inside the walls (±284) less its radius, clear of the button columns at ±334.
constexpr float kSide = 228;
constexpr float kBubble = 110;

}  // namespace

void buildFloatingRedPack(engine::Scene& scene) {
  engine::GameObject& canvas = engine::createCanvas(scene, "CanvasPopo", kOrder);
  canvas.setActive(false);
  engine::GameObject& root = engine::createUiObject(canvas, "PopoRedPack", {0, 0}, {720, 600});
  auto& popo = root.addComponent<FloatingRedPack>();
  popo.parts.position1 = &engine::createUiObject(root, "position1", {-kSide, 0}, {10, 10}).transform();
  popo.parts.position2 = &engine::createUiObject(root, "position2", {kSide, 0}, {10, 10}).transform();
  engine::Button& bubble = engine::addButton(root, "btnPopo", "popo_redpack", {-kSide, 0}, {kBubble, kBubble});
  bubble.onClick.addListener([&popo] { popo.gotoRedPack(); });
  popo.parts.btnPopo = &bubble.gameObject();
  canvas.setActive(PacketLayerOptions::of(scene.engine()).onField);
}
