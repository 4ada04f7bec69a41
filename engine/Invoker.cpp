/*
 * Keeps delayed and repeating calls in one list and runs the due ones against the game clock.
 * Cancelling only sets a flag; run drops flagged entries before and after its callbacks, not
 * between them.
 */
#include "engine/Invoker.h"

#include <algorithm>

namespace engine {

void Invoker::invoke(const void* owner, std::string name, double delay, double repeat, std::function<void()> fn) {
  calls_.push_back({owner, std::move(name), time_.time + std::max(0.0, delay), repeat, std::move(fn), seq_++});
}

void Invoker::cancel(const void* owner, const std::string& name) {
  for (auto& c : calls_)
    if (c.owner == owner && c.name == name) c.cancelled = true;
}

void Invoker::cancelAll(const void* owner) {
  for (auto& c : calls_)
    if (c.owner == owner) c.cancelled = true;
}

bool Invoker::pending(const void* owner, const std::string& name) const {
  return std::any_of(calls_.begin(), calls_.end(),
                     [&](const Call& c) { return !c.cancelled && c.owner == owner && c.name == name; });
}

void Invoker::run() {
  std::erase_if(calls_, [](const Call& c) { return c.cancelled; });
  std::vector<std::size_t> due;
  for (std::size_t i = 0; i < calls_.size(); ++i)
    if (calls_[i].due <= time_.time) due.push_back(i);
  std::sort(due.begin(), due.end(), [&](auto a, auto b) {
    return calls_[a].due != calls_[b].due ? calls_[a].due < calls_[b].due : calls_[a].seq < calls_[b].seq;
  });
  // Take the due calls out first: a call may add or cancel others.
  std::vector<Call> running;
  running.reserve(due.size());
  for (auto i : due) running.push_back(calls_[i]);
  for (auto& c : running) {
    // Found again by seq, because an earlier callback may have cancelled this call or grown the
    // list and moved its entries.
    auto it = std::find_if(calls_.begin(), calls_.end(), [&](const Call& k) { return k.seq == c.seq; });
    if (it == calls_.end() || it->cancelled) continue;
    if (c.repeat > 0) {
      // Counts from the old due time, so lateness does not add up: due at 1.0 with repeat 0.5 and
      // run at 1.2, it is next due at 1.5. Done before the callback, which may then cancel its own
      // repeat.
      it->due += c.repeat;
    } else {
      it->cancelled = true;
    }
    if (c.fn) c.fn();
  }
  std::erase_if(calls_, [](const Call& c) { return c.cancelled; });
}

std::optional<double> Invoker::nextDue() const {
  std::optional<double> due;
  for (const Call& c : calls_)
    if (!c.cancelled && (!due || c.due < *due)) due = c.due;
  return due;
}

}  // namespace engine
