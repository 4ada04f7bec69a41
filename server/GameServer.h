#pragma once
#include <cstddef>
#include <memory>
#include <string>

class GameOperations;

// The HTTP face of the operations: the game server under "/api/game/<code>" (and "/<code>" for
// a base URL without that path) and the push service under "/server/public/push/data".
class GameServer {
 public:
  struct Limits {
    std::size_t maxBodyBytes = 64 * 1024;
    int readTimeoutSeconds = 10;
    int writeTimeoutSeconds = 10;
  };

  GameServer(GameOperations& ops, Limits limits);
  explicit GameServer(GameOperations& ops) : GameServer(ops, Limits{}) {}
  ~GameServer();
  GameServer(const GameServer&) = delete;
  GameServer& operator=(const GameServer&) = delete;

  // Binds host:port (port 0 picks a free one) and returns the bound port; throws on failure.
  int bind(const std::string& host, int port);
  // Serves until stop(); returns false when the accept loop failed.
  bool run();
  void stop();

 private:
  class Http;
  std::unique_ptr<Http> http_;
};

// "127.0.0.1:8080" or "[::1]:8080"; throws std::invalid_argument with the reason.
struct ListenAddress {
  std::string host;
  int port = 0;
  static ListenAddress parse(const std::string& text);
};
