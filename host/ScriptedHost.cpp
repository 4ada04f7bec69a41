/*
 * Logs each call in order and then runs the responder kept under its method name, if there is one;
 * the query methods read that log.
 */
#include "host/ScriptedHost.h"

#include <algorithm>

void ScriptedHost::call(const std::string& method, const std::string& argument) {
  // Recorded first, so a responder already finds its own call in calls().
  calls_.push_back({method, argument});
  auto it = responders_.find(method);
  if (it == responders_.end()) return;
  Responder responder = it->second;  // a responder may replace itself
  responder(*this, argument);
}

void ScriptedHost::on(const std::string& method, Responder responder) {
  responders_[method] = std::move(responder);
}

void ScriptedHost::answerWith(const std::string& method, const std::string& callback, const std::string& payload) {
  // Both strings are captured by copy because the responder outlives this call's arguments.
  on(method, [callback, payload](ScriptedHost& host, const std::string&) { host.reply(callback, payload); });
}

std::vector<std::string> ScriptedHost::argumentsOf(const std::string& method) const {
  std::vector<std::string> out;
  for (const Call& c : calls_)
    if (c.method == method) out.push_back(c.argument);
  return out;
}

int ScriptedHost::count(const std::string& method) const {
  return static_cast<int>(std::count_if(calls_.begin(), calls_.end(), [&](const Call& c) { return c.method == method; }));
}
