/*
 * Counts the work record's waits down, by frames while running and in one step for the time it
 * stood still. start measures the gap since the last stop, or since the stored stamp when there
 * was no stop in this run, and hands it to WorkStore; tick then works on the store's fields
 * directly. Stamping is on exactly between start and stop.
 */
#include "work/WorkClock.h"

#include <spdlog/spdlog.h>

#include <chrono>
#include <cmath>

#include "core/Names.h"
#include "engine/Engine.h"
#include "engine/Prefs.h"
#include "work/WorkStore.h"

WorkClock& WorkClock::of(engine::Engine& engine) { return engine.services().get<WorkClock>(); }

std::optional<engine::Clock::time_point> WorkClock::storedStamp() const {
  const engine::Prefs& prefs = engine_.prefs();
  if (!prefs.hasKey(names::stores::kWorkClock)) return std::nullopt;
  const std::string text = prefs.getString(names::stores::kWorkClock);
  if (auto t = engine::Clock::parseInstant(text)) return *t;
  spdlog::warn("the work clock's stored time '{}' is not a date-time from {}; no time is made up", text,
               engine::Clock::heldRange());
  return std::nullopt;
}

void WorkClock::start() {
  if (running_) return;
  WorkStore& work = WorkStore::of(engine_);
  if (!work.loaded()) return;  // no record to count for (a level simulation)
  const auto now = engine_.clock().now();
  const auto since = stoppedAt_ ? stoppedAt_ : storedStamp();
  lastCatchUp_ = 0;
  running_ = true;
  work.setClockStamping(true);
  // The shortened waits and the new stamp belong in one transaction: saved apart, the same gap
  // could be counted twice. A gap of 90 s takes 90 from both waits.
  engine_.prefs().transaction([&] {
    if (since) {
      const double away = std::chrono::duration<double>(now - *since).count();
      if (away > 0 && std::isfinite(away)) {
        lastCatchUp_ = away;
        work.DelFreeAddTime_WaitTime(static_cast<float>(away));
        work.DelworkWaitTime(static_cast<float>(away));
      }
    }
    work.save();  // the stamp, also when nothing was made up
  });
}

void WorkClock::stop() {
  if (!running_) return;
  WorkStore& work = WorkStore::of(engine_);
  // Saved before stamping is turned off, or this last save would not carry the moment.
  work.save();
  work.setClockStamping(false);
  running_ = false;
  stoppedAt_ = engine_.clock().now();
}

void WorkClock::tick(float dt) {
  // Written as a negation so that a NaN dt is turned away too.
  if (!running_ || !(dt > 0.f)) return;
  WorkStore& work = WorkStore::of(engine_);
  work.OnlineTime += dt;
  if (work.AddWaitTime > 0.f) {
    work.AddWaitTime -= dt;
    // Runs on the frame that crosses zero: a wait of 0.01 s less a frame of 0.016 s ends below
    // zero, and the outer test then skips it on later frames.
    if (work.AddWaitTime <= 0.f) work.DelFreeAddTime_WaitTime(-1.f);
  }
  if (work.workWaitTime > 0.f) {
    work.workWaitTime -= dt;
    if (work.workWaitTime <= 0.f) work.DelworkWaitTime(-1.f);
  }
}
