#include <gtest/gtest.h>

#include <functional>
#include <random>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "tests/support/TestEngine.h"

using namespace engine;

// The order in which the frame calls the per-frame hooks, and what a hook that adds, enables,
// disables, destroys, deactivates, removes or moves something does to the rest of the walk.

namespace {

using Log = std::vector<std::string>;

// Writes every hook as "<id>.<hook>"; runs `act` once, in the hook named by `actIn`.
struct Actor : Component {
  Log* log;
  std::string id;
  std::string actIn;
  std::function<void()> act;
  Actor(Log* l, std::string i) : log(l), id(std::move(i)) {}
  void note(const char* hook) {
    log->push_back(id + "." + hook);
    if (act && actIn == hook) std::exchange(act, nullptr)();
  }
  void awake() override { note("awake"); }
  void onEnable() override { note("enable"); }
  void start() override { note("start"); }
  void fixedUpdate() override { note("fixed"); }
  void update() override { note("update"); }
  void lateUpdate() override { note("late"); }
  void onDisable() override { note("disable"); }
  void onDestroy() override { note("destroy"); }
};

// Has no per-frame hooks of its own: it is in no hook list, yet is found and counted.
struct Quiet : Component {};

std::string joined(const Log& log) {
  std::string s;
  for (const auto& l : log) s += (s.empty() ? "" : " ") + l;
  return s;
}

// Active objects a (a1, Quiet, a2) and b (b1), then the persistent object p (p1): the persistent
// scene runs first although p was made last.
struct World {
  Log log;  // outlives the engine, whose teardown still logs
  TestEngine e;
  GameObject* a;
  GameObject* b;
  GameObject* p;
  Actor* a1;
  Actor* a2;
  Actor* b1;
  Actor* p1;
  World() {
    e->time().fixedDeltaTime = 0;  // no fixed steps unless a case asks for them
    a = &e->activeScene().createObject("a");
    b = &e->activeScene().createObject("b");
    p = &e->persistentScene().createObject("p");
    a1 = &a->addComponent<Actor>(&log, "a1");
    a->addComponent<Quiet>();
    a2 = &a->addComponent<Actor>(&log, "a2");
    b1 = &b->addComponent<Actor>(&log, "b1");
    p1 = &p->addComponent<Actor>(&log, "p1");
  }
  Actor& add(GameObject& o, const std::string& id) { return o.addComponent<Actor>(&log, id); }
  // Runs one frame and returns what it logged.
  std::string frame() {
    log.clear();
    e->runFrames(1);
    return joined(log);
  }
};

struct Case {
  const char* name;
  const char* in;  // the hook of `who` that acts
  std::function<Actor*(World&)> who;
  std::function<void(World&)> before;  // run before the first frame
  std::function<void(World&)> act;
  const char* firstFrame;
  const char* secondFrame;
};

Actor* A1(World& w) { return w.a1; }
Actor* B1(World& w) { return w.b1; }

}  // namespace

TEST(HookOrder, AddingEnablingAndEndingThingsDuringAHook) {
  const std::vector<Case> cases = {
      {"a component added to an object the walk has passed waits for the next frame, after its start",
       "update", B1, nullptr, [](World& w) { w.add(*w.a, "n"); },
       "p1.start a1.start a2.start b1.start p1.update a1.update a2.update b1.update n.awake n.enable "
       "p1.late a1.late a2.late n.late b1.late",
       "n.start p1.update a1.update a2.update n.update b1.update p1.late a1.late a2.late n.late b1.late"},
      {"a component added to the object being walked waits too", "update", A1, nullptr,
       [](World& w) { w.add(*w.a, "n"); },
       "p1.start a1.start a2.start b1.start p1.update a1.update n.awake n.enable a2.update b1.update "
       "p1.late a1.late a2.late n.late b1.late",
       "n.start p1.update a1.update a2.update n.update b1.update p1.late a1.late a2.late n.late b1.late"},
      // As the walk over all objects always did: the later object is reached after the add.
      {"a component added to an object the walk has not reached gets this update, before its start", "update",
       A1, nullptr, [](World& w) { w.add(*w.b, "n"); },
       "p1.start a1.start a2.start b1.start p1.update a1.update n.awake n.enable a2.update b1.update n.update "
       "p1.late a1.late a2.late b1.late n.late",
       "n.start p1.update a1.update a2.update b1.update n.update p1.late a1.late a2.late b1.late n.late"},
      {"an object made during update joins at lateUpdate", "update", A1, nullptr,
       [](World& w) { w.add(w.e->activeScene().createObject("m"), "n"); },
       "p1.start a1.start a2.start b1.start p1.update a1.update n.awake n.enable a2.update b1.update "
       "p1.late a1.late a2.late b1.late n.late",
       "n.start p1.update a1.update a2.update b1.update n.update p1.late a1.late a2.late b1.late n.late"},
      // The game makes its balls in start(): they update in that frame and start in the next.
      {"an object made in start waits for the next start pass but updates in this frame", "start", A1, nullptr,
       [](World& w) { w.add(w.e->activeScene().createObject("m"), "n"); },
       "p1.start a1.start n.awake n.enable a2.start b1.start p1.update a1.update a2.update b1.update n.update "
       "p1.late a1.late a2.late b1.late n.late",
       "n.start p1.update a1.update a2.update b1.update n.update p1.late a1.late a2.late b1.late n.late"},
      {"a component added in start to an object not yet reached starts in the same pass", "start", A1, nullptr,
       [](World& w) { w.add(*w.b, "n"); },
       "p1.start a1.start n.awake n.enable a2.start b1.start n.start p1.update a1.update a2.update b1.update "
       "n.update p1.late a1.late a2.late b1.late n.late",
       "p1.update a1.update a2.update b1.update n.update p1.late a1.late a2.late b1.late n.late"},
      {"enabling a component the walk has not reached gives it this update", "update", A1,
       [](World& w) { w.b1->setEnabled(false); }, [](World& w) { w.b1->setEnabled(true); },
       "p1.start a1.start a2.start p1.update a1.update b1.enable a2.update b1.update "
       "p1.late a1.late a2.late b1.late",
       "b1.start p1.update a1.update a2.update b1.update p1.late a1.late a2.late b1.late"},
      {"enabling a component the walk has passed gives it lateUpdate only", "update", B1,
       [](World& w) { w.a2->setEnabled(false); }, [](World& w) { w.a2->setEnabled(true); },
       "p1.start a1.start b1.start p1.update a1.update b1.update a2.enable p1.late a1.late a2.late b1.late",
       "a2.start p1.update a1.update a2.update b1.update p1.late a1.late a2.late b1.late"},
      {"a disabled component gets no more hooks", "update", A1, nullptr, [](World& w) { w.b1->setEnabled(false); },
       "p1.start a1.start a2.start b1.start p1.update a1.update b1.disable a2.update p1.late a1.late a2.late",
       "p1.update a1.update a2.update p1.late a1.late a2.late"},
      {"a removed component gets no more hooks and goes at the end of the frame", "update", A1, nullptr,
       [](World& w) { w.b->removeComponent(*w.b1); },
       "p1.start a1.start a2.start b1.start p1.update a1.update b1.disable a2.update p1.late a1.late a2.late "
       "b1.destroy",
       "p1.update a1.update a2.update p1.late a1.late a2.late"},
      {"a later object destroyed during update gets no more hooks", "update", A1, nullptr,
       [](World& w) { w.e->destroy(*w.b); },
       "p1.start a1.start a2.start b1.start p1.update a1.update a2.update p1.late a1.late a2.late "
       "b1.disable b1.destroy",
       "p1.update a1.update a2.update p1.late a1.late a2.late"},
      {"destroying its own object stops the object's later components at once", "update", A1, nullptr,
       [](World& w) { w.e->destroy(*w.a); },
       "p1.start a1.start a2.start b1.start p1.update a1.update b1.update p1.late b1.late "
       "a1.disable a1.destroy a2.disable a2.destroy",
       "p1.update b1.update p1.late b1.late"},
      {"a later object deactivated during update gets no more hooks", "update", A1, nullptr,
       [](World& w) { w.b->setActive(false); },
       "p1.start a1.start a2.start b1.start p1.update a1.update b1.disable a2.update p1.late a1.late a2.late",
       "p1.update a1.update a2.update p1.late a1.late a2.late"},
      // Whether an object is active is read once, when the walk reaches it; its destruction is
      // seen before every component.
      {"deactivating its own object still lets the object's later components finish this update", "update", A1,
       nullptr, [](World& w) { w.a->setActive(false); },
       "p1.start a1.start a2.start b1.start p1.update a1.update a1.disable a2.disable a2.update b1.update "
       "p1.late b1.late",
       "p1.update b1.update p1.late b1.late"},
      {"an object activated before the walk reaches it gets this update", "update", A1,
       [](World& w) { w.b->setActive(false); }, [](World& w) { w.b->setActive(true); },
       "p1.start a1.start a2.start p1.update a1.update b1.enable a2.update b1.update "
       "p1.late a1.late a2.late b1.late",
       "b1.start p1.update a1.update a2.update b1.update p1.late a1.late a2.late b1.late"},
      {"an object kept across loads runs after the persistent objects already there", "update", A1, nullptr,
       [](World& w) { w.e->dontDestroyOnLoad(*w.b); },
       "p1.start a1.start a2.start b1.start p1.update a1.update a2.update p1.late b1.late a1.late a2.late",
       "p1.update b1.update a1.update a2.update p1.late b1.late a1.late a2.late"},
      {"an object moved away from the part already walked leaves the rest of the walk as it was", "update", B1,
       [](World& w) { w.add(w.e->activeScene().createObject("c"), "c1"); },
       [](World& w) { w.e->dontDestroyOnLoad(*w.a); },
       "p1.start a1.start a2.start b1.start c1.start p1.update a1.update a2.update b1.update c1.update "
       "p1.late a1.late a2.late b1.late c1.late",
       "p1.update a1.update a2.update b1.update c1.update p1.late a1.late a2.late b1.late c1.late"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    World w;
    if (c.before) c.before(w);
    Actor* who = c.who(w);
    who->actIn = c.in;
    who->act = [&w, &c] { c.act(w); };
    EXPECT_EQ(w.frame(), c.firstFrame);
    EXPECT_EQ(w.frame(), c.secondFrame);
  }
}

TEST(HookOrder, FixedStepsWalkInTheSameOrderBeforeUpdate) {
  World w;
  w.e->time().fixedDeltaTime = w.e->config().headlessFrameTime;  // one fixed step a frame
  w.frame();
  EXPECT_EQ(w.frame(),
            "p1.fixed a1.fixed a2.fixed b1.fixed p1.update a1.update a2.update b1.update "
            "p1.late a1.late a2.late b1.late");
  // One that arrives during a fixed step on an object the step has not reached gets that step;
  // its start comes before update.
  w.a2->actIn = "fixed";
  w.a2->act = [&] { w.add(*w.b, "n"); };
  EXPECT_EQ(w.frame(),
            "p1.fixed a1.fixed a2.fixed n.awake n.enable b1.fixed n.fixed n.start p1.update a1.update a2.update "
            "b1.update n.update p1.late a1.late a2.late b1.late n.late");
  EXPECT_EQ(w.frame(),
            "p1.fixed a1.fixed a2.fixed b1.fixed n.fixed p1.update a1.update a2.update b1.update "
            "n.update p1.late a1.late a2.late b1.late n.late");
}

TEST(HookOrder, ComponentsWithoutFrameHooksAreStillFoundAndRemoved) {
  World w;
  auto* quiet = w.a->getComponent<Quiet>();
  ASSERT_NE(quiet, nullptr);
  EXPECT_EQ(w.a->getComponent<Actor>(), w.a1) << "the first in add order";
  EXPECT_EQ(w.b->getComponent<Quiet>(), nullptr);
  auto& late = w.b->addComponent<Quiet>();
  EXPECT_EQ(w.b->getComponent<Quiet>(), &late) << "an answer given before is not kept past an add";
  w.a->removeComponent(*quiet);
  EXPECT_EQ(w.a->getComponent<Quiet>(), quiet) << "still there until the end of the frame";
  w.frame();
  EXPECT_EQ(w.a->getComponent<Quiet>(), nullptr);
  EXPECT_EQ(w.a->components().size(), 2u);
}

// activeInHierarchy is cached: after any mix of setActive and reparenting it must equal the
// answer worked out from the chain of parents, and exactly the live components are enabled.
TEST(HookOrder, ActiveInHierarchyFollowsEverySetActiveAndReparent) {
  Log log;
  TestEngine e;
  Scene& s = e->activeScene();
  std::vector<GameObject*> objs;
  for (int i = 0; i < 12; ++i) {
    GameObject& o = s.createObject("o" + std::to_string(i), i > 0 && i % 3 ? &objs[i - 1]->transform() : nullptr);
    objs.push_back(&o);
    o.addComponent<Actor>(&log, o.name());
  }
  auto expected = [](const GameObject& o) {
    for (const Transform* t = &o.transform(); t; t = t->parent())
      if (!t->gameObject().activeSelf()) return false;
    return true;
  };
  std::mt19937 rng(7);
  for (int step = 0; step < 400; ++step) {
    GameObject& o = *objs[rng() % objs.size()];
    switch (rng() % 3) {
      case 0: o.setActive(!o.activeSelf()); break;
      case 1: {
        GameObject& p = *objs[rng() % objs.size()];
        o.transform().setParent(&p.transform(), rng() % 2 == 0);  // refused when it would make a cycle
        break;
      }
      case 2: o.transform().setParent(nullptr); break;
    }
    for (std::size_t i = 0; i < objs.size(); ++i) {
      ASSERT_EQ(objs[i]->activeInHierarchy(), expected(*objs[i])) << "step " << step << ", " << objs[i]->name();
    }
  }
  // Hooks agree: each object's enables and disables alternate, ending on its present state.
  for (std::size_t i = 0; i < objs.size(); ++i) {
    std::string last;
    for (const auto& l : log)
      if (l == objs[i]->name() + ".enable" || l == objs[i]->name() + ".disable") {
        EXPECT_NE(l, last) << "twice in a row";
        last = l;
      }
    if (!last.empty()) {
      EXPECT_EQ(last == objs[i]->name() + ".enable", objs[i]->activeInHierarchy());
    }
  }
}

TEST(HookOrder, AnObjectPutUnderOneMarkedForDestructionGoesWithIt) {
  Log log;
  TestEngine e;
  Scene& s = e->activeScene();
  GameObject& parent = s.createObject("parent");
  GameObject& moved = s.createObject("moved");
  moved.addComponent<Actor>(&log, "moved");
  e->runFrames(1);
  e->destroy(parent);
  GameObject& made = s.createObject("made", &parent.transform());
  made.addComponent<Actor>(&log, "made");
  moved.transform().setParent(&parent.transform());
  EXPECT_TRUE(made.destroyed());
  EXPECT_TRUE(moved.destroyed());
  log.clear();
  e->runFrames(1);
  EXPECT_EQ(joined(log), "moved.disable moved.destroy");
  EXPECT_EQ(s.objectCount(), 0u) << "no child outlives its parent";
}
