/*
 * Answers whether a server can be reached by opening a TCP connection and closing it again. A URL
 * is first cut down to host and port; the watch then hands that address to canConnect from its own
 * thread, or from the caller's in probeNow. The result travels through an atomic flag, so readers
 * take no lock, while the mutex and condition variable serve only to end the thread.
 */
#include "host/NetworkWatch.h"

#include <fcntl.h>
#include <netdb.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>

namespace {

bool startsWithNoCase(std::string_view text, std::string_view prefix) {
  if (text.size() < prefix.size()) return false;
  for (std::size_t i = 0; i < prefix.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(text[i])) != prefix[i]) return false;
  return true;
}

// Accepts 1 to 65535. The five-character limit comes first so that std::stoi, given at most 99999
// here, cannot overflow and throw.
bool allDigits(std::string_view s) {
  if (s.empty() || s.size() > 5) return false;
  for (char c : s)
    if (!std::isdigit(static_cast<unsigned char>(c))) return false;
  return std::stoi(std::string(s)) > 0 && std::stoi(std::string(s)) <= 65535;
}

bool connectOne(const addrinfo& ai, int timeoutMs) {
  int fd = ::socket(ai.ai_family, ai.ai_socktype | SOCK_NONBLOCK | SOCK_CLOEXEC, ai.ai_protocol);
  if (fd < 0) return false;
  bool ok = false;
  if (::connect(fd, ai.ai_addr, ai.ai_addrlen) == 0) {
    ok = true;
  } else if (errno == EINPROGRESS) {
    // A non-blocking connect goes on in the background; poll waits for the socket to become
    // writable, which also happens when it fails, so SO_ERROR has to tell the two apart.
    pollfd p{fd, POLLOUT, 0};
    if (::poll(&p, 1, timeoutMs) == 1) {
      int err = 0;
      socklen_t len = sizeof err;
      ok = ::getsockopt(fd, SOL_SOCKET, SO_ERROR, &err, &len) == 0 && err == 0;
    }
  }
  ::close(fd);
  return ok;
}

}  // namespace

std::optional<ServerAddress> serverAddressOf(std::string_view url) {
  std::string_view rest;
  std::string port;
  if (startsWithNoCase(url, "https://")) {
    rest = url.substr(8);
    port = "443";
  } else if (startsWithNoCase(url, "http://")) {
    rest = url.substr(7);
    port = "80";
  } else {
    return std::nullopt;
  }
  rest = rest.substr(0, rest.find_first_of("/?#"));
  if (auto at = rest.rfind('@'); at != std::string_view::npos) rest = rest.substr(at + 1);
  std::string_view host = rest;
  std::string_view portText;
  if (!rest.empty() && rest.front() == '[') {
    auto close = rest.find(']');
    if (close == std::string_view::npos) return std::nullopt;
    host = rest.substr(1, close - 1);
    std::string_view after = rest.substr(close + 1);
    if (!after.empty()) {
      if (after.front() != ':') return std::nullopt;
      portText = after.substr(1);
    }
  } else if (auto colon = rest.find(':'); colon != std::string_view::npos) {
    host = rest.substr(0, colon);
    portText = rest.substr(colon + 1);
  }
  if (host.empty()) return std::nullopt;
  if (!portText.empty()) {
    if (!allDigits(portText)) return std::nullopt;
    port = std::string(portText);
  }
  return ServerAddress{std::string(host), port};
}

bool canConnect(const ServerAddress& address, std::chrono::milliseconds timeout) {
  addrinfo hints{};
  hints.ai_family = AF_UNSPEC;
  hints.ai_socktype = SOCK_STREAM;
  addrinfo* found = nullptr;
  if (::getaddrinfo(address.host.c_str(), address.port.c_str(), &hints, &found) != 0 || !found) return false;
  bool ok = false;
  for (addrinfo* ai = found; ai && !ok; ai = ai->ai_next) ok = connectOne(*ai, static_cast<int>(timeout.count()));
  ::freeaddrinfo(found);
  return ok;
}

NetworkWatch::NetworkWatch(std::optional<ServerAddress> address, std::chrono::milliseconds interval,
                           std::chrono::milliseconds timeout)
    : address_(std::move(address)), interval_(interval), timeout_(timeout), reachable_(address_.has_value()) {
  if (address_) thread_ = std::thread([this] { run(); });
}

NetworkWatch::~NetworkWatch() {
  {
    // Set under the mutex so the thread cannot check stop_ and then fall asleep past the notify.
    std::lock_guard lock(mutex_);
    stop_ = true;
  }
  wake_.notify_all();
  if (thread_.joinable()) thread_.join();
}

bool NetworkWatch::probeNow() {
  bool ok = address_ && canConnect(*address_, timeout_);
  reachable_.store(ok);
  return ok;
}

void NetworkWatch::run() {
  std::unique_lock lock(mutex_);
  while (!stop_) {
    // Unlocked while probing, so the destructor can set stop_ meanwhile; the wait's predicate then
    // sees it even though the notify came early.
    lock.unlock();
    probeNow();
    lock.lock();
    wake_.wait_for(lock, interval_, [this] { return stop_; });
  }
}
