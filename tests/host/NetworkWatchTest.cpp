/*
 * Checks how a server address is taken from a base URL and how NetworkWatch judges reachability by
 * trying to connect. A real loopback listener is opened and closed to switch the outcome, so no
 * outside network is needed.
 */
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <string>

#include "host/NetworkWatch.h"

using namespace std::chrono_literals;

namespace {

// A loopback listener on a free port, closed with the object.
class Listener {
 public:
  Listener() {
    fd_ = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // Port 0 asks the kernel for any free port, which getsockname then reports.
    a.sin_port = 0;
    ::bind(fd_, reinterpret_cast<sockaddr*>(&a), sizeof a);
    ::listen(fd_, 4);
    socklen_t len = sizeof a;
    ::getsockname(fd_, reinterpret_cast<sockaddr*>(&a), &len);
    port_ = ntohs(a.sin_port);
  }
  ~Listener() { close(); }
  void close() {
    if (fd_ >= 0) ::close(fd_);
    // Marks the socket as closed, so the destructor does not close again a number that may by then
    // belong to another descriptor.
    fd_ = -1;
  }
  std::string port() const { return std::to_string(port_); }

 private:
  int fd_ = -1;
  int port_ = 0;
};

}  // namespace

TEST(NetworkWatch, ServerAddressComesFromTheBaseUrl) {
  struct Case {
    const char* url;
    std::optional<ServerAddress> address;
  };
  // Without a port the scheme decides, 80 or 443. A user part and the brackets of an IPv6 host are
  // dropped, and a port that is not a number or exceeds 65535 voids the address.
  const Case cases[] = {
      {"http://127.0.0.1:81/api/game/", ServerAddress{"127.0.0.1", "81"}},
      {"https://games.example.org/api/", ServerAddress{"games.example.org", "443"}},
      {"http://example.org", ServerAddress{"example.org", "80"}},
      {"http://user@127.0.0.1:9000?x", ServerAddress{"127.0.0.1", "9000"}},
      {"http://[::1]:8081/api", ServerAddress{"::1", "8081"}},
      {"http://[::1]/api", ServerAddress{"::1", "80"}},
      {"http://127.0.0.1:notaport/", std::nullopt},
      {"http://127.0.0.1:70000/", std::nullopt},
      {"http:///api", std::nullopt},
      {"ftp://127.0.0.1/", std::nullopt},
      {"", std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(serverAddressOf(c.url), c.address) << c.url;
}

TEST(NetworkWatch, ReachableWhileTheServerListensOnly) {
  Listener server;
  NetworkWatch watch(ServerAddress{"127.0.0.1", server.port()}, 1h, 500ms);
  EXPECT_TRUE(watch.probeNow());
  EXPECT_TRUE(watch.reachable());
  // Connecting to a loopback port without a listener is refused at once, so the second probe fails
  // quickly.
  server.close();
  EXPECT_FALSE(watch.probeNow());
  EXPECT_FALSE(watch.reachable());
}

TEST(NetworkWatch, NoAddressMeansNoNetwork) {
  NetworkWatch watch(std::nullopt, 1h, 500ms);
  // Holds before any probe has been made.
  EXPECT_FALSE(watch.reachable());
  EXPECT_FALSE(watch.probeNow());
}
