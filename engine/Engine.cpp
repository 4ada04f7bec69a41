/*
 * Owns the stores, the physics world and two scenes, one persistent and one active, and drives
 * them all frame by frame. step() sets the times, delivers messages and app events, runs fixed
 * steps, then the update hooks, routines, delayed calls and systems, and last removes objects and
 * changes scene. Work that would pull objects away from running hooks is therefore put off to the
 * frame's end. Other code hooks in by registering scenes, templates and systems, or by posting
 * messages.
 */
#include "engine/Engine.h"

#include <spdlog/spdlog.h>

#include <algorithm>

#include "engine/Clock.h"
#include "engine/Component.h"
#include "engine/Physics.h"
#include "engine/Prefs.h"
#include "engine/Random.h"
#include "engine/Resources.h"

namespace engine {

Engine::Engine(EngineConfig config)
    : config_(std::move(config)), routines_(time_), invoker_(time_) {
  prefs_ = std::make_unique<Prefs>(config_.dataDir / Prefs::defaultFileName(),
                                   config_.throwawayStore ? Prefs::Mode::Throwaway : Prefs::Mode::ReadWrite);
  resources_ = config_.resourcesDir ? std::make_unique<Resources>(*config_.resourcesDir) : std::make_unique<Resources>();
  clock_ = std::make_unique<Clock>();
  random_ = std::make_unique<Random>(config_.seed);
  physics_ = std::make_unique<PhysicsWorld>(*this);
  persistent_ = std::make_unique<Scene>(*this, "DontDestroyOnLoad");
  active_ = std::make_unique<Scene>(*this, "");
}

Engine::~Engine() {
  // Objects go first: their onDestroy hooks may still use the stores and the physics world.
  active_->destroyAll();
  persistent_->destroyAll();
  // The scenes are freed while the physics world still stands, since colliders keep a plain
  // pointer to it.
  active_.reset();
  persistent_.reset();
  physics_.reset();
}

void Engine::registerScene(std::string name, SceneBuilder builder, std::vector<std::function<void()>> loadSteps) {
  sceneBuilders_[std::move(name)] = SceneEntry{std::move(builder), std::move(loadSteps)};
}

void Engine::loadScene(const std::string& name) {
  if (!hasScene(name)) {
    spdlog::error("no scene named '{}'", name);
    return;
  }
  // Within a frame the switch waits for the end of step(), because it destroys the objects whose
  // hooks may be running. A later call in the same frame replaces the earlier name.
  if (inFrame_)
    pendingScene_ = name;
  else
    switchScene(name);
}

std::shared_ptr<SceneLoad> Engine::loadSceneAsync(const std::string& name) {
  auto load = std::make_shared<SceneLoad>();
  load->name = name;
  if (!hasScene(name)) {
    spdlog::error("no scene named '{}'", name);
    load->isDone = true;
    return load;
  }
  loads_.push_back({load, 0});
  return load;
}

void Engine::advanceLoads() {
  for (auto& l : loads_) {
    auto& entry = sceneBuilders_.at(l.load->name);
    std::size_t total = entry.loadSteps.size();
    // Each load runs one step a frame, which spreads the work out. With 4 steps progress reads
    // 0.225, 0.45, 0.675 and 0.9, and the scene can be activated from the frame after that.
    if (l.nextStep < total) {
      entry.loadSteps[l.nextStep++]();
      l.load->progress = 0.9f * float(l.nextStep) / float(total);
      continue;
    }
    l.load->progress = 0.9f;
    // Only one scene can be pending, so a second finished load stays at 0.9 and tries again next
    // frame, as does one whose activation is not allowed yet.
    if (l.load->allowSceneActivation && !pendingScene_) {
      pendingScene_ = l.load->name;
      l.load->progress = 1.f;
      l.load->isDone = true;
    }
  }
  std::erase_if(loads_, [](const AsyncLoad& l) { return l.load->isDone; });
}

void Engine::switchScene(const std::string& name) {
  active_->destroyAll();
  active_ = std::make_unique<Scene>(*this, name);
  Scene::BuildScope scope(*active_);
  sceneBuilders_.at(name).builder(*active_);
}

void Engine::dontDestroyOnLoad(GameObject& root) {
  // Objects move as whole trees: given a child, this climbs to the topmost parent and moves
  // everything below it too.
  GameObject* top = &root;
  while (top->transform().parent()) top = &top->transform().parent()->gameObject();
  if (&top->scene() == persistent_.get()) return;
  top->scene().moveObjectTo(*top, *persistent_);
}

GameObject* Engine::find(std::string_view nameOrPath) const {
  // The active scene is searched first, so it wins when both scenes hold the same name.
  if (GameObject* g = active_->find(nameOrPath)) return g;
  return persistent_->find(nameOrPath);
}

GameObject* Engine::findWithTag(std::string_view tag) const {
  if (GameObject* g = active_->findWithTag(tag)) return g;
  return persistent_->findWithTag(tag);
}

std::vector<GameObject*> Engine::findAllWithTag(std::string_view tag) const {
  auto out = active_->findAllWithTag(tag);
  auto more = persistent_->findAllWithTag(tag);
  out.insert(out.end(), more.begin(), more.end());
  return out;
}

void Engine::registerTemplate(std::string path, TemplateBuilder builder) { templates_[std::move(path)] = std::move(builder); }

GameObject* Engine::instantiate(const std::string& path, Transform* parent) {
  auto it = templates_.find(path);
  if (it == templates_.end()) {
    spdlog::error("no template at '{}'", path);
    return nullptr;
  }
  // The new object joins its parent's scene, so one made under a persistent parent outlives a
  // scene switch.
  Scene& scene = parent ? parent->gameObject().scene() : *active_;
  auto slash = path.find_last_of('/');
  GameObject* root = nullptr;
  {
    Scene::BuildScope scope(scene);
    // The object is named after the last part of the path: "ui/Box" makes "Box".
    root = &scene.createObject(slash == std::string::npos ? path : path.substr(slash + 1), parent);
    it->second(*root);
  }
  return root;
}

int Engine::addSystem(SystemPhase phase, std::function<void()> fn) {
  systems_.push_back({nextSystemId_, phase, std::move(fn)});
  return nextSystemId_++;
}

void Engine::removeSystem(int id) {
  std::erase_if(systems_, [&](const System& s) { return s.id == id; });
}

void Engine::runSystems(SystemPhase phase) {
  // By index and by copy: a system may add or remove systems.
  for (std::size_t i = 0; i < systems_.size(); ++i)
    if (systems_[i].phase == phase) {
      auto fn = systems_[i].fn;
      fn();
    }
}

void Engine::post(std::function<void()> message) {
  std::lock_guard lock(messagesMutex_);
  messages_.push_back(std::move(message));
  // The listener runs with messagesMutex_ held, so it must not call post() itself.
  if (postListener_) postListener_();
}

// The persistent scene first, then the active one.
void Engine::runHook(Hook hook) {
  Scene* active = active_.get();
  persistent_->runHook(hook);
  active->runHook(hook);
}

void Engine::runStarts() {
  if (!startsPending_) return;
  startsPending_ = false;  // a start() that adds components sets it again
  runHook(Hook::Start);
}

void Engine::fixedSteps() {
  const float fd = time_.fixedDeltaTime;
  if (fd <= 0) return;
  const float frameDelta = time_.deltaTime;
  // With steps of 0.02 and 0.05 of game time gone, two steps run and the remaining 0.01 carries
  // over to the next frame. The small tolerance keeps a rounding error from delaying a step that
  // is due.
  while (time_.fixedTime + fd <= time_.time + 1e-9) {
    time_.fixedTime += fd;
    ++time_.fixedStepCount;
    time_.inFixedStep = true;
    // Hooks that read deltaTime during a fixed step see the step's length; the frame's own value
    // is put back after the loop for Update.
    time_.deltaTime = fd;
    // Run in each step, so that a component added by the previous one gets start before its first
    // fixedUpdate.
    runStarts();
    runHook(Hook::FixedUpdate);
    physics_->step(fd);
    routines_.runFixedStep();
    time_.inFixedStep = false;
  }
  time_.deltaTime = frameDelta;
}

void Engine::step(float realDelta) {
  inFrame_ = true;
  realDelta = std::max(0.f, realDelta);
  ++time_.frameCount;
  time_.unscaledDeltaTime = realDelta;
  time_.unscaledTime += realDelta;
  // The cap keeps one slow frame from causing a long run of fixed steps. A real 2 s with a maximum
  // of 0.1 and a scale of 0.5 gives 0.05. A scale of 0 stops game time while the unscaled time
  // goes on.
  time_.deltaTime = std::min(realDelta, time_.maximumDeltaTime) * std::max(0.f, time_.timeScale);
  time_.time += time_.deltaTime;

  std::vector<std::function<void()>> messages;
  {
    std::lock_guard lock(messagesMutex_);
    // Swapped out under the lock and run after it is released, so a message may post another,
    // which then waits for the next frame.
    messages.swap(messages_);
  }
  for (auto& m : messages) m();
  appEvents_.deliver();
  input_.beginFrame();

  fixedSteps();

  runStarts();
  runHook(Hook::Update);

  routines_.runFrame();
  invoker_.run();

  // Tweens come before LateUpdate and drawing after it, so LateUpdate sees what the tweens changed
  // and the picture shows both.
  runSystems(SystemPhase::Tweens);

  runHook(Hook::LateUpdate);

  runSystems(SystemPhase::Draw);

  routines_.runEndOfFrame();

  for (Scene* scene : {persistent_.get(), active_.get()}) {
    scene->runDelayedDestroys(time_.time);
    // Destroyed objects are removed only here, after the frame's hooks, routines and systems are
    // done with them.
    scene->removeDestroyed();
  }

  advanceLoads();
  if (pendingScene_) {
    // The request is cleared before the switch. As inFrame_ is still true, a loadScene call from
    // the new scene's builder is kept as a request for the next frame's end.
    std::string name = std::exchange(pendingScene_, std::nullopt).value();
    switchScene(name);
  }
  inFrame_ = false;
}

}  // namespace engine
