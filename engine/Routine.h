#pragma once
#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "engine/Time.h"

namespace engine {

class GameObject;
class RoutineScheduler;
using RoutineId = uint64_t;

struct RoutineWait {
  enum class Kind { None, Frame, FixedStep, EndOfFrame, GameSeconds, RealSeconds, Until, Child };
  Kind kind = Kind::None;
  double until = 0;
  int64_t mark = 0;  // frame or fixed-step count when the wait began
  std::function<bool()> pred;
};

// A frame-stepped sequence: a C++20 coroutine that co_awaits the waits below, or another Routine
// (which then runs as a sub-routine and resumes the caller when it ends).
class Routine {
 public:
  struct promise_type {
    RoutineWait wait;
    RoutineScheduler* scheduler = nullptr;
    std::coroutine_handle<promise_type> child;
    std::exception_ptr error;
    Routine get_return_object() { return Routine{std::coroutine_handle<promise_type>::from_promise(*this)}; }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception() { error = std::current_exception(); }
  };
  using Handle = std::coroutine_handle<promise_type>;

  Routine() = default;
  explicit Routine(Handle h) : h_(h) {}
  Routine(Routine&& o) noexcept : h_(std::exchange(o.h_, {})) {}
  Routine& operator=(Routine&& o) noexcept {
    if (this != &o) {
      if (h_) h_.destroy();
      h_ = std::exchange(o.h_, {});
    }
    return *this;
  }
  ~Routine() {
    if (h_) h_.destroy();
  }
  Handle release() { return std::exchange(h_, {}); }
  bool valid() const { return static_cast<bool>(h_); }

  bool await_ready() const noexcept { return !h_; }
  void await_suspend(Handle parent) {
    parent.promise().wait = RoutineWait{RoutineWait::Kind::Child, 0, 0, {}};
    parent.promise().child = release();
  }
  void await_resume() const noexcept {}

 private:
  Handle h_;
};

// Each wait records its start when the routine suspends on it.
struct WaitAwaiter {
  RoutineWait::Kind kind;
  double amount = 0;
  std::function<bool()> pred;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h);
  void await_resume() const noexcept {}
};

inline WaitAwaiter waitSeconds(double s) { return {RoutineWait::Kind::GameSeconds, s, {}}; }
inline WaitAwaiter waitRealSeconds(double s) { return {RoutineWait::Kind::RealSeconds, s, {}}; }
inline WaitAwaiter nextFrame() { return {RoutineWait::Kind::Frame, 0, {}}; }
inline WaitAwaiter nextFixedStep() { return {RoutineWait::Kind::FixedStep, 0, {}}; }
inline WaitAwaiter endOfFrame() { return {RoutineWait::Kind::EndOfFrame, 0, {}}; }
inline WaitAwaiter waitUntil(std::function<bool()> pred) { return {RoutineWait::Kind::Until, 0, std::move(pred)}; }

// Runs routines at the phases of the frame loop that their waits ask for.
class RoutineScheduler {
 public:
  explicit RoutineScheduler(const Time& time) : time_(time) {}
  ~RoutineScheduler();
  RoutineScheduler(const RoutineScheduler&) = delete;
  RoutineScheduler& operator=(const RoutineScheduler&) = delete;

  const Time& time() const { return time_; }
  RoutineId start(Routine r, const void* owner, const GameObject* object);
  void stop(RoutineId id);
  void stopOwnedBy(const void* owner);
  void stopObject(const GameObject* object);
  bool running(RoutineId id) const;
  std::size_t count() const;

  // What the running routines wait for: a frame or a fixed step (polling), or the earliest
  // game and real time one of them wakes at.
  struct Wake {
    bool everyFrame = false;
    std::optional<double> gameTime, realTime;
  };
  Wake nextWake() const;

  void runFixedStep();
  void runFrame();
  void runEndOfFrame();

 private:
  struct Entry {
    RoutineId id;
    const void* owner;
    const GameObject* object;
    std::vector<Routine::Handle> stack;
    bool cancelled = false;
    bool running = false;
  };
  enum class Phase { Fixed, Frame, EndOfFrame };
  bool ready(const RoutineWait& w, Phase p) const;
  void advance(Entry& e);
  void cancel(Entry& e);
  void destroyFrames(Entry& e);
  void runPhase(Phase p);
  void compact();

  const Time& time_;
  std::vector<std::unique_ptr<Entry>> entries_;
  RoutineId nextId_ = 1;
  int iterating_ = 0;
};

}  // namespace engine
