#pragma once
#include <cstdint>
#include <mutex>
#include <string>
#include <unordered_map>

struct LoginLimits {
  int failures = 5;
  int64_t windowMs = 15 * 60 * 1000;
};

// Failed sign-ins counted per operator name and per client address: past the limit within the
// window, no password is checked at all until the window has passed, the right one included.
class LoginThrottle {
 public:
  using Limits = LoginLimits;
  explicit LoginThrottle(Limits limits = {}) : limits_(limits) {}

  // Whether a sign-in of name from peer may be tried now.
  bool allowed(const std::string& name, const std::string& peer, int64_t nowMs);
  void failed(const std::string& name, const std::string& peer, int64_t nowMs);
  // A success forgets the name's failures (not the address's: one address trying many names
  // stays counted).
  void succeeded(const std::string& name);

 private:
  struct Count {
    int failures = 0;
    int64_t sinceMs = 0;
  };
  bool over(const std::string& key, int64_t nowMs);
  void count(const std::string& key, int64_t nowMs);

  Limits limits_;
  std::mutex mutex_;
  std::unordered_map<std::string, Count> counts_;
};
