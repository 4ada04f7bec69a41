#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "server/HttpServer.h"
#include "server/console/LoginThrottle.h"

class GameOperations;
class GameStore;
struct ConsoleSession;

struct ConsoleOptions {
  int64_t sessionMs = 8LL * 3600 * 1000;
  LoginLimits throttle;
  std::function<int64_t()> nowMs;  // the real time when empty
};

// The operators' console: server-rendered pages on a listener of their own. Operators sign in
// with a password; the session is a cookie only the browser's own requests to this site carry
// (HttpOnly, SameSite=Strict), every form carries the session's CSRF token, a post from
// another site is refused, and every change goes into the audit log.
class ConsoleServer {
 public:
  // ops answers the settings page with what a game is told.
  ConsoleServer(GameStore& store, GameOperations& ops, ConsoleOptions options = {});
  ~ConsoleServer();

  int bind(const std::string& host, int port) { return http_->bind(host, port); }
  bool run() { return http_->run(); }
  void stop() { http_->stop(); }

  // Whether an address is only reachable from this machine.
  static bool loopbackHost(const std::string& host);

 private:
  struct Request;
  HttpAnswer route(const HttpRequest& request, const std::string& peer);
  HttpAnswer login(const Request& r);
  HttpAnswer change(const Request& r, const ConsoleSession& session);
  HttpAnswer decide(const Request& r, const ConsoleSession& session);
  HttpAnswer saveTier(const Request& r, const ConsoleSession& session, bool remove);
  int64_t now() const;

  GameStore& store_;
  GameOperations& ops_;
  ConsoleOptions options_;
  LoginThrottle throttle_;
  std::unique_ptr<HttpServer> http_;
};
