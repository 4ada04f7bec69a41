/*
 * Checks how scenes are swapped, how templates are built into objects and how work from other
 * threads reaches the engine. Tests register builder functions under a name, ask the engine to
 * load or instantiate that name, then run frames and look objects up to see what took effect.
 * Timing matters throughout: a request made outside a frame and one made during a frame take
 * effect at different points.
 */
#include <gtest/gtest.h>

#include <thread>

#include "engine/Component.h"
#include "tests/support/TestEngine.h"

using namespace engine;

namespace {
// Counts its own destruction in an int owned by the test, which must outlive the engine; that is
// why the counter is declared first.
struct Marker : Component {
  int* destroyed;
  explicit Marker(int* d) : destroyed(d) {}
  void onDestroy() override { ++*destroyed; }
};
}  // namespace

TEST(Scenes, LoadReplacesTheActiveSceneAtTheEndOfTheFrame) {
  int destroyed = 0;
  TestEngine e;
  e->registerScene("one", [&](Scene& s) { s.createObject("first").addComponent<Marker>(&destroyed); });
  e->registerScene("two", [&](Scene& s) { s.createObject("second"); });
  e->loadScene("one");  // outside a frame: at once
  ASSERT_NE(e->find("first"), nullptr);
  GameObject& keep = e->activeScene().createObject("keeper");
  e->dontDestroyOnLoad(keep);

  struct Loader : Component {
    void update() override {
      // Requests the load in the middle of frame 2, while this component still belongs to the
      // scene being replaced.
      if (engine().time().frameCount == 2) engine().loadScene("two");
    }
  };
  e->activeScene().createObject("loader").addComponent<Loader>();
  e->runFrames(2);
  EXPECT_EQ(e->activeScene().name(), "two");
  EXPECT_EQ(destroyed, 1);
  EXPECT_EQ(e->find("first"), nullptr);
  EXPECT_NE(e->find("second"), nullptr);
  EXPECT_NE(e->find("keeper"), nullptr) << "kept across the load";
}

TEST(Scenes, BackgroundLoadReportsProgressAndHoldsActivation) {
  int stepsRun = 0;
  TestEngine e;
  e->registerScene("game", [](Scene& s) { s.createObject("field"); },
                   {[&] { ++stepsRun; }, [&] { ++stepsRun; }, [&] { ++stepsRun; }});
  auto load = e->loadSceneAsync("game");
  // Set before the first frame runs, so the hold is in place before the steps can finish.
  load->allowSceneActivation = false;
  e->runFrames(1);
  EXPECT_NEAR(load->progress, 0.3f, 1e-5);
  e->runFrames(5);
  EXPECT_EQ(stepsRun, 3);
  // Three steps share 0.9 of the progress, 0.3 each. The last 0.1 comes with activation, so the
  // value waits here however many frames pass.
  EXPECT_NEAR(load->progress, 0.9f, 1e-5);
  EXPECT_FALSE(load->isDone);
  EXPECT_EQ(e->find("field"), nullptr);
  load->allowSceneActivation = true;
  e->runFrames(1);
  EXPECT_TRUE(load->isDone);
  EXPECT_FLOAT_EQ(load->progress, 1.f);
  EXPECT_NE(e->find("field"), nullptr);
}

TEST(Scenes, UnknownSceneIsRefusedWithoutChangingAnything) {
  TestEngine e;
  e->activeScene().createObject("stays");
  e->loadScene("nope");
  // Even for an unknown name a handle comes back, marked done, so code that waits on isDone does
  // not hang.
  auto load = e->loadSceneAsync("nope");
  e->runFrames(1);
  EXPECT_TRUE(load->isDone);
  EXPECT_NE(e->find("stays"), nullptr);
}

TEST(Templates, InstantiateBuildsUnderParentThenAwakes) {
  TestEngine e;
  struct Probe : Component {
    int value = 0;
    int seenAtAwake = -1;
    void awake() override { seenAtAwake = value; }
  };
  e->registerTemplate("Prefabs/Ball", [](GameObject& root) {
    root.setTag("Ball");
    // Assigned after addComponent returns. An awake call made inside addComponent would still see
    // 0, so the 7 expected below proves that awake waits for the builder.
    root.addComponent<Probe>().value = 7;
    root.scene().createObject("shine", &root.transform());
  });
  GameObject& parent = e->activeScene().createObject("Balls");
  GameObject* b = e->instantiate("Prefabs/Ball", &parent.transform());
  ASSERT_NE(b, nullptr);
  // The object is named after the last part of the template path.
  EXPECT_EQ(b->name(), "Ball");
  EXPECT_EQ(b->transform().parent(), &parent.transform());
  EXPECT_EQ(b->getComponent<Probe>()->seenAtAwake, 7);
  EXPECT_NE(e->activeScene().find("Balls/Ball/shine"), nullptr);
  EXPECT_EQ(e->instantiate("Prefabs/Missing"), nullptr);
}

TEST(HostMessages, PostedFromAnotherThreadRunAtTheNextFrameStart) {
  int ran = 0;
  TestEngine e;
  std::thread t([&] { e->post([&] { ++ran; }); });
  // Joining first means the message is already queued, so the zero below shows that post() itself
  // does not run it.
  t.join();
  EXPECT_EQ(ran, 0);
  e->runFrames(1);
  EXPECT_EQ(ran, 1);
}
