/*
 * Checks when the engine calls a component's hooks as objects are built, switched on and off, and
 * destroyed, and also covers transforms, object lookup and application events. The lifecycle tests
 * attach a Recorder, run a number of frames and compare the names it logged. Some hooks run inside
 * the call that causes them and others wait for a frame, so the point at which a test clears or
 * reads the log is part of what it checks.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Component.h"
#include "tests/support/TestEngine.h"

using namespace engine;

namespace {

// Appends "<id>.<hook>" to a vector it does not own. Recorders may share one vector, which then
// shows the order of hooks across objects. The id is read at each hook, so renaming a recorder
// affects later entries only.
struct Recorder : Component {
  std::vector<std::string>* log;
  std::string id;
  Recorder(std::vector<std::string>* l, std::string i) : log(l), id(std::move(i)) {}
  void note(const char* what) { log->push_back(id + "." + what); }
  void awake() override { note("awake"); }
  void onEnable() override { note("enable"); }
  void start() override { note("start"); }
  void update() override { note("update"); }
  void fixedUpdate() override { note("fixed"); }
  void lateUpdate() override { note("late"); }
  void onDisable() override { note("disable"); }
  void onDestroy() override { note("destroy"); }
};

std::vector<std::string> only(const std::vector<std::string>& log, const std::string& prefix) {
  std::vector<std::string> out;
  // rfind with position 0 matches only at the start of the string, so this is a prefix test.
  // Entries keep their logged order.
  for (auto& s : log)
    if (s.rfind(prefix, 0) == 0) out.push_back(s);
  return out;
}

}  // namespace

TEST(Lifecycle, HooksRunInFrameOrder) {
  std::vector<std::string> log;  // outlives the engine, whose teardown still logs
  TestEngine e;
  e->activeScene().createObject("a").addComponent<Recorder>(&log, "a");
  EXPECT_EQ(log, (std::vector<std::string>{"a.awake", "a.enable"}));
  log.clear();
  // 1/60 s frames: the first fixed step (0.02 s) comes in the second frame, before update.
  e->runFrames(2);
  // Time stands at 0.0167 s in the first frame, short of a step, and at 0.0333 s in the second,
  // enough for one step but not two.
  EXPECT_EQ(log, (std::vector<std::string>{"a.start", "a.update", "a.late", "a.fixed", "a.update", "a.late"}));
}

TEST(Lifecycle, BuildScopeAwakesAllBeforeAnyStartAndAfterSetUp) {
  std::vector<std::string> log;  // outlives the engine, whose teardown still logs
  TestEngine e;
  Scene& s = e->activeScene();
  {
    // Holds back awake and enable until the closing brace, then runs them object by object in
    // creation order. The log shows "A" and not "a", which proves that the rename came first.
    Scene::BuildScope scope(s);
    auto& r = s.createObject("a").addComponent<Recorder>(&log, "a");
    r.id = "A";  // set up before awake, as a builder does
    s.createObject("b").addComponent<Recorder>(&log, "b");
    EXPECT_TRUE(log.empty());
  }
  EXPECT_EQ(log, (std::vector<std::string>{"A.awake", "A.enable", "b.awake", "b.enable"}));
}

TEST(Lifecycle, InactiveObjectsWaitAndDisableEnableAreSymmetric) {
  std::vector<std::string> log;  // outlives the engine, whose teardown still logs
  TestEngine e;
  Scene& s = e->activeScene();
  GameObject& parent = s.createObject("p");
  parent.setActive(false);
  GameObject& child = s.createObject("c", &parent.transform());
  auto& rec = child.addComponent<Recorder>(&log, "c");
  e->runFrames(1);
  EXPECT_TRUE(log.empty()) << "an object under an inactive parent gets no hooks";
  // Activating the parent runs the child's postponed awake and enable inside this call, without
  // waiting for a frame.
  parent.setActive(true);
  EXPECT_EQ(log, (std::vector<std::string>{"c.awake", "c.enable"}));
  log.clear();
  rec.setEnabled(false);
  // The component was disabled before its first frame, so these three frames bring neither start
  // nor update.
  e->runFrames(3);
  EXPECT_EQ(log, (std::vector<std::string>{"c.disable"}));
  log.clear();
  rec.setEnabled(true);
  // No frame runs between the two calls, so the log holds just the pair; awake is not repeated.
  parent.setActive(false);
  EXPECT_EQ(log, (std::vector<std::string>{"c.enable", "c.disable"}));
}

TEST(Lifecycle, DestroyRemovesAtEndOfFrameWithChildren) {
  std::vector<std::string> log;  // outlives the engine, whose teardown still logs
  TestEngine e;
  Scene& s = e->activeScene();
  GameObject& p = s.createObject("p");
  p.addComponent<Recorder>(&log, "p");
  s.createObject("c", &p.transform()).addComponent<Recorder>(&log, "c");
  e->runFrames(1);
  log.clear();
  // Only marks the object and its child. Lookup stops finding it at once, while disable and
  // destroy wait for the coming frame, in which neither gets another update.
  e->destroy(p);
  EXPECT_TRUE(p.destroyed());
  EXPECT_EQ(s.find("p"), nullptr) << "a marked object is no longer found";
  e->runFrames(1);
  // Parent and child are filtered apart, so the test does not fix which of them goes first.
  EXPECT_EQ(only(log, "p."), (std::vector<std::string>{"p.disable", "p.destroy"}));
  EXPECT_EQ(only(log, "c."), (std::vector<std::string>{"c.disable", "c.destroy"}));
  EXPECT_EQ(s.objectCount(), 0u);
}

TEST(Lifecycle, DelayedDestroyWaitsForGameTime) {
  TestEngine e;
  Scene& s = e->activeScene();
  GameObject& o = s.createObject("o");
  e->destroy(o, 0.5);
  e->runFrames(29);  // 0.483 s
  EXPECT_EQ(s.objectCount(), 1u);
  // Brings the time to 31/60 = 0.517 s. Stopping at 30 frames would land on the 0.5 s limit
  // itself, where rounding could decide the result.
  e->runFrames(2);
  EXPECT_EQ(s.objectCount(), 0u);
}

TEST(Transforms, ParentingComposesAndKeepsWorldPose) {
  TestEngine e;
  Scene& s = e->activeScene();
  GameObject& p = s.createObject("p");
  p.transform().setLocalPosition({1, 2});
  p.transform().setLocalRotation(90);
  p.transform().setLocalScale({2, 2});
  GameObject& c = s.createObject("c", &p.transform());
  c.transform().setLocalPosition({1, 0});
  // The local point (1, 0) is scaled by 2 to (2, 0), turned by 90 degrees to (0, 2) and moved by
  // (1, 2), which gives (1, 4).
  Vec2 w = c.transform().position();
  EXPECT_NEAR(w.x, 1, 1e-5);
  EXPECT_NEAR(w.y, 4, 1e-5);
  EXPECT_NEAR(c.transform().rotation(), 90, 1e-5);
  // The true argument keeps the world pose, so the child's own values must take over the parent's
  // move, turn and scale.
  c.transform().setParent(nullptr, true);
  EXPECT_NEAR(c.transform().position().x, 1, 1e-5);
  EXPECT_NEAR(c.transform().position().y, 4, 1e-5);
  EXPECT_NEAR(c.transform().lossyScale().x, 2, 1e-5);
  Vec2 back = p.transform().inverseTransformPoint(p.transform().transformPoint({0.3f, -0.7f}));
  EXPECT_NEAR(back.x, 0.3, 1e-5);
  EXPECT_NEAR(back.y, -0.7, 1e-5);
}

TEST(Find, ByNamePathAndTag) {
  TestEngine e;
  Scene& s = e->activeScene();
  GameObject& canvas = s.createObject("Canvas");
  GameObject& tips = s.createObject("TipsPanel", &canvas.transform());
  GameObject& cleared = s.createObject("LevelCleared", &tips.transform());
  cleared.setTag("Destroy");
  EXPECT_EQ(s.find("Canvas/TipsPanel/LevelCleared"), &cleared);
  // A bare name matches at any depth, while a name with slashes is followed as a path.
  EXPECT_EQ(s.find("LevelCleared"), &cleared);
  EXPECT_EQ(s.find("Canvas/Nope"), nullptr);
  EXPECT_EQ(s.findWithTag("Destroy"), &cleared);
  // Hides the child as well, although its own active flag is untouched: both the path and the tag
  // lookup skip objects under an inactive parent.
  tips.setActive(false);
  EXPECT_EQ(s.find("Canvas/TipsPanel/LevelCleared"), nullptr);
  EXPECT_EQ(s.findIncludingInactive("Canvas/TipsPanel/LevelCleared"), &cleared);
  EXPECT_TRUE(s.findAllWithTag("Destroy").empty());
}

TEST(Lifecycle, StartWaitsUntilTheComponentIsLiveThenRunsOnce) {
  std::vector<std::string> log;
  TestEngine e;
  GameObject& o = e->activeScene().createObject("o");
  auto& r = o.addComponent<Recorder>(&log, "o");
  o.setActive(false);  // awoken, then inactive before its first frame
  e->runFrames(2);
  EXPECT_TRUE(only(log, "o.start").empty());
  // The object is active again but the component is now off; start needs both, and stays pending
  // until then.
  o.setActive(true);
  r.setEnabled(false);
  e->runFrames(2);
  EXPECT_TRUE(only(log, "o.start").empty()) << "a disabled component does not start";
  r.setEnabled(true);
  e->runFrames(3);
  EXPECT_EQ(only(log, "o.start").size(), 1u);
}

TEST(AppEvents, OnlyChangesCountAndTheyArriveAtTheNextFrameStart) {
  TestEngine e;
  std::vector<std::string> heard;
  e->appEvents().OnApplicationPause.subscribe([&](bool p) { heard.push_back(p ? "pause" : "resume"); });
  e->appEvents().OnApplicationFocus.subscribe([&](bool f) { heard.push_back(f ? "focus" : "blur"); });
  using engine::AppEvent;
  // The app begins resumed and focused, so the first Resume and Focus change nothing and the
  // second Pause is a repeat. That leaves three of the six: pause, blur and resume, delivered in
  // the order sent.
  for (AppEvent a : {AppEvent::Resume, AppEvent::Focus, AppEvent::Pause, AppEvent::Pause, AppEvent::Blur, AppEvent::Resume})
    e->appEvents().send(a);
  EXPECT_TRUE(heard.empty()) << "nothing before the frame";
  EXPECT_TRUE(e->hasPendingWork()) << "a resting window wakes for them";
  e->stepHeadless();
  EXPECT_EQ(heard, (std::vector<std::string>{"pause", "blur", "resume"}));
}
