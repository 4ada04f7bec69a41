#include "server/HttpServer.h"

#include <arpa/inet.h>
#include <netdb.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <spdlog/spdlog.h>
#include <sys/epoll.h>
#include <sys/eventfd.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <limits>
#include <stdexcept>

namespace {

constexpr std::size_t kMaxDrainBytes = 1 << 20;
constexpr int kLingerMs = 2000;
// Connections answered 503 that are still closing; past this many a new one is closed unanswered.
constexpr int kMaxRefusing = 1024;
constexpr int64_t kNever = std::numeric_limits<int64_t>::max();

int64_t nowMs() {
  using namespace std::chrono;
  return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

const char* reasonPhrase(int status) {
  switch (status) {
    case 200: return "OK";
    case 303: return "See Other";
    case 400: return "Bad Request";
    case 401: return "Unauthorized";
    case 403: return "Forbidden";
    case 404: return "Not Found";
    case 405: return "Method Not Allowed";
    case 409: return "Conflict";
    case 413: return "Content Too Large";
    case 415: return "Unsupported Media Type";
    case 417: return "Expectation Failed";
    case 429: return "Too Many Requests";
    case 431: return "Request Header Fields Too Large";
    case 500: return "Internal Server Error";
    case 501: return "Not Implemented";
    case 503: return "Service Unavailable";
    case 505: return "HTTP Version Not Supported";
    default: return "Status";
  }
}

std::string peerAddress(const sockaddr_storage& a) {
  char text[INET6_ADDRSTRLEN] = {};
  if (a.ss_family == AF_INET)
    inet_ntop(AF_INET, &reinterpret_cast<const sockaddr_in&>(a).sin_addr, text, sizeof text);
  else if (a.ss_family == AF_INET6)
    inet_ntop(AF_INET6, &reinterpret_cast<const sockaddr_in6&>(a).sin6_addr, text, sizeof text);
  return text;
}

}  // namespace

struct HttpServer::Connection {
  Connection(int f, std::string p, const HttpLimits& limits) : fd(f), peer(std::move(p)), reader(limits) {}
  int fd;
  std::string peer;
  HttpRequestReader reader;
  std::string pending;  // bytes that arrived after the request being served
  std::string out;      // the answer still to send
  std::size_t outAt = 0;
  bool closeAfterAnswer = false;
  bool draining = false;  // refused: reading what the client still sends, then closing
  std::size_t drained = 0;
  // Whoever takes the connection's epoll event owns it; while it waits in epoll only the
  // deadline watch may look at it, under the table lock.
  std::atomic<bool> waiting{false};
  std::atomic<int64_t> deadlineMs{kNever};
  int64_t idleSinceMs = 0;  // when it was accepted or its last request was answered
  // Under the table lock: counted toward the caps, answered 503, listed in idle_ under listedAt.
  bool counted = false;
  bool refused = false;
  std::atomic<bool> listed{false};
  int64_t listedAt = 0;
};

HttpServer::HttpServer(Handler handler, Refusal refusal, HttpServerOptions options)
    : handler_(std::move(handler)), refusal_(std::move(refusal)), options_(options) {
  epollFd_ = epoll_create1(EPOLL_CLOEXEC);
  wakeFd_ = eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
  if (epollFd_ < 0 || wakeFd_ < 0) throw std::runtime_error(std::string("cannot set up the server: ") + std::strerror(errno));
  // Never read: once written it wakes every worker for good, which is what stopping wants.
  epoll_event ev{};
  ev.events = EPOLLIN;
  ev.data.ptr = &wakeTag_;
  epoll_ctl(epollFd_, EPOLL_CTL_ADD, wakeFd_, &ev);
}

HttpServer::~HttpServer() {
  stop();
  for (Connection* c : connections_) {
    ::close(c->fd);
    delete c;
  }
  if (listenFd_ >= 0) ::close(listenFd_);
  ::close(wakeFd_);
  ::close(epollFd_);
}

int HttpServer::bind(const std::string& host, int port) {
  const std::string where = host + ":" + std::to_string(port);
  addrinfo hints{};
  hints.ai_family = AF_UNSPEC;
  hints.ai_socktype = SOCK_STREAM;
  hints.ai_flags = AI_PASSIVE;
  addrinfo* found = nullptr;
  if (getaddrinfo(host.c_str(), std::to_string(port).c_str(), &hints, &found) != 0 || found == nullptr)
    throw std::runtime_error("cannot listen on " + where + ": not an address of this machine");
  std::string why = "no usable address";
  for (addrinfo* a = found; a != nullptr && listenFd_ < 0; a = a->ai_next) {
    const int fd = socket(a->ai_family, a->ai_socktype | SOCK_NONBLOCK | SOCK_CLOEXEC, a->ai_protocol);
    if (fd < 0) continue;
    // Address reuse lets a restarted server bind while old connections linger in TIME_WAIT;
    // port reuse, which would let a second server share the port, is left off.
    const int yes = 1;
    setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
    if (::bind(fd, a->ai_addr, a->ai_addrlen) == 0 && ::listen(fd, SOMAXCONN) == 0) {
      listenFd_ = fd;
      break;
    }
    why = errno == EADDRINUSE ? "the port is in use" : std::strerror(errno);
    ::close(fd);
  }
  freeaddrinfo(found);
  if (listenFd_ < 0) throw std::runtime_error("cannot listen on " + where + ": " + why);

  sockaddr_storage bound{};
  socklen_t length = sizeof bound;
  getsockname(listenFd_, reinterpret_cast<sockaddr*>(&bound), &length);
  const int boundPort = bound.ss_family == AF_INET6 ? ntohs(reinterpret_cast<sockaddr_in6&>(bound).sin6_port)
                                                    : ntohs(reinterpret_cast<sockaddr_in&>(bound).sin_port);
  epoll_event ev{};
  ev.events = EPOLLIN | EPOLLONESHOT;
  ev.data.ptr = &listenTag_;
  epoll_ctl(epollFd_, EPOLL_CTL_ADD, listenFd_, &ev);
  return boundPort;
}

void HttpServer::stop() {
  stopping_ = true;
  const uint64_t one = 1;
  [[maybe_unused]] const ssize_t n = write(wakeFd_, &one, sizeof one);
  std::lock_guard lock(stopMutex_);
  stopWake_.notify_all();
}

bool HttpServer::run() {
  if (listenFd_ < 0) return false;
  std::vector<std::thread> workers;
  for (int i = 0; i < std::max(1, options_.threads); ++i) workers.emplace_back([this] { workerLoop(); });
  // This thread watches the deadlines.
  {
    std::unique_lock lock(stopMutex_);
    while (!stopping_) {
      stopWake_.wait_for(lock, std::chrono::milliseconds(50));
      lock.unlock();
      expireLate();
      if (listenerPaused_.exchange(false)) armListener();
      lock.lock();
    }
  }
  for (auto& w : workers) w.join();
  return true;
}

void HttpServer::expireLate() {
  const int64_t now = nowMs();
  std::lock_guard lock(tableMutex_);
  for (Connection* c : connections_) {
    if (!c->waiting.load(std::memory_order_acquire) || c->deadlineMs.load() > now) continue;
    // Its owner-to-be sees the socket end and closes it.
    c->deadlineMs = kNever;
    shutdown(c->fd, SHUT_RDWR);
  }
}

void HttpServer::armListener() {
  epoll_event ev{};
  ev.events = EPOLLIN | EPOLLONESHOT;
  ev.data.ptr = &listenTag_;
  epoll_ctl(epollFd_, EPOLL_CTL_MOD, listenFd_, &ev);
}

void HttpServer::workerLoop() {
  epoll_event ev{};
  while (!stopping_) {
    const int n = epoll_wait(epollFd_, &ev, 1, -1);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    if (ev.data.ptr == &wakeTag_) break;
    if (ev.data.ptr == &listenTag_) {
      acceptAll();
      continue;
    }
    auto* c = static_cast<Connection*>(ev.data.ptr);
    // Reads the release of arm() or acceptAll(): what the last owner wrote is seen here (epoll
    // hands the connection over, but only the atomic tells the memory model so).
    c->waiting.exchange(false, std::memory_order_acq_rel);
    if (c->listed.load()) {
      std::lock_guard lock(tableMutex_);
      if (c->listed.exchange(false)) idle_.erase({c->listedAt, c});
    }
    if (!c->out.empty() && !flush(c)) continue;
    if (c->out.empty() && c->closeAfterAnswer && !c->draining) {
      close(c);
      continue;
    }
    if (c->draining)
      drain(c);
    else
      work(c);
  }
}

void HttpServer::acceptAll() {
  for (;;) {
    sockaddr_storage from{};
    socklen_t length = sizeof from;
    const int fd = accept4(listenFd_, reinterpret_cast<sockaddr*>(&from), &length, SOCK_NONBLOCK | SOCK_CLOEXEC);
    if (fd < 0) {
      if (errno == EINTR || errno == ECONNABORTED) continue;
      if (errno == EMFILE || errno == ENFILE || errno == ENOBUFS || errno == ENOMEM) {
        // Out of descriptors: try again on the next deadline round instead of spinning.
        spdlog::warn("cannot take a new connection: {}", std::strerror(errno));
        listenerPaused_ = true;
        return;
      }
      break;  // EAGAIN: all taken
    }
    auto* c = new Connection(fd, peerAddress(from), options_.limits);
    c->idleSinceMs = nowMs();
    {
      std::lock_guard lock(tableMutex_);
      const auto mine = perAddress_.find(c->peer);
      const bool roomForAddress = mine == perAddress_.end() || mine->second < options_.maxConnectionsPerAddress;
      if (roomForAddress && (counted_ < options_.maxConnections || evictLongestIdle())) {
        c->counted = true;
        ++counted_;
        ++perAddress_[c->peer];
        c->listedAt = c->idleSinceMs;
        idle_.emplace(c->listedAt, c);
        c->listed = true;
      } else if (refused_ < kMaxRefusing) {
        c->refused = true;
        ++refused_;
      } else {
        ::close(fd);
        delete c;
        continue;
      }
      connections_.insert(c);
    }
    const int yes = 1;
    setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &yes, sizeof yes);  // answers leave at once
    uint32_t events = EPOLLIN;
    if (c->refused) {
      // Answered at once; what the client sends meanwhile is read and dropped before closing.
      c->closeAfterAnswer = true;
      c->draining = true;
      queueAnswer(c, refusal_(503, "the server has no room for another connection"));
      events = EPOLLOUT;
      c->deadlineMs = c->idleSinceMs + options_.writeTimeoutMs;
    } else {
      c->deadlineMs = c->idleSinceMs + options_.requestTimeoutMs;
    }
    c->waiting = true;
    epoll_event ev{};
    ev.events = events | EPOLLONESHOT;
    ev.data.ptr = c;
    if (epoll_ctl(epollFd_, EPOLL_CTL_ADD, fd, &ev) != 0) {
      c->waiting = false;
      close(c);
    }
  }
  armListener();
}

void HttpServer::arm(Connection* c, uint32_t events, int64_t deadlineMs) {
  const int fd = c->fd;  // read while the connection is still ours
  epoll_event ev{};
  ev.events = events | EPOLLONESHOT;
  ev.data.ptr = c;
  c->deadlineMs = deadlineMs;
  // Waiting for a request that has not begun, or closing: it may make room for another.
  if (events == EPOLLIN && (c->draining || !c->reader.headBegun())) {
    std::lock_guard lock(tableMutex_);
    if (c->counted) {
      c->listedAt = c->draining ? 0 : c->idleSinceMs;
      idle_.emplace(c->listedAt, c);
      c->listed = true;
    }
  }
  // Set before the connection goes back to epoll: from then on another thread may own it.
  c->waiting.store(true, std::memory_order_release);
  if (epoll_ctl(epollFd_, EPOLL_CTL_MOD, fd, &ev) != 0) {
    c->waiting.store(false);
    close(c);
  }
}

void HttpServer::close(Connection* c) {
  {
    std::lock_guard lock(tableMutex_);
    connections_.erase(c);
    if (c->listed) idle_.erase({c->listedAt, c});
    if (c->counted) uncount(c);
    if (c->refused) --refused_;
  }
  ::close(c->fd);
  delete c;
}

// Under the table lock.
void HttpServer::uncount(Connection* c) {
  c->counted = false;
  --counted_;
  const auto mine = perAddress_.find(c->peer);
  if (--mine->second == 0) perAddress_.erase(mine);
}

// Under the table lock: the connection idle longest, waiting in epoll, is cut (its owner-to-be
// sees the socket end and closes it) and no longer counts; false when none is idle.
bool HttpServer::evictLongestIdle() {
  for (auto it = idle_.begin(); it != idle_.end(); ++it) {
    Connection* victim = it->second;
    if (!victim->waiting.load(std::memory_order_acquire)) continue;  // being taken by a worker
    idle_.erase(it);
    victim->listed = false;
    uncount(victim);
    victim->deadlineMs = kNever;
    shutdown(victim->fd, SHUT_RDWR);
    return true;
  }
  return false;
}

void HttpServer::queueAnswer(Connection* c, const HttpAnswer& a) {
  std::string& o = c->out;
  o += "HTTP/1.1 ";
  o += std::to_string(a.status);
  o += ' ';
  o += reasonPhrase(a.status);
  o += "\r\nContent-Type: ";
  o += a.contentType;
  for (const auto& [name, value] : a.headers) {
    // A line break in a header would start a header, or a body, of the caller's choosing.
    if (name.find_first_of("\r\n:") != std::string::npos || value.find_first_of("\r\n") != std::string::npos) continue;
    o += "\r\n";
    o += name;
    o += ": ";
    o += value;
  }
  o += "\r\nContent-Length: ";
  o += std::to_string(a.body.size());
  o += c->closeAfterAnswer ? "\r\nConnection: close\r\n\r\n" : "\r\nConnection: keep-alive\r\n\r\n";
  o += a.body;
}

// Sends what is queued; false when the connection now waits to send more, or is closed.
bool HttpServer::flush(Connection* c) {
  while (c->outAt < c->out.size()) {
    const ssize_t n = send(c->fd, c->out.data() + c->outAt, c->out.size() - c->outAt, MSG_NOSIGNAL);
    if (n > 0) {
      c->outAt += std::size_t(n);
    } else if (n < 0 && errno == EINTR) {
      continue;
    } else if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
      arm(c, EPOLLOUT, nowMs() + options_.writeTimeoutMs);
      return false;
    } else {
      close(c);
      return false;
    }
  }
  c->out.clear();
  c->outAt = 0;
  return true;
}

// Reads and answers requests until the client has to send more; then the connection waits.
void HttpServer::work(Connection* c) {
  char buffer[16 * 1024];
  for (;;) {
    HttpRequestReader& reader = c->reader;
    if (reader.state() == HttpRequestReader::State::NeedMore && !c->pending.empty()) {
      const bool wasStarted = reader.started();
      c->pending.erase(0, reader.feed(c->pending));
      if (!wasStarted && reader.started()) c->deadlineMs = nowMs() + options_.requestTimeoutMs;
    }
    if (reader.state() == HttpRequestReader::State::NeedMore) {
      if (reader.takeContinue()) {
        c->out += "HTTP/1.1 100 Continue\r\n\r\n";
        if (!flush(c)) return;
      }
      const ssize_t n = recv(c->fd, buffer, sizeof buffer, 0);
      if (n > 0) {
        const bool wasStarted = reader.started();
        const std::size_t used = reader.feed(std::string_view(buffer, std::size_t(n)));
        if (!wasStarted && reader.started()) c->deadlineMs = nowMs() + options_.requestTimeoutMs;
        if (used < std::size_t(n)) c->pending.append(buffer + used, std::size_t(n) - used);
        // A client that writes its head and body apart waits for the head's ACK before sending the
        // body (Nagle); a delayed ACK would hold every such request back by 40 ms.
        if (reader.state() == HttpRequestReader::State::NeedMore) {
          const int yes = 1;
          setsockopt(c->fd, IPPROTO_TCP, TCP_QUICKACK, &yes, sizeof yes);
        }
        continue;
      }
      if (n < 0 && errno == EINTR) continue;
      if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
        // A request under way keeps its deadline; between requests the idle one counts.
        arm(c, EPOLLIN, reader.started() ? c->deadlineMs.load() : nowMs() + options_.idleTimeoutMs);
        return;
      }
      close(c);  // the client closed or the connection failed
      return;
    }

    HttpAnswer answer;
    if (reader.state() == HttpRequestReader::State::Invalid) {
      answer = refusal_(reader.errorStatus(), reader.error());
      c->closeAfterAnswer = true;
      c->draining = true;
    } else {
      try {
        answer = handler_(reader.request(), c->peer);
      } catch (const std::exception& e) {
        spdlog::error("{} {}: {}", reader.request().method, reader.request().path, e.what());
        answer = refusal_(500, "internal error");
      }
      c->closeAfterAnswer = !reader.request().keepAlive || answer.close || stopping_;
    }
    queueAnswer(c, answer);
    c->idleSinceMs = nowMs();
    reader.reset();
    if (!flush(c)) return;
    if (c->draining) return drain(c);
    if (c->closeAfterAnswer) return close(c);
    // A client that waits for each answer has sent nothing more yet: wait for it in epoll
    // rather than try a read that finds nothing. Bytes already here are read at once.
    if (c->pending.empty()) return arm(c, EPOLLIN, nowMs() + options_.idleTimeoutMs);
  }
}

// After a refusal the client may still be sending a body; closing at once would reset the
// connection and could lose the answer, so the rest is read and dropped for a moment first.
void HttpServer::drain(Connection* c) {
  if (c->drained == 0) {
    shutdown(c->fd, SHUT_WR);
    c->pending.clear();
    c->drained = 1;
    c->deadlineMs = nowMs() + kLingerMs;
  }
  char buffer[16 * 1024];
  for (;;) {
    const ssize_t n = recv(c->fd, buffer, sizeof buffer, 0);
    if (n > 0) {
      c->drained += std::size_t(n);
      if (c->drained > kMaxDrainBytes) return close(c);
      continue;
    }
    if (n < 0 && errno == EINTR) continue;
    if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) return arm(c, EPOLLIN, c->deadlineMs.load());
    return close(c);
  }
}
