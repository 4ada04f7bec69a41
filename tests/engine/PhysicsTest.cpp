#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "engine/Collider2D.h"
#include "engine/Component.h"
#include "engine/Engine.h"
#include "engine/Physics.h"
#include "engine/Rigidbody2D.h"
#include "tests/support/TempDir.h"

using namespace engine;

namespace {

// One fixed step per frame, so frame counts are step counts.
struct PhysicsTest : ::testing::Test {
  TempDir dir;
  std::unique_ptr<Engine> e;
  PhysicsTest() {
    EngineConfig cfg;
    cfg.dataDir = dir.path();
    cfg.headless = true;
    cfg.headlessFrameTime = 0.02f;
    e = std::make_unique<Engine>(cfg);
  }
  PhysicsWorld& physics() { return e->physics(); }
  GameObject& object(const std::string& name, Vec2 at, Transform* parent = nullptr) {
    GameObject& o = e->activeScene().createObject(name, parent);
    o.transform().setPosition(at);
    return o;
  }
  CircleCollider2D& circle(const std::string& name, Vec2 at, float r, int layer = 0, Transform* parent = nullptr) {
    GameObject& o = object(name, at, parent);
    o.setLayer(layer);
    auto& c = o.addComponent<CircleCollider2D>();
    c.setRadius(r);
    return c;
  }
  BoxCollider2D& box(const std::string& name, Vec2 at, Vec2 size, int layer = 0) {
    GameObject& o = object(name, at);
    o.setLayer(layer);
    auto& b = o.addComponent<BoxCollider2D>();
    b.setSize(size);
    return b;
  }
};

std::vector<std::string> names(const std::vector<Collider2D*>& cs) {
  std::vector<std::string> out;
  for (auto* c : cs) out.push_back(c->gameObject().name());
  return out;
}
std::vector<std::string> names(const std::vector<RaycastHit2D>& hits) {
  std::vector<std::string> out;
  for (auto& h : hits) out.push_back(h.collider->gameObject().name());
  return out;
}
using Names = std::vector<std::string>;

// Writes every contact hook it receives as "<own> <hook> <other>".
struct ContactLog : Component {
  std::vector<std::string>* log;
  explicit ContactLog(std::vector<std::string>* l) : log(l) {}
  void note(const char* what, Collider2D& other) { log->push_back(gameObject().name() + " " + what + " " + other.gameObject().name()); }
  void onTriggerEnter2D(Collider2D& o) override { note("tenter", o); }
  void onTriggerStay2D(Collider2D& o) override { note("tstay", o); }
  void onTriggerExit2D(Collider2D& o) override { note("texit", o); }
  void onCollisionEnter2D(const Collision2D& c) override { note("center", *c.collider); }
  void onCollisionStay2D(const Collision2D& c) override { note("cstay", *c.collider); }
  void onCollisionExit2D(const Collision2D& c) override { note("cexit", *c.collider); }
};

}  // namespace

TEST_F(PhysicsTest, LayersAreNamedMaskedAndPaired) {
  EXPECT_EQ(physics().layer("Default"), 0);
  int ball = physics().defineLayer("Ball");
  int mesh = physics().defineLayer("Mesh");
  EXPECT_EQ(ball, 1);
  EXPECT_EQ(mesh, 2);
  EXPECT_EQ(physics().defineLayer("Ball"), ball);  // the same name keeps its index
  EXPECT_EQ(physics().layer("NewBall"), -1);
  EXPECT_EQ(physics().defineLayer(""), -1);
  EXPECT_TRUE(physics().defineLayer(9, "NewBall"));
  EXPECT_FALSE(physics().defineLayer(10, "NewBall"));  // taken by 9
  EXPECT_FALSE(physics().defineLayer(32, "Border"));
  EXPECT_EQ(physics().mask({"Ball", "NewBall"}), (1u << ball) | (1u << 9));
  EXPECT_EQ(physics().mask({"Ball", "Nothing"}), 1u << ball);  // unknown names add nothing
  EXPECT_TRUE(physics().layersCollide(ball, mesh));
  physics().setLayerCollision(ball, mesh, false);
  EXPECT_FALSE(physics().layersCollide(mesh, ball));  // both ways
  EXPECT_TRUE(physics().layersCollide(ball, ball));
  int added = 0;
  while (physics().defineLayer("L" + std::to_string(added)) >= 0) ++added;
  EXPECT_EQ(added, 28);  // 32 less the four named above
  EXPECT_EQ(physics().layerName(ball), "Ball");
}

TEST_F(PhysicsTest, QueriesAnswerOnlyTheLayersAskedForNearestFirst) {
  int ball = physics().defineLayer("Ball");
  int mesh = physics().defineLayer("Mesh");
  circle("far", {2.0f, 0}, 0.3f, ball);
  circle("near", {0.7f, 0}, 0.3f, ball);
  circle("cell", {1.3f, 0}, 0.3f, mesh);
  auto& trig = circle("trigger", {3.0f, 0}, 0.3f, ball);
  trig.setTrigger(true);  // queries hit triggers

  EXPECT_EQ(names(physics().overlapCircle({0, 0}, 5.f, physics().mask({"Ball"}))), (Names{"near", "far", "trigger"}));
  EXPECT_EQ(names(physics().overlapCircle({0, 0}, 5.f)), (Names{"near", "cell", "far", "trigger"}));
  EXPECT_EQ(names(physics().overlapCircle({0, 0}, 5.f, physics().mask({"Mesh"}))), (Names{"cell"}));
  EXPECT_EQ(names(physics().overlapCircle({0, 0}, 0.45f)), (Names{"near"}));  // touches 0.4..1.0
  EXPECT_TRUE(physics().overlapCircle({0, 0}, 0.35f).empty());

  auto hits = physics().raycastAll({0, 0}, {1, 0}, 100.f, physics().mask({"Ball"}));
  ASSERT_EQ(names(hits), (Names{"near", "far", "trigger"}));
  EXPECT_NEAR(hits[0].distance, 0.4f, 1e-5f);
  EXPECT_NEAR(hits[0].point.x, 0.4f, 1e-5f);
  EXPECT_NEAR(hits[0].normal.x, -1.f, 1e-5f);
  EXPECT_NEAR(hits[0].fraction, 0.004f, 1e-6f);
  EXPECT_NEAR(hits[1].distance, 1.7f, 1e-5f);
  // Unscaled directions and long casts stay exact.
  auto far = physics().raycastAll({-1000.f, 0}, {5, 0}, 10000.f, physics().mask({"Ball"}));
  ASSERT_EQ(names(far), (Names{"near", "far", "trigger"}));
  EXPECT_NEAR(far[0].distance, 1000.4f, 1e-3f);
  EXPECT_EQ(names(physics().raycastAll({0, 0}, {1, 0}, 1.5f)), (Names{"near", "cell"}));
  EXPECT_EQ(names(physics().raycastAll({0, 0}, {1, 0})), (Names{"near", "cell", "far", "trigger"}));
  EXPECT_EQ(names(physics().linecastAll({4, 0}, {1.5f, 0})), (Names{"trigger", "far", "cell"}));
  EXPECT_EQ(names(physics().linecastAll({0, 0}, {3, 0}, ~physics().mask({"Mesh"}))), (Names{"near", "far", "trigger"}));

  auto first = physics().raycast({0, 0}, {1, 0}, 100.f, physics().mask({"Mesh"}));
  ASSERT_TRUE(first);
  EXPECT_EQ(first->collider->gameObject().name(), "cell");
  EXPECT_FALSE(physics().raycast({0, 0}, {-1, 0}));
  EXPECT_FALSE(physics().linecast({0, 0}, {0.2f, 0}));
  EXPECT_EQ(physics().overlapPoint({2.1f, 0})->gameObject().name(), "far");
  EXPECT_EQ(physics().overlapPoint({2.1f, 0}, physics().mask({"Mesh"})), nullptr);
}

TEST_F(PhysicsTest, QueriesTestTheTrueShapeNotItsBox) {
  box("square", {0, 0}, {1, 1});
  auto& turned = box("diamond", {4, 0}, {1, 1});
  turned.transform().setRotation(45);
  // Near the square's corner: inside its bounding box region but not touching the shape.
  EXPECT_TRUE(physics().overlapCircle({0.75f, 0.75f}, 0.3f).empty());
  EXPECT_EQ(names(physics().overlapCircle({0.75f, 0.75f}, 0.36f)), (Names{"square"}));
  // The diamond's axis-aligned bounds reach x = 4 ± 0.707, its shape only along the axes.
  EXPECT_EQ(physics().overlapPoint({4.6f, 0}), &turned);
  EXPECT_EQ(physics().overlapPoint({4.45f, 0.45f}), nullptr);
  Bounds2D b = turned.bounds();
  EXPECT_NEAR(b.max.x, 4.f + std::sqrt(0.5f), 1e-5f);

  auto hit = physics().raycast({0, 3}, {0, -1});
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit->collider->gameObject().name(), "square");
  EXPECT_NEAR(hit->distance, 2.5f, 1e-5f);
  EXPECT_NEAR(hit->normal.y, 1.f, 1e-5f);
  auto slanted = physics().raycast({4, 3}, {0, -1});
  ASSERT_TRUE(slanted);
  EXPECT_NEAR(slanted->distance, 3.f - std::sqrt(0.5f), 1e-5f);
  EXPECT_NEAR(slanted->normal.x, std::sqrt(0.5f), 1e-5f);  // the upper-right face
  EXPECT_NEAR(slanted->normal.y, std::sqrt(0.5f), 1e-5f);
}

TEST_F(PhysicsTest, ACastFromInsideAShapeSkipsThatShape) {
  box("wall", {0, 0}, {2, 2});
  circle("ball", {3, 0}, 0.5f);
  EXPECT_EQ(names(physics().raycastAll({0, 0}, {1, 0})), (Names{"ball"}));
  EXPECT_EQ(names(physics().linecastAll({0.2f, 0}, {-3, 0})), (Names{}));
  EXPECT_EQ(names(physics().raycastAll({3, 0}, {-1, 0})), (Names{"wall"}));
  // Its overlap queries still see it.
  EXPECT_EQ(names(physics().overlapCircle({0, 0}, 0.1f)), (Names{"wall"}));
}

TEST_F(PhysicsTest, MovingAParentMovesItsCollidersForTheNextQuery) {
  GameObject& field = object("-Meshes", {0, 0});
  GameObject& balls = object("-Ball", {0, 0}, &field.transform());
  auto& b = circle("ball1", {1, 1}, 0.3f, 0, &balls.transform());
  EXPECT_EQ(physics().overlapPoint({1, 1}), &b);
  field.transform().setPosition({0, -0.58f});  // scroll the field, no step in between
  EXPECT_EQ(physics().overlapPoint({1, 1}), nullptr);
  EXPECT_EQ(physics().overlapPoint({1, 0.42f}), &b);
  EXPECT_NEAR(b.center().y, 0.42f, 1e-6f);

  // Rotation and scale of a parent carry over to offset and size.
  field.transform().setPosition({0, 0});
  field.transform().setRotation(90);
  EXPECT_EQ(physics().overlapPoint({-1, 1}), &b);
  field.transform().setRotation(0);
  balls.transform().setLocalScale({2, 2});  // the ball now sits at (2, 2) with radius 0.6
  b.setOffset({0.25f, 0});                  // scaled too: 0.5 to the right
  EXPECT_EQ(physics().overlapPoint({3.05f, 2}), &b);
  EXPECT_EQ(physics().overlapPoint({3.15f, 2}), nullptr);
  auto bounds = b.bounds();
  EXPECT_NEAR(bounds.min.x, 1.9f, 1e-5f);
  EXPECT_NEAR(bounds.max.x, 3.1f, 1e-5f);

  // A layer change is seen at once too.
  int mesh = physics().defineLayer("Mesh");
  EXPECT_TRUE(physics().overlapCircle({2.5f, 2}, 0.1f, physics().mask({"Mesh"})).empty());
  b.gameObject().setLayer(mesh);
  EXPECT_EQ(physics().overlapCircle({2.5f, 2}, 0.1f, physics().mask({"Mesh"})).size(), 1u);
}

// A query re-syncs only the colliders whose transform, or one above it, changed since the last
// one; a change far up the chain, a reparenting or a layer change must still reach them.
TEST_F(PhysicsTest, EachQuerySeesEveryChangeAboveAColliderSinceTheLastOne) {
  GameObject& top = object("top", {0, 0});
  GameObject& mid = object("mid", {5, 0}, &top.transform());
  auto& deep = circle("deep", {5, 0}, 0.3f, 0, &mid.transform());
  auto& still = circle("still", {-5, 0}, 0.3f);
  GameObject& other = object("other", {0, 5});
  EXPECT_EQ(physics().overlapPoint({5, 0}), &deep);
  still.transform().setPosition({-5, 1});  // a query in between syncs this one alone
  EXPECT_EQ(physics().overlapPoint({-5, 1}), &still);
  EXPECT_EQ(physics().overlapPoint({5, 0}), &deep);

  top.transform().setPosition({0, 1});
  EXPECT_EQ(physics().overlapPoint({5, 1}), &deep) << "two levels up";
  mid.transform().setParent(&other.transform(), false);  // mid's local (5, 0) now counts from (0, 5)
  EXPECT_EQ(physics().overlapPoint({5, 5}), &deep) << "a reparented parent";
  EXPECT_EQ(physics().overlapPoint({5, 1}), nullptr);
  EXPECT_EQ(physics().overlapPoint({-5, 1}), &still) << "unmoved, still in place";

  int mesh = physics().defineLayer("Mesh");
  e->stepHeadless();  // a physics step syncs too
  deep.gameObject().setLayer(mesh);
  EXPECT_EQ(physics().overlapCircle({5, 5}, 0.1f, physics().mask({"Mesh"})).size(), 1u);
  EXPECT_TRUE(physics().overlapCircle({-5, 1}, 0.1f, physics().mask({"Mesh"})).empty());
}

TEST_F(PhysicsTest, DestroyedDisabledAndInactiveCollidersVanishFromQueries) {
  auto& a = circle("a", {0, 0}, 0.5f);
  auto& b = circle("b", {1, 0}, 0.5f);
  auto& c = circle("c", {2, 0}, 0.5f);
  auto& d = circle("d", {3, 0}, 0.5f);
  GameObject& parent = object("parent", {5, 0});
  circle("child", {5, 0}, 0.5f, 0, &parent.transform());
  EXPECT_EQ(physics().raycastAll({-2, 0}, {1, 0}).size(), 5u);

  e->destroy(a.gameObject());            // removed only at the end of the frame
  b.gameObject().setActive(false);
  c.setEnabled(false);
  d.gameObject().removeComponent(d);     // the component goes at the end of the frame
  parent.setActive(false);
  EXPECT_TRUE(physics().raycastAll({-2, 0}, {1, 0}).empty());
  EXPECT_TRUE(physics().overlapCircle({2.5f, 0}, 10).empty());
  e->runFrames(2);
  EXPECT_TRUE(physics().raycastAll({-2, 0}, {1, 0}).empty());
  EXPECT_EQ(physics().colliderCount(), 0u);

  b.gameObject().setActive(true);
  c.setEnabled(true);
  parent.setActive(true);
  EXPECT_EQ(names(physics().raycastAll({-2, 0}, {1, 0})), (Names{"b", "c", "child"}));
}

TEST_F(PhysicsTest, BadQueryInputsFindNothing) {
  circle("a", {0, 0}, 0.5f);
  const float nan = std::numeric_limits<float>::quiet_NaN();
  EXPECT_TRUE(physics().raycastAll({0, -2}, {0, 0}).empty());
  EXPECT_TRUE(physics().raycastAll({0, -2}, {0, 1}, 0).empty());
  EXPECT_TRUE(physics().raycastAll({0, -2}, {0, 1}, -3).empty());
  EXPECT_TRUE(physics().raycastAll({nan, -2}, {0, 1}).empty());
  EXPECT_TRUE(physics().raycastAll({0, -2}, {0, nan}).empty());
  EXPECT_TRUE(physics().linecastAll({0, -2}, {0, -2}).empty());
  EXPECT_TRUE(physics().overlapCircle({0, 0}, -1).empty());
  EXPECT_TRUE(physics().overlapCircle({0, 0}, nan).empty());
  EXPECT_TRUE(physics().overlapCircle({nan, 0}, 1).empty());
  EXPECT_EQ(physics().raycastAll({0, -2}, {0, 1}).size(), 1u);
}

TEST_F(PhysicsTest, ADynamicBodyFallsAndItsTransformFollows) {
  physics().setGravity({0, -10});
  GameObject& holder = object("holder", {10, 5});
  GameObject& o = object("faller", {10, 5}, &holder.transform());
  o.addComponent<CircleCollider2D>().setRadius(0.3f);
  auto& rb = o.addComponent<Rigidbody2D>();
  GameObject& floating = object("floating", {0, 5});
  floating.addComponent<CircleCollider2D>().setRadius(0.3f);
  floating.addComponent<Rigidbody2D>().setGravityScale(0);

  e->runFrames(10);
  // Box2D integrates v += g·dt, then x += v·dt: after n steps y = y0 − g·dt²·n(n+1)/2.
  const float expected = 5.f - 10.f * 0.02f * 0.02f * 55.f;
  EXPECT_NEAR(o.transform().position().y, expected, 1e-4f);
  EXPECT_NEAR(rb.position().y, expected, 1e-6f);
  EXPECT_NEAR(rb.velocity().y, -2.f, 1e-4f);
  EXPECT_NEAR(o.transform().localPosition().y, expected - 5.f, 1e-4f);  // world → local
  EXPECT_EQ(o.transform().position().x, 10.f);
  EXPECT_EQ(floating.transform().position(), (Vec2{0, 5}));
  // Queries see the body where it is now.
  EXPECT_EQ(physics().overlapPoint({10, expected})->gameObject().name(), "faller");

  // Moving the transform by hand teleports the body, also through a parent.
  holder.transform().setPosition({20, 5});
  EXPECT_NEAR(rb.position().x, 20.f, 1e-5f);
  e->runFrames(1);
  EXPECT_NEAR(o.transform().position().x, 20.f, 1e-5f);
  EXPECT_NEAR(rb.velocity().y, -2.2f, 1e-4f);  // the velocity was kept
}

TEST_F(PhysicsTest, ForcesImpulsesAndMassChangeTheVelocity) {
  physics().setGravity({0, 0});
  auto& rb = object("a", {0, 0}).addComponent<Rigidbody2D>();
  rb.gameObject().addComponent<CircleCollider2D>();
  rb.setMass(2);
  rb.addForce({10, 0});  // acts over one step
  physics().step(0.02f);
  EXPECT_NEAR(rb.velocity().x, 10.f * 0.02f / 2.f, 1e-6f);
  physics().step(0.02f);
  EXPECT_NEAR(rb.velocity().x, 0.1f, 1e-6f);  // the force does not stay
  rb.addForce({0, 4}, ForceMode2D::Impulse);
  EXPECT_NEAR(rb.velocity().y, 2.f, 1e-6f);
  rb.setMass(-1);  // refused
  EXPECT_EQ(rb.mass(), 2.f);
  rb.setVelocity({0, 0});
  rb.setFreezeRotation(true);  // keeps the mass
  rb.addForce({0, 4}, ForceMode2D::Impulse);
  EXPECT_NEAR(rb.velocity().y, 2.f, 1e-6f);

  // Settings made inside a build scope apply when the body is created.
  Scene& s = e->activeScene();
  Rigidbody2D* late = nullptr;
  {
    Scene::BuildScope scope(s);
    GameObject& b = s.createObject("b");
    late = &b.addComponent<Rigidbody2D>();
    late->setVelocity({1, 0});
    late->addForce({0, 50});
    EXPECT_FALSE(late->inWorld());
  }
  ASSERT_TRUE(late->inWorld());
  physics().step(0.02f);
  EXPECT_NEAR(late->velocity().x, 1.f, 1e-6f);
  EXPECT_NEAR(late->velocity().y, 1.f, 1e-6f);  // 50 · 0.02 / 1
}

TEST_F(PhysicsTest, KinematicBodiesMoveByMovePositionAndVelocity) {
  auto& rb = object("platform", {0, 0}).addComponent<Rigidbody2D>();
  rb.gameObject().addComponent<BoxCollider2D>();
  rb.setBodyType(BodyType2D::Kinematic);
  rb.movePosition({1, 0.5f});
  physics().step(0.02f);
  EXPECT_NEAR(rb.transform().position().x, 1.f, 1e-5f);
  EXPECT_NEAR(rb.transform().position().y, 0.5f, 1e-5f);
  EXPECT_EQ(rb.velocity(), (Vec2{0, 0}));  // as before the move
  rb.setVelocity({0, -1});                 // no gravity on a kinematic body
  for (int i = 0; i < 5; ++i) physics().step(0.02f);
  EXPECT_NEAR(rb.transform().position().y, 0.4f, 1e-5f);
  EXPECT_EQ(physics().overlapPoint({1, -0.05f}), rb.gameObject().getComponent<BoxCollider2D>());
}

TEST_F(PhysicsTest, CollidersJoinAndLeaveARigidbodyAsItComesAndGoes) {
  physics().setGravity({0, -10});
  GameObject& o = object("o", {0, 5});
  auto& own = o.addComponent<BoxCollider2D>();
  auto& child = circle("child", {1, 5}, 0.25f, 0, &o.transform());
  EXPECT_EQ(own.attachedRigidbody(), nullptr);
  auto& rb = o.addComponent<Rigidbody2D>();
  EXPECT_EQ(own.attachedRigidbody(), &rb);
  EXPECT_EQ(child.attachedRigidbody(), &rb);
  e->runFrames(20);
  float y = o.transform().position().y;
  EXPECT_LT(y, 4.5f);
  EXPECT_EQ(child.transform().localPosition(), (Vec2{1, 0}));  // carried, not simulated apart
  EXPECT_EQ(physics().overlapPoint({1, y}), &child);

  rb.setSimulated(false);  // out of the simulation and the queries, frozen in place
  e->runFrames(5);
  EXPECT_EQ(physics().overlapPoint({1, y}), nullptr);
  EXPECT_EQ(o.transform().position().y, y);
  rb.setSimulated(true);
  rb.setVelocity({0, 0});
  EXPECT_EQ(physics().overlapPoint({1, y}), &child);

  o.removeComponent(rb);  // as the snapping bubble loses its body
  EXPECT_EQ(own.attachedRigidbody(), nullptr);
  e->runFrames(20);
  EXPECT_EQ(o.transform().position().y, y);  // static now
  EXPECT_EQ(physics().overlapPoint({1, y}), &child);
  EXPECT_EQ(physics().overlapPoint({0, y}), &own);
  EXPECT_EQ(physics().bodyCount(), 0u);
}

TEST_F(PhysicsTest, TriggersEnterStayAndExitOnceEach) {
  std::vector<std::string> log;
  auto& zone = box("zone", {0, 0}, {1, 1});
  zone.setTrigger(true);
  zone.gameObject().addComponent<ContactLog>(&log);
  GameObject& ball = object("ball", {-3, 0});
  ball.addComponent<CircleCollider2D>().setRadius(0.2f);
  ball.addComponent<Rigidbody2D>().setGravityScale(0);
  ball.addComponent<ContactLog>(&log);

  auto stepLog = [&] {
    log.clear();
    physics().step(0.02f);
    std::sort(log.begin(), log.end());
    return log;
  };
  EXPECT_EQ(stepLog(), (Names{}));
  ball.transform().setPosition({0.3f, 0});
  EXPECT_EQ(stepLog(), (Names{"ball tenter zone", "zone tenter ball"}));
  EXPECT_EQ(stepLog(), (Names{"ball tstay zone", "zone tstay ball"}));
  ball.transform().setPosition({-0.3f, 0.2f});  // still inside
  EXPECT_EQ(stepLog(), (Names{"ball tstay zone", "zone tstay ball"}));
  ball.transform().setPosition({3, 0});
  EXPECT_EQ(stepLog(), (Names{"ball texit zone", "zone texit ball"}));
  EXPECT_EQ(stepLog(), (Names{}));
  // Leaving the world while inside: the one still there hears the exit; the one that left
  // hears nothing, and enters again when it comes back.
  ball.transform().setPosition({0, 0});
  EXPECT_EQ(stepLog(), (Names{"ball tenter zone", "zone tenter ball"}));
  ball.setActive(false);
  EXPECT_EQ(stepLog(), (Names{"zone texit ball"}));
  ball.setActive(true);
  EXPECT_EQ(stepLog(), (Names{"ball tenter zone", "zone tenter ball"}));
  zone.setEnabled(false);
  EXPECT_EQ(stepLog(), (Names{"ball texit zone"}));
  zone.setEnabled(true);
  EXPECT_EQ(stepLog(), (Names{"ball tenter zone", "zone tenter ball"}));
  ball.transform().setPosition({3, 0});
  EXPECT_EQ(stepLog(), (Names{"ball texit zone", "zone texit ball"}));
  // Turning the trigger solid ends the trigger pair; the solid one begins.
  ball.transform().setPosition({0, 0.65f});
  EXPECT_EQ(stepLog(), (Names{"ball tenter zone", "zone tenter ball"}));
  zone.setTrigger(false);
  EXPECT_EQ(stepLog(), (Names{"ball center zone", "ball texit zone", "zone center ball", "zone texit ball"}));
}

// Steps with no dynamic body have nothing to move and no pair to touch; the colliders moved
// meanwhile must still be where their transforms are for the next query and the next body.
TEST_F(PhysicsTest, CollidersMovedWhileNothingMovesAreInPlaceForTheNextQueryAndBody) {
  std::vector<std::string> log;
  auto& zone = box("zone", {0, 0}, {1, 1});
  zone.setTrigger(true);
  zone.gameObject().addComponent<ContactLog>(&log);
  EXPECT_EQ(names(physics().overlapCircle({0, 0}, 0.1f)), (Names{"zone"}));
  for (float x : {1.f, 2.5f, 5.f}) {
    zone.transform().setPosition({x, 0});
    physics().step(0.02f);
  }
  EXPECT_EQ(names(physics().overlapCircle({5, 0}, 0.1f)), (Names{"zone"}));
  EXPECT_TRUE(physics().overlapCircle({0, 0}, 0.1f).empty());

  zone.transform().setPosition({10, 0});
  physics().step(0.02f);
  GameObject& ball = object("ball", {10, 0.2f});
  ball.addComponent<CircleCollider2D>().setRadius(0.2f);
  ball.addComponent<Rigidbody2D>().setGravityScale(0);
  log.clear();
  physics().step(0.02f);
  std::sort(log.begin(), log.end());
  EXPECT_EQ(log, (Names{"zone tenter ball"}));
}

TEST_F(PhysicsTest, ContactHooksReachDisabledComponentsToo) {
  // A falling bubble has its per-frame behaviour off and must still hear the pot it drops into.
  std::vector<std::string> log;
  auto& pot = box("pot", {0, 0}, {2, 1});
  pot.setTrigger(true);
  GameObject& ball = object("ball", {0, 0});
  ball.addComponent<CircleCollider2D>().setRadius(0.3f);
  ball.addComponent<Rigidbody2D>().setGravityScale(0);
  ball.addComponent<ContactLog>(&log).setEnabled(false);
  physics().step(0.02f);
  EXPECT_EQ(log, (Names{"ball tenter pot"}));
}

TEST_F(PhysicsTest, SolidContactsReportTheOtherSide) {
  physics().setGravity({0, -10});
  auto& ground = box("ground", {0, 0}, {10, 1});
  GameObject& ball = object("ball", {0, 2});
  auto& bc = ball.addComponent<CircleCollider2D>();
  bc.setRadius(0.5f);
  auto& rb = ball.addComponent<Rigidbody2D>();
  struct Catch : Component {
    std::vector<Collision2D> enters;
    int stays = 0, exits = 0;
    void onCollisionEnter2D(const Collision2D& c) override { enters.push_back(c); }
    void onCollisionStay2D(const Collision2D&) override { ++stays; }
    void onCollisionExit2D(const Collision2D&) override { ++exits; }
  };
  auto& seen = ball.addComponent<Catch>();
  auto& groundSeen = ground.gameObject().addComponent<Catch>();
  e->runFrames(100);

  ASSERT_EQ(seen.enters.size(), 1u);
  const Collision2D& c = seen.enters[0];
  EXPECT_EQ(c.collider, &ground);
  EXPECT_EQ(c.otherCollider, &bc);
  EXPECT_EQ(c.rigidbody, nullptr);
  EXPECT_EQ(c.otherRigidbody, &rb);
  EXPECT_EQ(&c.gameObject(), &ground.gameObject());
  EXPECT_GE(c.contactCount, 1);
  EXPECT_NEAR(c.normal.y, 1.f, 1e-4f);  // from the ground towards the ball
  EXPECT_NEAR(c.point.y, 0.5f, 0.05f);
  EXPECT_GT(c.relativeVelocity.y, 4.f);  // the ground's velocity minus the ball's falling one
  ASSERT_EQ(groundSeen.enters.size(), 1u);
  EXPECT_NEAR(groundSeen.enters[0].normal.y, -1.f, 1e-4f);
  EXPECT_LT(groundSeen.enters[0].relativeVelocity.y, -4.f);
  EXPECT_GT(seen.stays, 50);
  EXPECT_EQ(seen.exits, 0);
  EXPECT_NEAR(ball.transform().position().y, 1.f, 0.03f);  // resting on the ground
}

TEST_F(PhysicsTest, TheLayerMatrixStopsCollisions) {
  physics().setGravity({0, -10});
  int ballLayer = physics().defineLayer("Ball");
  int meshLayer = physics().defineLayer("Mesh");
  std::vector<std::string> log;
  box("ground", {0, 0}, {10, 1}, meshLayer).gameObject().addComponent<ContactLog>(&log);
  auto& ball = circle("ball", {0, 2}, 0.5f, ballLayer);
  ball.gameObject().addComponent<Rigidbody2D>();
  auto& apart = circle("apart", {3, 2}, 0.5f, ballLayer);
  apart.gameObject().addComponent<Rigidbody2D>();
  physics().setLayerCollision(ballLayer, meshLayer, false);
  auto& trigger = box("sensor", {3, 0}, {2, 1}, meshLayer);
  trigger.setTrigger(true);
  e->runFrames(60);
  EXPECT_LT(apart.transform().position().y, -2.f);  // fell through, no trigger either
  EXPECT_LT(ball.transform().position().y, -2.f);
  EXPECT_TRUE(log.empty());

  // Back on: a body resting on the ground loses it when the pair is switched off.
  physics().setLayerCollision(ballLayer, meshLayer, true);
  ball.transform().setPosition({0, 1.2f});
  e->runFrames(30);
  EXPECT_NEAR(ball.transform().position().y, 1.f, 0.03f);
  EXPECT_EQ(std::count(log.begin(), log.end(), "ground center ball"), 1);
  log.clear();
  ball.gameObject().setLayer(0);  // Default collides with Mesh...
  e->runFrames(5);
  EXPECT_EQ(std::count(log.begin(), log.end(), "ground cexit ball"), 0);
  physics().setLayerCollision(0, meshLayer, false);  // ...until told not to
  e->runFrames(1);
  EXPECT_EQ(log.back(), "ground cexit ball");
  e->runFrames(30);
  EXPECT_LT(ball.transform().position().y, 0.f);
}

namespace {
// Calls a test's function on enter; logs every hook like ContactLog.
struct OnEnter : ContactLog {
  std::function<void(OnEnter&, Collider2D&)> act;
  OnEnter(std::vector<std::string>* l, std::function<void(OnEnter&, Collider2D&)> f) : ContactLog(l), act(std::move(f)) {}
  void onTriggerEnter2D(Collider2D& o) override {
    ContactLog::onTriggerEnter2D(o);
    if (act) act(*this, o);
  }
};
}  // namespace

TEST_F(PhysicsTest, HooksThatDestroyOrDeactivateObjectsAreSafe) {
  std::vector<std::string> log;
  auto& pot = box("pot", {0, 0}, {4, 1});
  pot.setTrigger(true);
  // The pot destroys what falls in (no exit follows for a destroyed object).
  pot.gameObject().addComponent<OnEnter>(&log, [&](OnEnter&, Collider2D& o) {
    if (o.gameObject().name().rfind("ball", 0) == 0) e->destroy(o.gameObject());
  });
  auto ball = [&](const std::string& name, float x) -> GameObject& {
    GameObject& b = object(name, {x, 0});
    b.addComponent<CircleCollider2D>().setRadius(0.3f);
    b.addComponent<Rigidbody2D>().setGravityScale(0);
    return b;
  };
  ball("ball1", -1).addComponent<ContactLog>(&log);
  ball("ball2", 1).addComponent<ContactLog>(&log);
  // One that deactivates itself on entering, one that destroys its own collider, one that
  // deactivates the pot's sibling zone while both touch it.
  GameObject& shy = ball("shy", 0);
  shy.addComponent<OnEnter>(&log, [](OnEnter& self, Collider2D&) { self.gameObject().setActive(false); });
  GameObject& loner = ball("loner", 0.5f);
  loner.addComponent<OnEnter>(&log, [](OnEnter& self, Collider2D&) {
    self.gameObject().removeComponent(*self.gameObject().getComponent<CircleCollider2D>());
  });
  auto& zone = box("zone", {10, 0}, {2, 2});
  zone.setTrigger(true);
  zone.gameObject().addComponent<ContactLog>(&log);
  GameObject& bully = ball("bully", 10);
  bully.addComponent<OnEnter>(&log, [&](OnEnter&, Collider2D& o) { o.gameObject().setActive(false); });

  e->runFrames(1);
  // Every pair entered on at least one side, and the destroyed balls heard nothing more.
  EXPECT_EQ(std::count(log.begin(), log.end(), "pot tenter ball1"), 1);
  EXPECT_EQ(std::count(log.begin(), log.end(), "pot tenter ball2"), 1);
  EXPECT_EQ(std::count(log.begin(), log.end(), "bully tenter zone"), 1);
  EXPECT_EQ(e->find("ball1"), nullptr);  // removed at the end of that frame
  e->runFrames(3);
  for (const auto& line : log) {
    EXPECT_EQ(line.find("ball1 tstay"), std::string::npos) << line;
    EXPECT_EQ(line.find("texit ball"), std::string::npos) << line;  // destroyed: no exit
    EXPECT_EQ(line.find("tstay shy"), std::string::npos) << line;
  }
  // The shy ball only went inactive: whichever side heard the enter first, the pot hears an exit
  // exactly when it heard the enter. The loner's collider was removed, and is gone by the next
  // step, so no exit names it. Neither hears anything more itself.
  EXPECT_EQ(std::count(log.begin(), log.end(), "pot tenter shy"), std::count(log.begin(), log.end(), "pot texit shy"));
  EXPECT_EQ(std::count(log.begin(), log.end(), "pot texit loner"), 0);
  for (std::string who : {"shy", "loner"}) {
    EXPECT_EQ(std::count(log.begin(), log.end(), "pot tstay " + who), 0) << who;
    EXPECT_EQ(std::count(log.begin(), log.end(), who + " texit pot"), 0) << who;
  }
  // Whichever side heard the enter first, the zone went inactive: it hears nothing more, and
  // the bully hears it leave.
  EXPECT_EQ(std::count(log.begin(), log.end(), "bully tstay zone"), 0);
  EXPECT_EQ(std::count(log.begin(), log.end(), "bully texit zone"), 1);
  EXPECT_EQ(std::count(log.begin(), log.end(), "zone tstay bully"), 0);
  EXPECT_EQ(std::count(log.begin(), log.end(), "zone texit bully"), 0);
  EXPECT_FALSE(shy.activeSelf());
  // Only the pot and the bully are left in the world.
  EXPECT_EQ(physics().colliderCount(), 2u);
  EXPECT_EQ(names(physics().overlapCircle({0, 0}, 2)), (Names{"pot"}));
}

TEST_F(PhysicsTest, TheSameSceneGivesTheSameResult) {
  auto run = [] {
    TempDir d;
    EngineConfig cfg;
    cfg.dataDir = d.path();
    cfg.headless = true;
    Engine eng(cfg);
    Scene& s = eng.activeScene();
    s.createObject("ground").addComponent<BoxCollider2D>().setSize({8, 1});
    std::vector<GameObject*> balls;
    for (int i = 0; i < 30; ++i) {
      GameObject& b = s.createObject("ball" + std::to_string(i));
      b.transform().setPosition({-2.f + 0.13f * float(i % 7), 2.f + 0.7f * float(i)});
      b.addComponent<CircleCollider2D>().setRadius(0.3f);
      b.addComponent<Rigidbody2D>().setVelocity({float(i % 3) - 1.f, 0});
      balls.push_back(&b);
    }
    eng.runFrames(300);
    std::vector<float> out;
    for (auto* b : balls) {
      out.push_back(b->transform().position().x);
      out.push_back(b->transform().position().y);
      out.push_back(b->transform().rotation());
    }
    return out;
  };
  auto a = run();
  auto b = run();
  ASSERT_EQ(a.size(), b.size());
  EXPECT_EQ(std::memcmp(a.data(), b.data(), a.size() * sizeof(float)), 0);
  EXPECT_LT(a[1], 2.f);  // they did fall and pile up
}
