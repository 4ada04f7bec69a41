/*
 * Switches a component on and off with matching hooks, and hands its routines and delayed calls to
 * the engine with the component as their owner, so that they can be stopped together. The calls
 * that do not test object_ need an attached component, because engine() goes through it.
 */
#include "engine/Component.h"

#include "engine/Engine.h"
#include "engine/Scene.h"

namespace engine {

Component::~Component() = default;

void Component::setEnabled(bool e) {
  if (e == enabled_) return;
  enabled_ = e;
  if (!object_ || object_->destroyed() || removed_) return;
  engine().markHierarchyChanged();
  if (e) {
    engine().noteStartsPending();
    if (awoken_ && object_->activeInHierarchy() && !enableNotified_) {
      // Set before the hook runs, so an onEnable that disables its own component still gets the
      // matching onDisable.
      enableNotified_ = true;
      onEnable();
    }
  } else if (enableNotified_) {
    enableNotified_ = false;
    onDisable();
  }
}

RoutineId Component::startRoutine(Routine r) {
  // On an inactive, destroyed or missing object the routine is dropped unrun, and 0 stands for no
  // routine.
  if (!object_ || object_->destroyed() || !object_->activeInHierarchy()) return 0;
  return engine().routines().start(std::move(r), this, object_);
}

void Component::stopRoutine(RoutineId id) { engine().routines().stop(id); }
void Component::stopAllRoutines() { engine().routines().stopOwnedBy(this); }

void Component::invoke(std::string name, float delay, std::function<void()> fn) {
  engine().invoker().invoke(this, std::move(name), delay, 0, std::move(fn));
}
void Component::invokeRepeating(std::string name, float delay, float repeat, std::function<void()> fn) {
  engine().invoker().invoke(this, std::move(name), delay, repeat, std::move(fn));
}
void Component::cancelInvoke(const std::string& name) { engine().invoker().cancel(this, name); }
void Component::cancelInvoke() { engine().invoker().cancelAll(this); }
bool Component::isInvoking(const std::string& name) const { return engine().invoker().pending(this, name); }

}  // namespace engine
