/*
 * Drives coroutine routines and delayed calls through a test engine, one frame at a time. A Host
 * component owns the routines and logs a label with the frame number at each resume, so a test can
 * compare both the order and the frame of what ran. Nothing advances between runFrames calls,
 * which lets a test change flags or objects at an exact point. With 60 frames to the real second,
 * the waits can be worked out as frame numbers.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Component.h"
#include "tests/support/TestEngine.h"

using namespace engine;

namespace {

struct Host : Component {
  std::vector<std::string> log;
  // Gives entries such as "next@1"; the frame is read at the moment of the call, so it shows when
  // the routine resumed.
  void note(const std::string& s) { log.push_back(s + "@" + std::to_string(engine().time().frameCount)); }

  Routine frames() {
    note("begin");
    co_await nextFrame();
    note("next");
    co_await endOfFrame();
    note("eof");
    co_await nextFixedStep();
    note("fixed");
  }
  Routine seconds(double s) {
    co_await waitSeconds(s);
    note("game");
  }
  Routine realSeconds(double s) {
    co_await waitRealSeconds(s);
    note("real");
  }
  Routine child() {
    note("child");
    co_await nextFrame();
    note("child-end");
  }
  Routine parent() {
    co_await child();
    note("parent-after");
  }
  bool flag = false;
  Routine until() {
    co_await waitUntil([this] { return flag; });
    note("until");
  }
  // Has no end of its own, so when its ticks stop, something outside the routine stopped it.
  Routine forever() {
    for (;;) {
      co_await nextFrame();
      note("tick");
    }
  }
  Routine throws() {
    // Waiting first makes the exception surface while the engine resumes the routine in a frame,
    // not inside startRoutine.
    co_await nextFrame();
    throw std::runtime_error("boom");
  }
};

}  // namespace

TEST(Routines, ResumeOnTheFrameOrStepTheyAskedFor) {
  TestEngine e;
  auto& h = e->activeScene().createObject("h").addComponent<Host>();
  h.startRoutine(h.frames());
  EXPECT_EQ(h.log, (std::vector<std::string>{"begin@0"})) << "runs at once up to its first wait";
  e->runFrames(1);
  EXPECT_EQ(h.log, (std::vector<std::string>{"begin@0", "next@1", "eof@1"}));
  e->runFrames(1);  // frame 2 holds the first 0.02 s fixed step
  EXPECT_EQ(h.log.back(), "fixed@2");
}

TEST(Routines, WaitsOnGameAndRealTime) {
  TestEngine e;
  auto& h = e->activeScene().createObject("h").addComponent<Host>();
  e->time().timeScale = 0.5f;
  h.startRoutine(h.seconds(0.5));
  h.startRoutine(h.realSeconds(0.5));
  e->runFrames(30);  // 0.5 s real, 0.25 s game
  EXPECT_EQ(h.log, (std::vector<std::string>{"real@30"}));
  // At half speed, 0.5 s of game time needs 1 s of real time: 60 frames.
  e->runFrames(30);
  EXPECT_EQ(h.log.back(), "game@60");
}

TEST(Routines, SubRoutineResumesItsCaller) {
  TestEngine e;
  auto& h = e->activeScene().createObject("h").addComponent<Host>();
  h.startRoutine(h.parent());
  e->runFrames(1);
  // The caller continues in the same frame in which the child ends, without waiting for another
  // one.
  EXPECT_EQ(h.log, (std::vector<std::string>{"child@0", "child-end@1", "parent-after@1"}));
}

TEST(Routines, WaitUntilChecksEveryFrame) {
  TestEngine e;
  auto& h = e->activeScene().createObject("h").addComponent<Host>();
  h.startRoutine(h.until());
  e->runFrames(3);
  EXPECT_TRUE(h.log.empty());
  // Set between frames 3 and 4, so the check in frame 4 is the first to see it.
  h.flag = true;
  e->runFrames(1);
  EXPECT_EQ(h.log, (std::vector<std::string>{"until@4"}));
}

TEST(Routines, StopWithTheirObject) {
  TestEngine e;
  Scene& s = e->activeScene();
  auto& a = s.createObject("a").addComponent<Host>();
  auto& b = s.createObject("b").addComponent<Host>();
  auto& c = s.createObject("c").addComponent<Host>();
  a.startRoutine(a.forever());
  b.startRoutine(b.forever());
  RoutineId id = c.startRoutine(c.forever());
  e->runFrames(1);
  // Three ways to end a routine: destroying the object, deactivating it, and stopping by id. The
  // log of a is not read afterwards because its component goes with the object.
  e->destroy(a.gameObject());
  b.gameObject().setActive(false);
  c.stopRoutine(id);
  e->runFrames(3);
  EXPECT_EQ(b.log, (std::vector<std::string>{"tick@1"}));
  EXPECT_EQ(c.log, (std::vector<std::string>{"tick@1"}));
  EXPECT_EQ(e->routines().count(), 0u);
  b.gameObject().setActive(true);
  e->runFrames(2);
  EXPECT_EQ(b.log.size(), 1u) << "deactivation ended it for good";
  // An ended routine does not block the Host: once active again it can start a new one and gets a
  // nonzero id.
  EXPECT_EQ(b.startRoutine(b.forever()) != 0, true);
}

TEST(Routines, AnExceptionEndsOnlyThatRoutine) {
  TestEngine e;
  auto& h = e->activeScene().createObject("h").addComponent<Host>();
  h.startRoutine(h.throws());
  h.startRoutine(h.forever());
  e->runFrames(2);
  EXPECT_EQ(e->routines().count(), 1u);
  // The survivor ticked in frames 1 and 2, so the throw in frame 1 did not cut the loop over
  // routines short.
  EXPECT_EQ(h.log.size(), 2u);
}

TEST(DelayedCalls, RunOnGameTimeAndCancelByName) {
  // Declared before the engine, so they outlive it and the lambdas that refer to them.
  int once = 0, repeated = 0, cancelled = 0;
  TestEngine e;
  auto& h = e->activeScene().createObject("h").addComponent<Host>();
  h.invoke("once", 0.1f, [&] { ++once; });
  h.invokeRepeating("tick", 0.1f, 0.1f, [&] { ++repeated; });
  h.invoke("gone", 0.1f, [&] { ++cancelled; });
  EXPECT_TRUE(h.isInvoking("gone"));
  h.cancelInvoke("gone");
  EXPECT_FALSE(h.isInvoking("gone"));
  e->runFrames(5);  // 0.083 s
  EXPECT_EQ(once + repeated, 0);
  e->runFrames(30);  // 0.583 s
  EXPECT_EQ(once, 1);
  // Due at 0.1, 0.2, 0.3, 0.4 and 0.5 s; the sixth, at 0.6 s, lies past the 35 frames run so far.
  EXPECT_EQ(repeated, 5);
  EXPECT_EQ(cancelled, 0);
  e->destroy(h.gameObject());
  e->runFrames(30);
  EXPECT_EQ(repeated, 5) << "calls end with their owner";
}
