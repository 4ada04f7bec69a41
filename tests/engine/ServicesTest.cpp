/*
 * Checks how an engine hands out services by type, in which order it destroys them, and when a
 * WeakRef stops returning its target. The tests build their own engines, so no service or object
 * carries over from one test to another. The helper types make lifetimes visible by writing to a
 * log that the test owns.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/WeakRef.h"
#include "tests/support/TestEngine.h"

using namespace engine;

namespace {

// A service made from the engine, and one made from nothing that logs its end.
struct FromEngine {
  explicit FromEngine(Engine& e) : engine(&e) {}
  Engine* engine;
  int value = 0;
};
struct Logged {
  std::vector<std::string>* log = nullptr;
  std::string name;
  ~Logged() {
    // A service without a log ends silently. One with a log needs that vector to outlive the
    // engine.
    if (log) log->push_back(name);
  }
};
struct Second : Logged {};

// Reads the engine's service in its last hook, as a component's onDestroy does.
struct ReadsAtTheEnd : Component {
  std::vector<std::string>* log = nullptr;
  void onDestroy() override { log->push_back("onDestroy sees " + std::to_string(engine().services().get<FromEngine>().value)); }
};

struct Target : Component, Referable {};

}  // namespace

TEST(Services, OnePerTypeAndEngineMadeOnFirstUse) {
  TestEngine a, b;
  EXPECT_EQ(a->services().find<FromEngine>(), nullptr);
  FromEngine& fa = a->services().get<FromEngine>();
  EXPECT_EQ(fa.engine, &*a);
  EXPECT_EQ(&a->services().get<FromEngine>(), &fa);
  EXPECT_EQ(a->services().find<FromEngine>(), &fa);
  fa.value = 7;
  EXPECT_NE(&b->services().get<FromEngine>(), &fa) << "another engine has its own";
  EXPECT_EQ(b->services().get<FromEngine>().value, 0);
  EXPECT_EQ(a->services().size(), 1u);
}

TEST(Services, OutliveEveryObjectAndGoNewestFirst) {
  // Declared outside the block so that it still exists when the engine, ending with the block,
  // writes to it.
  std::vector<std::string> log;
  {
    TestEngine e;
    e->services().get<FromEngine>().value = 3;
    Logged& first = e->services().get<Logged>();
    first.log = &log;
    first.name = "first";
    Second& second = e->services().get<Second>();
    second.log = &log;
    second.name = "second";
    e->activeScene().createObject("reader").addComponent<ReadsAtTheEnd>().log = &log;
  }
  // The 3 shows that the hook met the original service, since a newly made one would hold 0.
  // Second was made after Logged, so it goes first.
  EXPECT_EQ(log, (std::vector<std::string>{"onDestroy sees 3", "second", "first"}));
}

TEST(WeakRef, ReadsEmptyOnceItsObjectIsDestroyedAndNeverRevives) {
  TestEngine e;
  GameObject& o = e->activeScene().createObject("a");
  Target* t = &o.addComponent<Target>();
  WeakRef<Target> ref(t), copy = ref, none;
  EXPECT_EQ(ref.get(), t);
  EXPECT_TRUE(copy == t);
  EXPECT_FALSE(none);
  // This only marks the object; the frame step below deletes it, so the references are checked
  // after each stage.
  e->destroy(o);
  EXPECT_EQ(ref.get(), nullptr) << "marked for removal: already gone to its holders";
  e->stepHeadless();
  EXPECT_EQ(copy.get(), nullptr) << "deleted";

  // The freed slot goes to the next referable; the old reference still reads as empty.
  Target* next = &e->activeScene().createObject("b").addComponent<Target>();
  WeakRef<Target> fresh(next);
  EXPECT_EQ(fresh.get(), next);
  EXPECT_EQ(ref.get(), nullptr);
  EXPECT_FALSE(ref == fresh);
}
