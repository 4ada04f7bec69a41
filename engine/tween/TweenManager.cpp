/*
 * Runs time-based animations through the callbacks of a Plan. start() stores an entry and hands
 * back a Tween holding its id; the setters, active() and kill() look that id up again, so an id
 * whose tween has ended does nothing. step() works out each tween's progress from the clock and
 * applies the eased fraction. While callbacks may be running, entries are only flagged dead;
 * step() erases them at its end, which keeps its indices valid.
 */
#include "engine/tween/TweenManager.h"

#include <algorithm>

#include "engine/Engine.h"
#include "engine/LifeToken.h"
#include "engine/render/Service.h"

namespace engine {

// Finishing a tween within this much of its end time counts as reaching it, so sums of float
// frame times do not leave a tween one frame short.
constexpr double kTimeSlack = 1e-6;

// Entries are held by unique_ptr, so a reference to one stays good when a callback starts a tween
// and the vector grows.
struct TweenManager::Entry {
  uint64_t id = 0;
  Plan plan;
  std::shared_ptr<const bool> alive;
  Ease ease = Ease::OutQuad;
  float delay = 0;
  bool realTime = false;
  int loops = 1;  // -1 for ever
  bool decorative = false;
  LoopType loopType = LoopType::Restart;
  std::function<void()> onComplete;
  double createdGame = 0, createdReal = 0;
  bool started = false;
  bool dead = false;
  int loopsDone = 0;
};

TweenManager& TweenManager::of(Engine& engine) { return service<TweenManager>(engine); }

void TweenManager::awake() {
  systemId_ = engine().addSystem(SystemPhase::Tweens, [this] { step(); });
}

void TweenManager::onDestroy() {
  if (systemId_) engine().removeSystem(systemId_);
  systemId_ = 0;
  entries_.clear();
}

Tween TweenManager::start(Plan plan) {
  auto e = std::make_unique<Entry>();
  e->id = nextId_++;
  if (plan.target) e->alive = LifeToken::of(*plan.target);
  e->plan = std::move(plan);
  // Both clocks are recorded because setRealTime() may pick the other one after the start.
  e->createdGame = engine().time().time;
  e->createdReal = engine().time().unscaledTime;
  uint64_t id = e->id;
  entries_.push_back(std::move(e));
  return Tween(this, id);
}

// Dead entries count as absent, so a tween that has ended cannot be changed while it waits to be
// erased.
TweenManager::Entry* TweenManager::findEntry(uint64_t id) const {
  for (auto& e : entries_)
    if (e->id == id && !e->dead) return e.get();
  return nullptr;
}

bool TweenManager::active(uint64_t id) const { return findEntry(id) != nullptr; }
void TweenManager::setEase(uint64_t id, Ease ease) {
  if (auto* e = findEntry(id)) e->ease = ease;
}
void TweenManager::setDelay(uint64_t id, float s) {
  // The delay is fixed once the tween has started: elapsed time is measured from it, and a change
  // would make the progress jump.
  if (auto* e = findEntry(id); e && !e->started) e->delay = std::max(0.f, s);
}
void TweenManager::setRealTime(uint64_t id, bool real) {
  if (auto* e = findEntry(id)) e->realTime = real;
}
void TweenManager::setDecorative(uint64_t id) {
  if (auto* e = findEntry(id)) e->decorative = true;
}
void TweenManager::setLoops(uint64_t id, int loops, LoopType type) {
  if (auto* e = findEntry(id)) {
    // Zero becomes a single run. Any negative count is endless, since step() tests for loops > 0.
    e->loops = loops == 0 ? 1 : loops;
    e->loopType = type;
  }
}
void TweenManager::setOnComplete(uint64_t id, std::function<void()> fn) {
  if (auto* e = findEntry(id)) e->onComplete = std::move(fn);
}

std::size_t TweenManager::count() const {
  return size_t(std::count_if(entries_.begin(), entries_.end(), [](auto& e) { return !e->dead; }));
}

std::size_t TweenManager::countDecorative() const {
  return size_t(std::count_if(entries_.begin(), entries_.end(),
                              [](auto& e) { return !e->dead && (e->loops < 0 || e->decorative); }));
}

// The life token is read before the target is dereferenced. The component is only compared by
// address, so it may already be gone.
bool TweenManager::targetGone(const Entry& e) const {
  if (!e.plan.target) return false;
  if (!e.alive || !*e.alive || e.plan.target->destroyed()) return true;
  if (!e.plan.component) return false;
  for (auto& c : e.plan.target->components())
    if (c.get() == e.plan.component) return false;
  return true;
}

void TweenManager::finishEntry(Entry& e) {
  // A tween completed during its delay has not captured yet, so capture runs here ahead of finish.
  if (!e.started && e.plan.capture) e.plan.capture();
  e.started = true;
  if (e.plan.finish) e.plan.finish();
  e.dead = true;
  // The entry is already dead and the callback moved out, so a callback that kills this same id
  // finds nothing and cannot run twice.
  if (auto fn = std::move(e.onComplete)) fn();
}

void TweenManager::kill(uint64_t id, bool complete) {
  Entry* e = findEntry(id);
  if (!e) return;
  // When the target is gone, even a completing kill runs neither finish nor onComplete.
  if (complete && !targetGone(*e))
    finishEntry(*e);
  else
    e->dead = true;
}

int TweenManager::killTarget(const GameObject& target, bool complete) {
  int n = 0;
  // The size is read again on each pass, so tweens that a completion callback adds for this target
  // are ended and counted too.
  for (size_t i = 0; i < entries_.size(); ++i) {
    Entry& e = *entries_[i];
    if (e.dead || e.plan.target != &target) continue;
    ++n;
    if (complete && !targetGone(e))
      finishEntry(e);
    else
      e.dead = true;
  }
  return n;
}

void TweenManager::step() {
  const Time& time = engine().time();
  // By index: a callback may start new tweens, which wait for the next frame's step.
  const size_t n = entries_.size();
  for (size_t i = 0; i < n; ++i) {
    Entry& e = *entries_[i];
    if (e.dead) continue;
    if (targetGone(e)) {
      e.dead = true;
      continue;
    }
    double elapsed = (e.realTime ? time.unscaledTime - e.createdReal : time.time - e.createdGame) - e.delay;
    if (elapsed < -kTimeSlack) continue;
    if (!e.started) {
      // The start value is taken on the first step after the delay, not when start() was called.
      e.started = true;
      if (e.plan.capture) e.plan.capture();
    }
    const double d = e.plan.duration;
    int loop = 0;
    double local = elapsed;
    // With a duration of 0.5, 3 loops and 1.2 elapsed, loop is 2 and local is 0.2, giving a
    // fraction of 0.4. A single run skips this and keeps local equal to elapsed.
    if (d > 0 && e.loops != 1) {
      loop = int(std::max(0.0, elapsed + kTimeSlack) / d);
      if (e.loops > 0 && loop >= e.loops) loop = e.loops;
      local = elapsed - loop * d;
    }
    bool lastLoop = e.loops > 0 && loop >= e.loops - 1;
    // A duration of zero ends at once, even with endless loops.
    if (d <= 0 || (e.loops > 0 && loop >= e.loops) || (lastLoop && local >= d - kTimeSlack)) {
      // An even number of yoyo runs ends back at the start, so fraction 0 is applied in place of
      // finish, which would set the end value.
      bool yoyoBack = e.loopType == LoopType::Yoyo && e.loops > 0 && e.loops % 2 == 0;
      if (yoyoBack) {
        e.plan.apply(0.f);
        e.dead = true;
        if (auto fn = std::move(e.onComplete)) fn();
      } else {
        finishEntry(e);
      }
      continue;
    }
    float f = float(std::clamp(local / d, 0.0, 1.0));
    // Mirrored before easing, so the way back retraces the same curve: a quarter of the way into
    // an odd loop evaluates the ease at 0.75.
    if (e.loopType == LoopType::Yoyo && loop % 2 == 1) f = 1 - f;
    e.plan.apply(evaluate(e.ease, f));
  }
  std::erase_if(entries_, [](const std::unique_ptr<Entry>& e) { return e->dead; });
}

}  // namespace engine
