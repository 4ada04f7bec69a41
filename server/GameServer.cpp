/*
 * Maps HTTP requests to operations and their replies back to HTTP, and parses the listen address.
 * route takes the code from the path, then checks its form, then the method, and only then calls
 * the operations. Requests that cannot be read go through unreadable instead, and both ways end in
 * answer.
 */
#include "server/GameServer.h"

#include <spdlog/spdlog.h>

#include <algorithm>
#include <cctype>
#include <charconv>
#include <stdexcept>

#include "server/GameOperations.h"

namespace {

HttpAnswer answer(const Reply& reply) {
  // The replace handler matters: by default dump throws on invalid UTF-8, which a stored name or
  // an echoed parser message could hold.
  return {reply.status, reply.body.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace), false};
}

HttpAnswer unreadable(int status, const std::string& reason) {
  if (status == 413) return answer(Reply::bad(413, ReplyCode::TooLarge, "the request body is too large"));
  if (status >= 500) return answer(Reply::bad(status, ReplyCode::Internal, reason));
  return answer(Reply::bad(status, ReplyCode::NotJson, "the request cannot be read: " + reason));
}

bool operationCode(std::string_view code) {
  // Letters only, so "gameCash/x" is no code. The unsigned char parameter is needed because
  // isalpha is undefined for negative values.
  return !code.empty() && code.size() <= 64 &&
         std::all_of(code.begin(), code.end(), [](unsigned char c) { return std::isalpha(c); });
}

}  // namespace

// The handler captures this, so the object must stay at its address for as long as http_ may call
// it.
GameServer::GameServer(GameOperations& ops, HttpServerOptions options)
    : ops_(ops),
      http_(std::make_unique<HttpServer>([this](const HttpRequest& r, const std::string& peer) { return route(r, peer); },
                                         unreadable, options)) {}

HttpAnswer GameServer::route(const HttpRequest& request, const std::string& peer) {
  const std::string_view path = request.path;
  const bool post = request.method == "POST";
  // Requests are logged without their bodies: those carry signatures and secrets.
  spdlog::debug("{} {} from {}", request.method, request.path, peer);
  if (path == "/health" && request.method == "GET") return answer(Reply::ok());
  std::string_view code;
  if (path == "/server/public/push/data") {
    if (post) return answer(ops_.push(request.body));
  } else if (path.starts_with("/api/game/")) {
    // 10 is the length of "/api/game/", so "/api/game/gameCash" gives "gameCash".
    code = path.substr(10);
  } else {
    code = path.substr(1);
  }
  // A push path that was not a POST skips this test and gets the 405 below. A well-formed but
  // unknown code gets 405 for a GET, and 404 from handle for a POST.
  if (path != "/server/public/push/data" && !operationCode(code))
    return answer(Reply::bad(404, ReplyCode::UnknownOperation, "no such operation"));
  if (!post) return answer(Reply::bad(405, ReplyCode::WrongMethod, "send this request with POST"));
  return answer(ops_.handle(code, request.body, peer));
}

ListenAddress ListenAddress::parse(const std::string& text) {
  ListenAddress a;
  std::string port;
  if (!text.empty() && text[0] == '[') {
    // The brackets keep the address's own colons apart from the port's: in "[::1]:8080" close is
    // 4, the host is the 3 characters from 1, and the port starts at 6.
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
  // Port 0 is allowed and leaves the choice to bind; "80x" fails because end stops at the x.
  if (port.empty() || ec != std::errc() || end != port.data() + port.size() || value < 0 || value > 65535)
    throw std::invalid_argument("the port must be a number from 0 to 65535, got \"" + port + "\"");
  a.port = value;
  return a;
}
