#pragma once
#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <set>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

#include "server/HttpRequestReader.h"

struct HttpAnswer {
  int status = 200;
  std::string body;  // JSON unless contentType says otherwise
  bool close = false;
  std::string contentType = "application/json; charset=utf-8";
  // Further headers of the answer (Set-Cookie, Location ...); names and values without CR or LF.
  std::vector<std::pair<std::string, std::string>> headers = {};
};

struct HttpServerOptions {
  HttpLimits limits;
  int threads = 32;               // requests handled at the same time
  int requestTimeoutMs = 10000;   // from the first byte of a request to its last
  int idleTimeoutMs = 30000;      // between the requests of a kept-alive connection
  int writeTimeoutMs = 10000;     // for an answer the client does not take
  int maxConnections = 10000;     // when full, the longest-idle connection makes room
  int maxConnectionsPerAddress = 1000;
};

// An HTTP/1.1 server on one listening socket. Connections wait in epoll, not in threads: a
// thread takes a connection only while bytes or an answer are ready, so clients that trickle
// bytes or sit idle hold no thread and are cut at their deadline. Kept-alive connections serve
// any number of requests; answers go out in request order. When the connections are at their
// cap, the one idle longest (between requests, or with nothing but empty lines) is closed to make
// room; when none is idle, or a client address holds its share already, the new connection is
// answered 503.
class HttpServer {
 public:
  using Handler = std::function<HttpAnswer(const HttpRequest& request, const std::string& peer)>;
  // The answer to what is not a readable request (status 400, 413, 431 ...).
  using Refusal = std::function<HttpAnswer(int status, const std::string& reason)>;

  HttpServer(Handler handler, Refusal refusal, HttpServerOptions options);
  ~HttpServer();
  HttpServer(const HttpServer&) = delete;
  HttpServer& operator=(const HttpServer&) = delete;

  // Listens on host:port (port 0 picks a free one) and answers the port. Throws, naming the
  // reason, when the address is taken or cannot be used; another server on the same port is
  // never joined.
  int bind(const std::string& host, int port);
  // Serves until stop(); false when it could not run.
  bool run();
  // From any thread. Requests being handled are answered first.
  void stop();

 private:
  struct Connection;
  void workerLoop();
  void acceptAll();
  void work(Connection* c);
  void drain(Connection* c);
  bool flush(Connection* c);
  void queueAnswer(Connection* c, const HttpAnswer& a);
  void arm(Connection* c, uint32_t events, int64_t deadlineMs);
  void close(Connection* c);
  void uncount(Connection* c);
  bool evictLongestIdle();
  void expireLate();
  void armListener();

  Handler handler_;
  Refusal refusal_;
  HttpServerOptions options_;
  int listenFd_ = -1;
  int epollFd_ = -1;
  int wakeFd_ = -1;
  std::atomic<bool> stopping_{false};
  std::atomic<bool> listenerPaused_{false};
  int listenTag_ = 0;
  int wakeTag_ = 0;

  // Under the table lock: every connection; those counted toward the caps, in all and by
  // address; the idle ones waiting in epoll, longest idle first.
  std::mutex tableMutex_;
  std::unordered_set<Connection*> connections_;
  int counted_ = 0;
  int refused_ = 0;
  std::unordered_map<std::string, int> perAddress_;
  std::set<std::pair<int64_t, Connection*>> idle_;

  std::mutex stopMutex_;
  std::condition_variable stopWake_;
};
