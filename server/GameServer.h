#pragma once
#include <memory>
#include <string>

#include "server/HttpServer.h"

class GameOperations;

// The HTTP face of the operations: the game server under "/api/game/<code>" (and "/<code>" for
// a base URL without that path) and the push service under "/server/public/push/data". Every
// answer is an envelope, also the ones for what is not a request of the protocol.
class GameServer {
 public:
  GameServer(GameOperations& ops, HttpServerOptions options);
  explicit GameServer(GameOperations& ops) : GameServer(ops, HttpServerOptions{}) {}

  // Binds host:port (port 0 picks a free one) and returns the bound port; throws on failure,
  // also when another server listens there.
  int bind(const std::string& host, int port) { return http_->bind(host, port); }
  // Serves until stop(); returns false when it could not serve.
  bool run() { return http_->run(); }
  void stop() { http_->stop(); }

 private:
  HttpAnswer route(const HttpRequest& request, const std::string& peer);
  GameOperations& ops_;
  std::unique_ptr<HttpServer> http_;
};

// "127.0.0.1:8080" or "[::1]:8080"; throws std::invalid_argument with the reason.
struct ListenAddress {
  std::string host;
  int port = 0;
  static ListenAddress parse(const std::string& text);
};
