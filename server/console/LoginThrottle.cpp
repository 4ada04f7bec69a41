/*
 * Keeps failure counts in one map under one mutex, with the prefixes "name:" and "peer:" holding
 * operator names and addresses apart. A caller asks allowed before checking a password and then
 * reports failed or succeeded. over and count touch the map without locking, so they must be
 * called with the mutex held.
 */
#include "server/console/LoginThrottle.h"

#include <iterator>

namespace {
// Past this many keys the stale ones are dropped, so a flood of names cannot grow the table
// without bound.
constexpr std::size_t kPruneAt = 10000;
}  // namespace

bool LoginThrottle::over(const std::string& key, int64_t nowMs) {
  const auto it = counts_.find(key);
  if (it == counts_.end()) return false;
  if (nowMs - it->second.sinceMs >= limits_.windowMs) {
    counts_.erase(it);
    return false;
  }
  return it->second.failures >= limits_.failures;
}

void LoginThrottle::count(const std::string& key, int64_t nowMs) {
  if (counts_.size() >= kPruneAt)
    for (auto it = counts_.begin(); it != counts_.end();)
      it = nowMs - it->second.sinceMs >= limits_.windowMs ? counts_.erase(it) : std::next(it);
  Count& c = counts_[key];
  // The window runs from its first failure and later ones do not extend it: with the default
  // limits, failures at minutes 0, 3, 6, 9 and 12 block the key until minute 15.
  if (c.failures == 0 || nowMs - c.sinceMs >= limits_.windowMs) c = {0, nowMs};
  ++c.failures;
}

bool LoginThrottle::allowed(const std::string& name, const std::string& peer, int64_t nowMs) {
  std::lock_guard lock(mutex_);
  return !over("name:" + name, nowMs) && !over("peer:" + peer, nowMs);
}

void LoginThrottle::failed(const std::string& name, const std::string& peer, int64_t nowMs) {
  std::lock_guard lock(mutex_);
  count("name:" + name, nowMs);
  count("peer:" + peer, nowMs);
}

void LoginThrottle::succeeded(const std::string& name) {
  std::lock_guard lock(mutex_);
  counts_.erase("name:" + name);
}
