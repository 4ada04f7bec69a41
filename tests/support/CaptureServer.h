/*
 * Registers one handler for POST on any path, which stores the request and counts it, then runs
 * the test's answer on a server thread. The listening loop has its own thread, and the mutex
 * guards what both sides touch, so tests read copies through last and count. A handler can be held
 * back in waitForRelease until release is called.
 */
#pragma once
// A loopback HTTP server inside the test that records what it was sent and answers as told.
#include <httplib.h>

#include <condition_variable>
#include <functional>
#include <mutex>
#include <stdexcept>
#include <string>
#include <thread>

struct CapturedRequest {
  std::string method;
  std::string path;
  httplib::Headers headers;
  std::string body;
  std::string header(const char* name) const {
    auto it = headers.find(name);
    return it == headers.end() ? std::string() : it->second;
  }
};

class CaptureServer {
 public:
  using Answer = std::function<void(const httplib::Request&, httplib::Response&)>;

  explicit CaptureServer(Answer answer) : answer_(std::move(answer)) {
    server_.Post(".*", [this](const httplib::Request& req, httplib::Response& res) {
      {
        // The lock ends before answer_ runs, since an answer calling waitForRelease takes the same
        // mutex and would deadlock.
        std::lock_guard lock(mutex_);
        last_ = {req.method, req.path, req.headers, req.body};
        ++count_;
      }
      answer_(req, res);
    });
    port_ = server_.bind_to_any_port("127.0.0.1");
    if (port_ <= 0) throw std::runtime_error("cannot bind a loopback port");
    thread_ = std::thread([this] { server_.listen_after_bind(); });
    while (!server_.is_running()) std::this_thread::yield();
  }
  ~CaptureServer() {
    // Released first, as the join would otherwise wait forever on a handler still held in
    // waitForRelease.
    release();
    server_.stop();
    thread_.join();
  }

  std::string url(const std::string& path) const { return "http://127.0.0.1:" + std::to_string(port_) + path; }
  CapturedRequest last() const {
    std::lock_guard lock(mutex_);
    return last_;
  }
  int count() const {
    std::lock_guard lock(mutex_);
    return count_;
  }

  // For a server that stalls: a handler calls waitForRelease(); the test (or the destructor)
  // lets it go.
  void waitForRelease() {
    std::unique_lock lock(mutex_);
    // released_ is not set back, so after a release every later wait passes at once.
    released_cv_.wait(lock, [this] { return released_; });
  }
  void release() {
    {
      std::lock_guard lock(mutex_);
      released_ = true;
    }
    released_cv_.notify_all();
  }

 private:
  Answer answer_;
  httplib::Server server_;
  std::thread thread_;
  int port_ = 0;
  mutable std::mutex mutex_;
  std::condition_variable released_cv_;
  bool released_ = false;
  CapturedRequest last_;
  int count_ = 0;
};
