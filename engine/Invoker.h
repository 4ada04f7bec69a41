#pragma once
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/Time.h"

namespace engine {

// Delayed calls by name on game time, cancellable by owner and name.
class Invoker {
 public:
  explicit Invoker(const Time& time) : time_(time) {}
  void invoke(const void* owner, std::string name, double delay, double repeat, std::function<void()> fn);
  void cancel(const void* owner, const std::string& name);
  void cancelAll(const void* owner);
  bool pending(const void* owner, const std::string& name) const;
  // The game time of the next call that is due, if any.
  std::optional<double> nextDue() const;
  // Runs the calls that are due, in due order; calls added while running wait for the next run.
  void run();

 private:
  struct Call {
    const void* owner;
    std::string name;
    double due;
    double repeat;  // <= 0: once
    std::function<void()> fn;
    uint64_t seq;
    bool cancelled = false;
  };
  const Time& time_;
  std::vector<Call> calls_;
  uint64_t seq_ = 0;
};

}  // namespace engine
