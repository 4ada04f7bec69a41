/*
 * Steps coroutines through the phases of the frame loop. start() takes over a routine's frame and
 * runs it at once to its first wait; later runPhase() tests the wait of each entry's innermost
 * frame and resumes the entry through advance() when it is due. An entry's stack holds callers
 * below and the running sub-routine on top. Stopping only empties or flags an entry, and compact()
 * erases it once no phase is looping.
 */
#include "engine/Routine.h"

#include <spdlog/spdlog.h>

#include <algorithm>

namespace engine {

// Fixes the end of a wait at the moment of suspension: waitSeconds(2) begun at game time 5 sets
// until to 7. The promise must already have its scheduler, which start() and advance() set before
// the first resume.
void WaitAwaiter::await_suspend(Routine::Handle h) {
  auto& p = h.promise();
  const Time& t = p.scheduler->time();
  p.wait = RoutineWait{kind, 0, 0, {}};
  switch (kind) {
    case RoutineWait::Kind::GameSeconds: p.wait.until = t.time + amount; break;
    case RoutineWait::Kind::RealSeconds: p.wait.until = t.unscaledTime + amount; break;
    case RoutineWait::Kind::FixedStep: p.wait.mark = t.fixedStepCount; break;
    case RoutineWait::Kind::Frame:
    case RoutineWait::Kind::EndOfFrame: p.wait.mark = t.frameCount; break;
    case RoutineWait::Kind::Until: p.wait.pred = std::move(pred); break;
    default: break;
  }
}

RoutineScheduler::~RoutineScheduler() {
  for (auto& e : entries_) destroyFrames(*e);
}

RoutineId RoutineScheduler::start(Routine r, const void* owner, const GameObject* object) {
  if (!r.valid()) return 0;
  auto e = std::make_unique<Entry>();
  e->id = nextId_++;
  e->owner = owner;
  e->object = object;
  Routine::Handle h = r.release();
  h.promise().scheduler = this;
  e->stack.push_back(h);
  Entry& ref = *e;
  entries_.push_back(std::move(e));
  // Copied now because compact() may free the entry if the routine ends without waiting.
  RoutineId id = ref.id;
  // Entries live in unique_ptrs, so the reference stays valid while advance() starts others.
  advance(ref);
  compact();
  return id;
}

void RoutineScheduler::destroyFrames(Entry& e) {
  while (!e.stack.empty()) {
    e.stack.back().destroy();
    e.stack.pop_back();
  }
}

// A coroutine must not be destroyed while it executes, so a running entry is only flagged, and
// advance() destroys its frames after resume() returns.
void RoutineScheduler::cancel(Entry& e) {
  e.cancelled = true;
  if (!e.running) destroyFrames(e);
}

// Resumes the innermost frame; pushes sub-routines and pops finished frames until something waits.
void RoutineScheduler::advance(Entry& e) {
  e.running = true;
  while (!e.cancelled && !e.stack.empty()) {
    Routine::Handle top = e.stack.back();
    top.resume();
    auto& p = top.promise();
    // Tested before done(), since a frame that threw also counts as done and its caller would
    // resume as if it had succeeded. The whole stack ends, so a caller cannot catch what its
    // sub-routine throws.
    if (p.error) {
      try {
        std::rethrow_exception(p.error);
      } catch (const std::exception& ex) {
        spdlog::error("routine stopped by an exception: {}", ex.what());
      } catch (...) {
        spdlog::error("routine stopped by an unknown exception");
      }
      e.cancelled = true;
      break;
    }
    if (top.done()) {
      top.destroy();
      e.stack.pop_back();
      continue;  // the caller resumes at once
    }
    if (p.child) {
      // Clearing child keeps the sub-routine from being pushed again when the caller next
      // suspends. The push happens even if the entry was cancelled meanwhile, so that
      // destroyFrames() frees this frame too.
      Routine::Handle c = std::exchange(p.child, {});
      c.promise().scheduler = this;
      e.stack.push_back(c);
      continue;  // the sub-routine runs at once up to its first wait
    }
    break;
  }
  e.running = false;
  if (e.cancelled) destroyFrames(e);
}

bool RoutineScheduler::ready(const RoutineWait& w, Phase p) const {
  using K = RoutineWait::Kind;
  switch (p) {
    case Phase::Fixed: return w.kind == K::FixedStep && time_.fixedStepCount > w.mark;
    // A wait begun in frame 10 can end in that frame's own end phase, whereas Frame below needs
    // frame 11.
    case Phase::EndOfFrame: return w.kind == K::EndOfFrame && time_.frameCount >= w.mark;
    case Phase::Frame:
      switch (w.kind) {
        case K::Frame: return time_.frameCount > w.mark;
        case K::GameSeconds: return time_.time >= w.until;
        case K::RealSeconds: return time_.unscaledTime >= w.until;
        case K::Until: return !w.pred || w.pred();
        case K::None: return true;
        default: return false;
      }
  }
  return false;
}

void RoutineScheduler::runPhase(Phase p) {
  ++iterating_;
  // Resumed code may start routines and grow the list, hence indices and a fixed bound. Newcomers
  // have already run to their first wait and are not tested in this pass.
  const std::size_t n = entries_.size();
  for (std::size_t i = 0; i < n; ++i) {
    Entry& e = *entries_[i];
    if (e.cancelled || e.stack.empty()) continue;
    if (ready(e.stack.back().promise().wait, p)) advance(e);
  }
  --iterating_;
  compact();
}

void RoutineScheduler::compact() {
  if (iterating_ > 0) return;
  std::erase_if(entries_, [](const auto& e) { return !e->running && e->stack.empty(); });
}

void RoutineScheduler::runFixedStep() { runPhase(Phase::Fixed); }
void RoutineScheduler::runFrame() { runPhase(Phase::Frame); }
void RoutineScheduler::runEndOfFrame() { runPhase(Phase::EndOfFrame); }

void RoutineScheduler::stop(RoutineId id) {
  for (auto& e : entries_)
    if (e->id == id) cancel(*e);
  compact();
}

void RoutineScheduler::stopOwnedBy(const void* owner) {
  for (auto& e : entries_)
    if (e->owner == owner) cancel(*e);
  compact();
}

void RoutineScheduler::stopObject(const GameObject* object) {
  for (auto& e : entries_)
    if (e->object == object) cancel(*e);
  compact();
}

bool RoutineScheduler::running(RoutineId id) const {
  return std::any_of(entries_.begin(), entries_.end(),
                     [&](const auto& e) { return e->id == id && !e->cancelled && !e->stack.empty(); });
}

std::size_t RoutineScheduler::count() const {
  return std::count_if(entries_.begin(), entries_.end(),
                       [](const auto& e) { return !e->cancelled && !e->stack.empty(); });
}

// Game waits until 4 and 9 give gameTime 4, while a frame, fixed-step or predicate wait has no
// known time and sets everyFrame.
RoutineScheduler::Wake RoutineScheduler::nextWake() const {
  Wake w;
  auto earliest = [](std::optional<double>& at, double t) {
    if (!at || t < *at) at = t;
  };
  for (const auto& e : entries_) {
    if (e->cancelled || e->stack.empty()) continue;
    const RoutineWait& wait = e->stack.back().promise().wait;
    switch (wait.kind) {
      case RoutineWait::Kind::GameSeconds: earliest(w.gameTime, wait.until); break;
      case RoutineWait::Kind::RealSeconds: earliest(w.realTime, wait.until); break;
      default: w.everyFrame = true; break;
    }
  }
  return w;
}

}  // namespace engine
