/*
 * Builds the playable level scene from one JSON table. When the engine runs the registered
 * builder, it defines the physics layers, registers the templates and effects, then creates the
 * objects and wires pointers between their components. That order matters, because templates and
 * objects look up their layers by name. The small readers throw on bad values, and the builder
 * turns the exception into text kept in an engine service, which is empty after a good build.
 * Callers load the scene first and then ask for that text.
 */
#include "scenes/GameScene.h"

#include <nlohmann/json.hpp>
#include <spdlog/spdlog.h>

#include "engine/Collider2D.h"
#include "engine/Engine.h"
#include "engine/Physics.h"
#include "engine/Resources.h"
#include "engine/Rigidbody2D.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/UiFactory.h"
#include "field/Ball.h"
#include "field/Bouncer.h"
#include "field/ColorManager.h"
#include "field/Cub.h"
#include "field/DrawLine.h"
#include "field/FieldEffects.h"
#include "field/FieldHooks.h"
#include "field/FieldSettings.h"
#include "field/GridBuilder.h"
#include "field/ItemCatalogue.h"
#include "field/Lamps.h"
#include "field/LauncherBox.h"
#include "field/LevelController.h"
#include "field/Pot.h"
#include "field/Square.h"
#include "flow/BoostButtons.h"
#include "flow/GameStateMachine.h"
#include "flow/LevelHud.h"
#include "flow/MenuManager.h"
#include "flow/PacketLayer.h"
#include "scenes/DayWatch.h"
#include "scenes/Popups.h"
#include "scenes/StoreNotice.h"
#include "share/ShareLayouts.h"
#include "ui/GuidanceMaskLayout.h"
#include "ui/ScreenHooks.h"
#include "wallet/WalletCanvas.h"
#include "work/WorkCanvas.h"

using engine::GameObject;
using engine::Vec2;
using nlohmann::json;

namespace {

// Why the engine's last build of the game scene laid out no field.
struct GameSceneBuild {
  // Held as an engine service, so engines that run side by side keep separate errors.
  std::string error;
};

// Thrown for a missing or misshapen value. buildGameScene puts the file's path in front of the
// message, so the text here needs to name only the key.
class SceneFileError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

constexpr const char* kSceneFile = "Scenes/game";

Vec2 point(const json& v, const char* what) {
  // The array and size checks come first because indexing a const array past its end is undefined.
  // Both [1, 2, 3] and [1, "2"] are refused.
  if (!v.is_array() || v.size() != 2 || !v[0].is_number() || !v[1].is_number())
    throw SceneFileError(std::string("\"") + what + "\" must be [x, y]");
  return {v[0].get<float>(), v[1].get<float>()};
}

// The reference points into doc, so it must not outlive the table. On a value that is not an
// object, find gives end(), so a parent of the wrong type is reported as a missing key too.
const json& member(const json& doc, const char* key) {
  auto it = doc.find(key);
  if (it == doc.end()) throw SceneFileError(std::string("\"") + key + "\" is missing");
  return *it;
}

float number(const json& doc, const char* key) {
  const json& v = member(doc, key);
  if (!v.is_number()) throw SceneFileError(std::string("\"") + key + "\" must be a number");
  return v.get<float>();
}

engine::BoxCollider2D& triggerBox(GameObject& o, Vec2 size, Vec2 offset = {}) {
  auto& box = o.addComponent<engine::BoxCollider2D>();
  box.setTrigger(true);
  box.setSize(size);
  box.setOffset(offset);
  return box;
}

// Works as an allow list: all pairs among layer 0 and the named layers are switched off, then the
// pairs under "collisions" are switched on. With two names the first pass makes 3 x 3 = 9 calls,
// which include each layer against itself. Swapping the passes would wipe the listed pairs.
void setUpLayers(engine::PhysicsWorld& physics, const json& doc) {
  std::vector<int> layers{0};
  for (const json& name : member(doc, "layers")) {
    if (!name.is_string()) throw SceneFileError("\"layers\" must list names");
    int index = physics.defineLayer(name.get<std::string>());
    if (index < 0) throw SceneFileError("layer \"" + name.get<std::string>() + "\" cannot be defined");
    layers.push_back(index);
  }
  for (int a : layers)
    for (int b : layers) physics.setLayerCollision(a, b, false);
  for (const json& pair : member(doc, "collisions")) {
    if (!pair.is_array() || pair.size() != 2 || !pair[0].is_string() || !pair[1].is_string())
      throw SceneFileError("\"collisions\" must list pairs of layer names");
    int a = physics.layer(pair[0].get<std::string>()), b = physics.layer(pair[1].get<std::string>());
    if (a < 0 || b < 0) throw SceneFileError("\"collisions\" names an unknown layer");
    physics.setLayerCollision(a, b, true);
  }
}

// The lambdas can run long after this function has returned, so bubbleSize is captured by value.
// The engine is captured by reference and has to outlive its templates.
void registerTemplates(engine::Engine& engine, float bubbleSize) {
  engine.registerTemplate("Field/ball", [&engine, bubbleSize](GameObject& root) {
    root.setTag("Ball");
    root.setLayer(engine.physics().layer("Ball"));
    auto& picture = root.addComponent<engine::SpriteRenderer>("ball_BLUE", engine::Color::white(), "Default", 0);
    picture.size = {bubbleSize, bubbleSize};
    // The colliders keep their fixed sizes whatever bubbleSize is; only the picture follows it.
    auto& circle = root.addComponent<engine::CircleCollider2D>();
    circle.setTrigger(true);
    circle.setRadius(0.3f);
    auto& box = root.addComponent<engine::BoxCollider2D>();
    box.setTrigger(true);
    box.setSize({0.65f, 0.65f});
    root.addComponent<Ball>();
    root.addComponent<Bouncer>();
    root.addComponent<ColorManager>();
  });
  engine.registerTemplate("Field/Mesh", [&engine](GameObject& root) {
    root.setTag("Mesh");
    root.setLayer(engine.physics().layer("Mesh"));
    triggerBox(root, {1, 1});
    root.addComponent<Square>();
  });
  engine.registerTemplate("Field/AimDot", [](GameObject& root) {
    // Order 50 against 49 puts the dot above its glow. The glow starts inactive, and LinePoint
    // holds the pointer through which it can be switched on.
    auto& dot = root.addComponent<engine::SpriteRenderer>("aim_dot", engine::Color::white(), "Default", 50);
    dot.size = {0.18f, 0.18f};
    GameObject& glow = root.scene().createObject("AimGlow", &root.transform());
    auto& light = glow.addComponent<engine::SpriteRenderer>("glow", engine::Color::white(), "Default", 49);
    light.size = {0.4f, 0.4f};
    glow.setActive(false);
    root.addComponent<LinePoint>().light = &glow;
  });
  engine.registerTemplate("Field/CubInBubble", [bubbleSize](GameObject& root) {
    auto& cub = root.addComponent<engine::SpriteRenderer>("cub", engine::Color::white(), "Default", 20);
    // The cub takes 80% of the bubble's size, so a bubble of 0.7 holds a cub of 0.56.
    cub.size = {bubbleSize * 0.8f, bubbleSize * 0.8f};
    root.addComponent<CubInBubble>().anim = &addCubStir(root);
  });
}

// A child meant to sit on its parent, such as AimBoostEffect, is handed the parent's own position
// here, not a zero offset.
GameObject& place(engine::Scene& scene, const char* name, Vec2 at, engine::Transform* parent = nullptr) {
  GameObject& o = scene.createObject(name, parent);
  o.transform().setPosition(at);
  return o;
}

// A component is created before another one takes its address, and the camera is set before the
// background is measured from it; keep both orders when moving blocks. A bad value throws midway,
// and nothing here removes the objects already made.
void build(engine::Scene& scene, const json& doc) {
  engine::Engine& engine = scene.engine();
  engine::PhysicsWorld& physics = engine.physics();

  const json& cam = member(doc, "camera");
  engine.camera().position = point(member(cam, "position"), "camera.position");
  engine.camera().size = number(cam, "size");

  GameObject& events = scene.createObject("GameEvent");
  auto& stateMachine = events.addComponent<GameStateMachine>();
  scene.createObject("DayWatch").addComponent<DayWatch>();
  scene.createObject("StoreNotice").addComponent<StoreNotice>();

  GameObject& settings = scene.createObject("LevelEditorBase");
  auto& editor = settings.addComponent<FieldSettings>();
  // If the value is not a string, get throws the JSON library's own type error, which
  // buildGameScene catches separately from SceneFileError.
  const std::string catalogue = member(doc, "catalogue").get<std::string>();
  editor.configure(member(doc, "settings"), engine.resources().locate(kSceneFile).string());
  editor.items = loadItemCatalogue(engine.resources(), catalogue);

  GameObject& camera = place(scene, "Main Camera", engine.camera().position);
  auto& main = camera.addComponent<LevelController>();
  const json& borders = member(doc, "borders");
  main.bottomBorder = number(borders, "bottom");
  main.topBorder = number(borders, "top");
  main.leftBorder = number(borders, "left");
  main.rightBorder = number(borders, "right");
  main.gameOverBorder = number(borders, "gameOver");
  main.lowerLineAngle = number(doc, "lowerLineAngle");

  GameObject& meshes = place(scene, "-Meshes", {0, 0});
  GameObject& creator = place(scene, "Creator", point(member(doc, "creator"), "creator"), &meshes.transform());
  auto& grid = creator.addComponent<GridBuilder>();
  main.GridBuilder = &grid;
  const json& top = member(doc, "topBorder");
  const Vec2 topSize = point(member(top, "size"), "topBorder.size");
  GameObject& ceiling = place(scene, "TopBorder", point(member(top, "position"), "topBorder.position"), &meshes.transform());
  ceiling.setLayer(physics.layer("Border"));
  // With a position y of 4 and a height of 2, the offset of 1 makes the box cover y 4 to 6.
  triggerBox(ceiling, topSize, {0, topSize.y / 2});  // its lower edge is the ceiling line
  GameObject& balls = place(scene, "-Ball", {0, 0}, &meshes.transform());
  main.TopBorder = &ceiling;
  main.Balls = &balls.transform();
  grid.parts = {&balls, &meshes, &ceiling};

  const json& walls = member(doc, "sideWalls");
  const float wallHeight = number(walls, "height");
  // Each wall is 1 unit wide and its centre is pushed outwards by half of that, so the inner face
  // lies on the x from the file. A left value of -3 gives a centre of -3.5 and a box from -4 to
  // -3.
  for (auto [name, x, side] : {std::tuple{"LeftBorder", number(walls, "left"), -1.f},
                               std::tuple{"RightBorder", number(walls, "right"), 1.f}}) {
    GameObject& wall = place(scene, name, {x + side * 0.5f, 0});
    wall.setLayer(physics.layer("Border"));
    triggerBox(wall, {1, wallHeight});
  }
  // The dead line marks a height only; without a collider it never stands in an aim's way.
  GameObject& deadLine = place(scene, "GameOverBorder", {0, main.gameOverBorder});
  deadLine.setLayer(physics.layer("Border"));
  main.GameOverBorderObject = &deadLine;

  GameObject& catapult = place(scene, "boxCatapult", point(member(doc, "boxCatapult"), "boxCatapult"));
  auto& catapultSquare = catapult.addComponent<Square>();
  catapult.addComponent<LauncherBox>();
  GameObject& highlight = place(scene, "AimBoostEffect", catapult.transform().position(), &catapult.transform());
  // Order -5 puts the ring between the launcher at -10 and the ball pictures at 0.
  highlight.addComponent<engine::SpriteRenderer>("ring", engine::Color::white(), "Default", -5);
  highlight.setActive(false);
  catapultSquare.aim_boost_effect = &highlight;
  GameObject& second = place(scene, "boxSecond", point(member(doc, "boxSecond"), "boxSecond"));
  // The second box is linked twice: the catapult's Square gets its Square component, while the
  // LevelController gets the whole object.
  catapultSquare.boxSecond = &second.addComponent<Square>();
  second.addComponent<LauncherBox>();
  main.boxCatapult = &catapult;
  main.boxSecond = &second;

  const json& change = member(doc, "change");
  GameObject& swap = place(scene, "Change", point(member(change, "position"), "change.position"));
  swap.addComponent<ChangeControl>().radius = number(change, "radius");

  GameObject& backdrop = place(scene, "Background", engine.camera().position);
  // Camera size is half the visible height: a size of 5 gives a picture 10 high, and an aspect of
  // 0.6 makes it 6 wide. The aspect is read once, during the build.
  const float height = engine.camera().size * 2;
  backdrop.addComponent<engine::SpriteRenderer>("background", engine::Color::white(), "Default", -100).size = {
      height * engine.camera().aspect(), height};

  // The launcher copies the catapult's position but is not its child, so moving the catapult later
  // does not carry the launcher along. The anchor is the launcher's child.
  GameObject& launcher = place(scene, "Launcher", catapult.transform().position());
  launcher.addComponent<engine::SpriteRenderer>("launcher", engine::Color::white(), "Default", -10).size = {1.6f, 1.6f};
  GameObject& anchor = place(scene, "paotai_AP", catapult.transform().position(), &launcher.transform());
  launcher.addComponent<DrawLine>().paotai_AP = &anchor;

  // An empty list gives a field without pots. An entry that lacks its position or size stops the
  // whole build.
  for (const json& p : member(doc, "pots")) {
    GameObject& pot = place(scene, "Pot", point(member(p, "position"), "pots.position"));
    pot.setLayer(physics.layer("Pot"));
    triggerBox(pot, point(member(p, "size"), "pots.size"));
    pot.addComponent<Pot>();
  }

  buildLamps(scene, member(doc, "lamps"));
  buildBoostButtons(scene, member(doc, "boosts"));

  main.targetIcon = &place(scene, "Target_Icon", point(member(doc, "targetIcon"), "targetIcon"));
  GameObject& popoTarget = place(scene, "Popo_target", point(member(doc, "popoTarget"), "popoTarget"));
  GameObject& scores = place(scene, "CanvasScore", {0, 0});
  buildLevelHud(scene, {&main, &backdrop, &anchor, &scores, &doc});
  GameObject& popups = engine::createCanvas(scene, "Canvas");
  buildPopups(popups, stateMachine);
  // The pointer is dereferenced at once, so buildPopups has to put a MenuManager on this canvas
  // before this line. The work and share windows are attached to it below.
  MenuManager& menus = *popups.getComponent<MenuManager>();
  // The work and share buttons click through the same sound player as the popups'.
  ScreenHooks::of(scene.engine()).playSound = [&e = scene.engine()](const std::string& clip) {
    FieldHooks::of(e).sound(clip);
  };
  menus.workWindows = &buildWorkCanvas(scene);
  buildPacketLayer(scene, popoTarget);
  menus.shareWindows = &buildShareCanvas(scene);
  buildGuidanceMask(scene);
  buildWalletCanvas(scene);
}

// Clearing the error first keeps a failure of an earlier build from being reported for this one.
void buildGameScene(engine::Scene& scene) {
  engine::Engine& engine = scene.engine();
  std::string& error = engine.services().get<GameSceneBuild>().error;
  error.clear();
  const std::string file = engine.resources().locate(kSceneFile).string();
  auto doc = engine.resources().loadTable(kSceneFile);
  // The handlers go from special to general: SceneFileError is a runtime_error, so the general
  // handler would take it if it came first. json::exception derives from std::exception only and
  // needs its own. Exceptions of other types leave this function.
  try {
    if (!doc || !doc->is_object()) throw SceneFileError("missing or not a JSON object");
    setUpLayers(engine.physics(), *doc);
    registerTemplates(engine, number(*doc, "bubbleSize"));
    registerFieldEffects(engine, number(*doc, "bubbleSize"));
    build(scene, *doc);
  } catch (const SceneFileError& e) {
    // The path can be empty when the file was not located; the resource name then stands in, so
    // the message still says what was looked for.
    error = "scene file " + (file.empty() ? std::string(kSceneFile) : file) + ": " + e.what();
  } catch (const CatalogueError& e) {
    error = e.what();
  } catch (const json::exception& e) {
    error = "scene file " + file + ": " + e.what();
  } catch (const std::runtime_error& e) {
    error = "scene file " + file + ": " + e.what();
  }
  if (!error.empty()) spdlog::error("{}", error);
}

}  // namespace

// Registering reads nothing from the scene file, so a bad file shows up only when "game" is
// loaded.
void registerGameScene(engine::Engine& engine) { engine.registerScene("game", buildGameScene); }

// The reference is to the stored string itself, which the next build clears; copy it to keep a
// message.
const std::string& gameSceneError(engine::Engine& engine) { return engine.services().get<GameSceneBuild>().error; }
