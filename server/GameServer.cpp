#include "server/GameServer.h"

#include <httplib.h>
#include <spdlog/spdlog.h>

#include <sys/socket.h>

#include <charconv>
#include <stdexcept>

#include "server/GameOperations.h"

namespace {

constexpr const char* kJson = "application/json; charset=utf-8";

void send(httplib::Response& res, const Reply& reply) {
  res.status = reply.status;
  res.set_content(reply.body.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace), kJson);
}

}  // namespace

// The library listens with a backlog of 5, so a burst of clients would see connections dropped
// and retried a second later; the socket is given the system's full backlog after binding.
class GameServer::Http : public httplib::Server {
 public:
  void widenBacklog() { ::listen(svr_sock_, SOMAXCONN); }
};

GameServer::GameServer(GameOperations& ops, Limits limits) : http_(std::make_unique<Http>()) {
  httplib::Server& s = *http_;
  s.set_payload_max_length(limits.maxBodyBytes);
  s.set_tcp_nodelay(true);  // answers leave at once instead of waiting for a delayed ACK
  s.set_read_timeout(limits.readTimeoutSeconds, 0);
  s.set_write_timeout(limits.writeTimeoutSeconds, 0);

  auto operation = [&ops](const httplib::Request& req, httplib::Response& res) {
    send(res, ops.handle(req.matches[1].str(), req.body));
  };
  s.Post(R"(/api/game/([A-Za-z]+))", operation);
  s.Post(R"(/([A-Za-z]+))", operation);
  s.Post("/server/public/push/data",
         [&ops](const httplib::Request& req, httplib::Response& res) { send(res, ops.push(req.body)); });
  s.Get("/health", [](const httplib::Request&, httplib::Response& res) { send(res, Reply::ok()); });
  auto postOnly = [](const httplib::Request&, httplib::Response& res) {
    send(res, Reply::bad(405, ReplyCode::WrongMethod, "send this request with POST"));
  };
  s.Get(R"(/api/game/([A-Za-z]+))", postOnly);
  s.Get("/server/public/push/data", postOnly);

  // Every answer is an envelope, also the ones the HTTP layer makes by itself.
  s.set_error_handler([](const httplib::Request&, httplib::Response& res) {
    if (!res.body.empty()) return;
    switch (res.status) {
      case 404: send(res, Reply::bad(404, ReplyCode::UnknownOperation, "no such operation")); break;
      case 413: send(res, Reply::bad(413, ReplyCode::TooLarge, "the request body is too large")); break;
      case 400: send(res, Reply::bad(400, ReplyCode::NotJson, "the request cannot be read")); break;
      default: {
        const int status = res.status;
        send(res, Reply::bad(status, ReplyCode::Internal, "the request failed"));
      }
    }
  });
  s.set_exception_handler([](const httplib::Request& req, httplib::Response& res, std::exception_ptr ep) {
    try {
      std::rethrow_exception(ep);
    } catch (const std::exception& e) {
      spdlog::error("{} {}: {}", req.method, req.path, e.what());
    } catch (...) {
      spdlog::error("{} {}: unknown failure", req.method, req.path);
    }
    send(res, Reply::bad(500, ReplyCode::Internal, "internal error"));
  });
  // Requests are logged without their bodies: those carry signatures and secrets.
  s.set_logger([](const httplib::Request& req, const httplib::Response& res) {
    spdlog::debug("{} {} {} from {}", req.method, req.path, res.status, req.remote_addr);
  });
}

GameServer::~GameServer() { stop(); }

int GameServer::bind(const std::string& host, int port) {
  if (port == 0) {
    const int bound = http_->bind_to_any_port(host);
    if (bound <= 0) throw std::runtime_error("cannot listen on " + host + ": no free port or a bad address");
    http_->widenBacklog();
    return bound;
  }
  if (!http_->bind_to_port(host, port))
    throw std::runtime_error("cannot listen on " + host + ":" + std::to_string(port) +
                             " (in use, not permitted, or a bad address)");
  http_->widenBacklog();
  return port;
}

bool GameServer::run() { return http_->listen_after_bind(); }

void GameServer::stop() {
  if (http_) http_->stop();
}

ListenAddress ListenAddress::parse(const std::string& text) {
  ListenAddress a;
  std::string port;
  if (!text.empty() && text[0] == '[') {
    const auto close = text.find("]:");
    if (close == std::string::npos) throw std::invalid_argument("expected [ADDRESS]:PORT, got \"" + text + "\"");
    a.host = text.substr(1, close - 1);
    port = text.substr(close + 2);
  } else {
    const auto colon = text.rfind(':');
    if (colon == std::string::npos || colon == 0) throw std::invalid_argument("expected HOST:PORT, got \"" + text + "\"");
    a.host = text.substr(0, colon);
    port = text.substr(colon + 1);
  }
  int value = -1;
  auto [end, ec] = std::from_chars(port.data(), port.data() + port.size(), value);
  if (port.empty() || ec != std::errc() || end != port.data() + port.size() || value < 0 || value > 65535)
    throw std::invalid_argument("the port must be a number from 0 to 65535, got \"" + port + "\"");
  a.port = value;
  return a;
}
