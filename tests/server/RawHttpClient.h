#pragma once
// One TCP connection to a loopback port, written and read byte by byte as a test wants:
// trickled heads, endless chunked bodies, many requests on one connection.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

class RawHttpClient {
 public:
  struct Answer {
    int status = 0;
    std::string head;
    std::string body;
  };

  // From a loopback address of its own (127.0.0.2 ...) the client is another address to the server.
  explicit RawHttpClient(int port, const char* from = nullptr) {
    fd_ = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd_ >= 0 && from != nullptr) {
      sockaddr_in local{};
      local.sin_family = AF_INET;
      inet_pton(AF_INET, from, &local.sin_addr);
      if (bind(fd_, reinterpret_cast<sockaddr*>(&local), sizeof local) != 0) {
        ::close(fd_);
        throw std::runtime_error(std::string("cannot connect from ") + from);
      }
    }
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_port = htons(uint16_t(port));
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (fd_ < 0 || connect(fd_, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0)
      throw std::runtime_error("cannot connect to port " + std::to_string(port));
  }
  ~RawHttpClient() {
    if (fd_ >= 0) ::close(fd_);
  }
  RawHttpClient(const RawHttpClient&) = delete;
  RawHttpClient& operator=(const RawHttpClient&) = delete;

  // False once the server has closed or reset the connection.
  bool send(std::string_view bytes) {
    while (!bytes.empty()) {
      const ssize_t n = ::send(fd_, bytes.data(), bytes.size(), MSG_NOSIGNAL);
      if (n <= 0) return false;
      bytes.remove_prefix(std::size_t(n));
    }
    return true;
  }

  bool readable(int timeoutMs) const {
    pollfd p{fd_, POLLIN, 0};
    return poll(&p, 1, timeoutMs) > 0;
  }

  // The next answer (status line, headers, a Content-Length body); nullopt when the
  // connection ends or nothing complete arrives in time.
  std::optional<Answer> answer(int timeoutMs = 10000) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    for (;;) {
      const auto headEnd = buffer_.find("\r\n\r\n");
      if (headEnd != std::string::npos) {
        Answer a;
        a.head = buffer_.substr(0, headEnd);
        a.status = std::stoi(a.head.substr(9, 3));
        std::size_t length = 0;
        const auto at = a.head.find("Content-Length: ");
        if (at != std::string::npos) length = std::stoul(a.head.substr(at + 16));
        if (buffer_.size() >= headEnd + 4 + length) {
          a.body = buffer_.substr(headEnd + 4, length);
          buffer_.erase(0, headEnd + 4 + length);
          return a;
        }
      }
      if (!fill(deadline)) return std::nullopt;
    }
  }

  // Whether the server ends the connection within the time (it sends nothing more first).
  bool closedWithin(int timeoutMs) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    while (fill(deadline)) {
    }
    return ended_;
  }

 private:
  bool fill(std::chrono::steady_clock::time_point deadline) {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
    if (ended_ || left.count() <= 0 || !readable(int(left.count()))) return false;
    char chunk[16384];
    const ssize_t n = recv(fd_, chunk, sizeof chunk, 0);
    if (n <= 0) {
      ended_ = true;
      return false;
    }
    buffer_.append(chunk, std::size_t(n));
    return true;
  }

  int fd_ = -1;
  std::string buffer_;
  bool ended_ = false;
};
