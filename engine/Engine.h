#pragma once
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "engine/AppEvents.h"
#include "engine/Camera.h"
#include "engine/Input.h"
#include "engine/Invoker.h"
#include "engine/Routine.h"
#include "engine/Scene.h"
#include "engine/Services.h"
#include "engine/Time.h"

namespace engine {

class PhysicsWorld;
class Prefs;
class Resources;
class Clock;
class Random;

struct EngineConfig {
  std::filesystem::path dataDir;                      // the preference store lives here
  std::optional<std::filesystem::path> resourcesDir;  // default: the project's resources/
  uint64_t seed = 1;
  bool headless = false;
  bool throwawayStore = false;  // the preference store is not kept: no syncs to the disk
  float headlessFrameTime = 1.f / 60.f;
};

// A scene load in the background: progress rises to 0.9 while its steps run, then waits for
// allowSceneActivation; the scene replaces the active one at the end of that frame.
struct SceneLoad {
  std::string name;
  float progress = 0;
  bool allowSceneActivation = true;
  bool isDone = false;
};

enum class SystemPhase { Tweens, Draw };

class Engine {
 public:
  explicit Engine(EngineConfig config);
  ~Engine();
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  const EngineConfig& config() const { return config_; }
  Time& time() { return time_; }
  const Time& time() const { return time_; }
  RoutineScheduler& routines() { return routines_; }
  Invoker& invoker() { return invoker_; }
  Input& input() { return input_; }
  // Sent to the background and back, focus lost and gained (see AppEvents).
  AppEvents& appEvents() { return appEvents_; }
  Camera& camera() { return camera_; }
  PhysicsWorld& physics() { return *physics_; }
  Prefs& prefs() { return *prefs_; }
  Resources& resources() { return *resources_; }
  Clock& clock() { return *clock_; }
  Random& random() { return *random_; }
  // The game's class-wide state and services of this engine (see Services).
  Services& services() { return services_; }

  // Scenes.
  using SceneBuilder = std::function<void(Scene&)>;
  void registerScene(std::string name, SceneBuilder builder, std::vector<std::function<void()>> loadSteps = {});
  bool hasScene(const std::string& name) const { return sceneBuilders_.count(name) > 0; }
  // Replaces the active scene at the end of this frame (at once when no frame is running).
  void loadScene(const std::string& name);
  std::shared_ptr<SceneLoad> loadSceneAsync(const std::string& name);
  Scene& activeScene() { return *active_; }
  Scene& persistentScene() { return *persistent_; }
  void dontDestroyOnLoad(GameObject& root);
  GameObject* find(std::string_view nameOrPath) const;
  GameObject* findWithTag(std::string_view tag) const;
  std::vector<GameObject*> findAllWithTag(std::string_view tag) const;
  void destroy(GameObject& o, double delaySeconds = 0) { o.scene().destroy(o, delaySeconds); }

  // Templates: builders that lay out a copy of a prefab under a new root object.
  using TemplateBuilder = std::function<void(GameObject& root)>;
  void registerTemplate(std::string path, TemplateBuilder builder);
  bool hasTemplate(const std::string& path) const { return templates_.count(path) > 0; }
  GameObject* instantiate(const std::string& path, Transform* parent = nullptr);

  // Presentation layers hook in at their phase of the frame.
  int addSystem(SystemPhase phase, std::function<void()> fn);
  void removeSystem(int id);

  // Host messages: may be posted from any thread; run on the main thread at the next frame start.
  void post(std::function<void()> message);

  // One frame: host messages, app events, fixed steps, update, routines and delayed calls, tweens,
  // lateUpdate, draw, end-of-frame routines, deferred destruction, pending scene change.
  void step(float realDeltaSeconds);
  void stepHeadless() { step(config_.headlessFrameTime); }
  void runFrames(int64_t n) {
    for (int64_t i = 0; i < n && !quitRequested_; ++i) stepHeadless();
  }
  // Work that waits for the next frame: host messages, scene loads, a scene change, starts.
  bool hasPendingWork() {
    std::lock_guard lock(messagesMutex_);
    return !messages_.empty() || !loads_.empty() || pendingScene_ || startsPending_ || appEvents_.pending();
  }
  // Told on the posting thread whenever a message is posted (a resting window wakes up).
  void setPostListener(std::function<void()> fn) {
    std::lock_guard lock(messagesMutex_);
    postListener_ = std::move(fn);
  }
  void quit() { quitRequested_ = true; }
  bool quitRequested() const { return quitRequested_; }

  // Bumped by every transform change; physics re-syncs static and kinematic bodies when it moves.
  // Returns the new epoch, which the changed transform keeps.
  uint64_t markTransformsChanged() { return ++transformEpoch_; }
  // A component was awoken or enabled: the next start pass has work.
  void noteStartsPending() { startsPending_ = true; }
  uint64_t transformEpoch() const { return transformEpoch_; }
  // Bumped when objects or components come, go, turn on or off, or change parents: what walks
  // the scenes may keep its findings while it stays.
  void markHierarchyChanged() { ++hierarchyEpoch_; }
  uint64_t hierarchyEpoch() const { return hierarchyEpoch_; }

 private:
  void runHook(Hook hook);
  void runStarts();
  void runSystems(SystemPhase phase);
  void fixedSteps();
  void advanceLoads();
  void switchScene(const std::string& name);

  EngineConfig config_;
  Time time_;
  RoutineScheduler routines_;
  Invoker invoker_;
  Input input_;
  AppEvents appEvents_;
  Camera camera_;
  std::unique_ptr<Prefs> prefs_;
  std::unique_ptr<Resources> resources_;
  std::unique_ptr<Clock> clock_;
  std::unique_ptr<Random> random_;
  std::unique_ptr<PhysicsWorld> physics_;
  std::unique_ptr<Scene> persistent_;
  std::unique_ptr<Scene> active_;
  // Before the services: a service's own thread may post until the service stops it.
  std::mutex messagesMutex_;
  std::vector<std::function<void()>> messages_;
  std::function<void()> postListener_;
  // After the scenes, before the stores: class-wide state outlives every onDestroy hook.
  Services services_{*this};

  struct SceneEntry {
    SceneBuilder builder;
    std::vector<std::function<void()>> loadSteps;
  };
  std::map<std::string, SceneEntry> sceneBuilders_;
  std::map<std::string, TemplateBuilder> templates_;
  std::optional<std::string> pendingScene_;
  struct AsyncLoad {
    std::shared_ptr<SceneLoad> load;
    std::size_t nextStep = 0;
  };
  std::vector<AsyncLoad> loads_;

  struct System {
    int id;
    SystemPhase phase;
    std::function<void()> fn;
  };
  std::vector<System> systems_;
  int nextSystemId_ = 1;

  bool inFrame_ = false;
  bool quitRequested_ = false;
  uint64_t transformEpoch_ = 0;
  uint64_t hierarchyEpoch_ = 0;
  bool startsPending_ = false;
};

}  // namespace engine
