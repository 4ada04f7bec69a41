#pragma once
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <thread>

// Where the game server listens, taken from its base URL.
struct ServerAddress {
  std::string host;
  std::string port;
  bool operator==(const ServerAddress&) const = default;
};

// "http://host[:port]/..." or "https://..." (IPv6 hosts in brackets); nullopt for anything else.
std::optional<ServerAddress> serverAddressOf(std::string_view baseUrl);

// A TCP connect to the address that gives up after `timeout`; no bytes are sent.
bool canConnect(const ServerAddress& address, std::chrono::milliseconds timeout);

// Keeps a recent answer to "can the game server be reached?" so the main thread never waits
// on the network: a background thread probes every `interval`.
class NetworkWatch {
 public:
  NetworkWatch(std::optional<ServerAddress> address, std::chrono::milliseconds interval,
               std::chrono::milliseconds timeout);
  ~NetworkWatch();
  NetworkWatch(const NetworkWatch&) = delete;
  NetworkWatch& operator=(const NetworkWatch&) = delete;

  // The last probe's result; true until the first probe has answered, false without an address.
  bool reachable() const { return reachable_.load(); }
  // Probes now on the calling thread and keeps the result.
  bool probeNow();

 private:
  void run();

  std::optional<ServerAddress> address_;
  std::chrono::milliseconds interval_;
  std::chrono::milliseconds timeout_;
  std::atomic<bool> reachable_;
  std::mutex mutex_;
  std::condition_variable wake_;
  bool stop_ = false;
  std::thread thread_;
};
