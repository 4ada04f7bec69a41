#pragma once
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "bridge/Host.h"

// A host for tests: it records every call, answers through responders set per method, and
// lets a test send any answer at any time (late, unmatched or malformed ones included).
class ScriptedHost : public Host {
 public:
  struct Call {
    std::string method;
    std::string argument;
    bool operator==(const Call&) const = default;
  };
  using Responder = std::function<void(ScriptedHost& host, const std::string& argument)>;

  explicit ScriptedHost(engine::Engine& engine) : Host(engine) {}

  void call(const std::string& method, const std::string& argument) override;
  bool networkReachable() const override { return reachable; }

  // What the host does when `method` is called; replaces an earlier responder.
  void on(const std::string& method, Responder responder);
  // Shorthand: answer `method` with a fixed callback and payload.
  void answerWith(const std::string& method, const std::string& callback, const std::string& payload);
  // Sends an answer now; it reaches the bridge at the next frame start.
  void reply(const std::string& callback, const std::string& payload) { answer(callback, payload); }

  const std::vector<Call>& calls() const { return calls_; }
  std::vector<std::string> argumentsOf(const std::string& method) const;
  int count(const std::string& method) const;
  void clearCalls() { calls_.clear(); }

  bool reachable = true;

 private:
  std::vector<Call> calls_;
  std::map<std::string, Responder> responders_;
};
