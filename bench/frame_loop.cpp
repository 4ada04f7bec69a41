// One engine frame with a game-sized scene: 1,000 active objects with a per-frame component,
// 800 of them bubbles with circle colliders in a full hexagonal field, a few falling bodies,
// and the handful of physics queries a turn of play makes each frame.
#include <benchmark/benchmark.h>

#include <cmath>
#include <filesystem>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "engine/Collider2D.h"
#include "engine/Component.h"
#include "engine/Engine.h"
#include "engine/Physics.h"
#include "engine/Rigidbody2D.h"

using namespace engine;

namespace {

constexpr int kObjects = 1000;
constexpr int kBubbles = 800;
constexpr int kColumns = 11;
constexpr int kFalling = 8;

// A little per-frame work, as a bubble's or a popup's update does.
struct Worker : Component {
  float phase = 0;
  float acc = 0;
  void update() override {
    phase += engine().time().deltaTime;
    acc += std::sin(phase) * 0.5f;
  }
};

// Sends fallen bodies back to the top so the scene stays the same from frame to frame.
struct Recycler : Component {
  Rigidbody2D* rb = nullptr;
  void start() override { rb = getComponent<Rigidbody2D>(); }
  void fixedUpdate() override {
    if (transform().position().y < -40.f) {
      transform().setPosition({transform().position().x, 6.f});
      rb->setVelocity({0, 0});
    }
  }
};

// The queries one frame of play makes: the shot's look-ahead rays, the aim line, a neighbour
// refresh and a flood-fill step.
struct Player : Component {
  uint32_t ball = 0, notMesh = 0;
  std::size_t found = 0;
  float t = 0;
  void start() override {
    auto& p = engine().physics();
    ball = p.mask({"Ball"});
    notMesh = ~p.mask({"Mesh"});
  }
  void update() override {
    auto& p = engine().physics();
    t += 0.01f;
    Vec2 from{0, -8};
    Vec2 dir = Vec2{std::sin(t) * 0.6f, 1}.normalized();
    for (float dx : {-0.3f, 0.f, 0.3f}) found += p.raycastAll(from + Vec2{dx, 0}, dir, 10000.f, ball).size();
    found += p.linecastAll(from, from + dir * 100.f, notMesh).size();
    Vec2 at{0.67f * float(int(t * 10) % kColumns) - 3.35f, 5.f - 0.58f * float(int(t * 7) % 60)};
    found += p.overlapCircle(at, 0.5f, ball).size();
    found += p.overlapCircle(at, 1.0f, ball).size();
  }
};

struct Scene800 {
  std::filesystem::path dir;
  std::unique_ptr<Engine> engine;
  GameObject* meshes = nullptr;

  Scene800() {
    dir = std::filesystem::temp_directory_path() / ("pellaro-bench-" + std::to_string(std::random_device{}()));
    std::filesystem::create_directories(dir);
    EngineConfig cfg;
    cfg.dataDir = dir;
    cfg.headless = true;
    engine = std::make_unique<Engine>(cfg);
    auto& p = engine->physics();
    const int ballLayer = p.defineLayer("Ball");
    p.defineLayer("Mesh");
    p.defineLayer("NewBall");
    const int falling = p.defineLayer("Falling");
    p.setLayerCollision(falling, ballLayer, false);

    Scene& s = engine->activeScene();
    Scene::BuildScope scope(s);
    meshes = &s.createObject("-Meshes");
    GameObject& balls = s.createObject("-Ball", &meshes->transform());
    int made = 0;
    for (int i = 0; i < kBubbles; ++i, ++made) {
      int row = i / kColumns, col = i % kColumns;
      float offset = (row % 2) ? 0.33f : 0.f;
      GameObject& b = s.createObject("ball" + std::to_string(i), &balls.transform());
      b.transform().setLocalPosition({-3.35f + offset + 0.67f * float(col), 5.f - 0.58f * float(row)});
      b.setLayer(ballLayer);
      b.addComponent<CircleCollider2D>().setRadius(0.3f);
      b.addComponent<Worker>();
    }
    for (int i = 0; i < kFalling; ++i, ++made) {
      GameObject& f = s.createObject("falling" + std::to_string(i));
      f.transform().setPosition({-3.f + 0.8f * float(i), 6.f - 5.f * float(i)});
      f.setLayer(falling);
      f.addComponent<CircleCollider2D>().setRadius(0.3f);
      auto& rb = f.addComponent<Rigidbody2D>();
      rb.setFreezeRotation(true);
      f.addComponent<Recycler>();
      f.addComponent<Worker>();
    }
    s.createObject("player").addComponent<Player>();
    ++made;
    for (; made < kObjects; ++made) s.createObject("ui" + std::to_string(made)).addComponent<Worker>();
  }
  ~Scene800() {
    engine.reset();
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
  }
};

void BM_Frame(benchmark::State& state) {
  Scene800 scene;
  scene.engine->runFrames(10);
  for (auto _ : state) scene.engine->stepHeadless();
  state.counters["colliders"] = double(scene.engine->physics().colliderCount());
}
BENCHMARK(BM_Frame)->Unit(benchmark::kMicrosecond);

// The same with the field scrolling a little every frame, so every query re-syncs all 800.
void BM_FrameScrolling(benchmark::State& state) {
  Scene800 scene;
  scene.engine->runFrames(10);
  float y = 0;
  for (auto _ : state) {
    y = y > 0.5f ? 0.f : y + 0.001f;
    scene.meshes->transform().setPosition({0, y});
    scene.engine->stepHeadless();
  }
}
BENCHMARK(BM_FrameScrolling)->Unit(benchmark::kMicrosecond);

}  // namespace
