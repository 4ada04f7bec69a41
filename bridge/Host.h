#pragma once
#include <functional>
#include <memory>
#include <mutex>
#include <string>

namespace engine {
class Engine;
}

// The application the game runs inside: advertisements, login, sharing, analytics, store page,
// notification state, version and device language. The game calls it by method name with one
// text argument; it answers later by callback name with one text payload, delivered on the
// game's main thread at the start of a frame.
class Host {
 public:
  using Receiver = std::function<void(const std::string& callback, const std::string& payload)>;

  virtual ~Host() = default;
  Host(const Host&) = delete;
  Host& operator=(const Host&) = delete;

  virtual void call(const std::string& method, const std::string& argument) = 0;
  // Whether the device can reach the network right now; asked before a rewarded video.
  virtual bool networkReachable() const = 0;

  // The bridge connects itself when it is created and disconnects when it goes; answers that
  // arrive with nobody connected are dropped.
  void connect(Receiver receiver);
  void disconnect();

 protected:
  explicit Host(engine::Engine& engine);
  engine::Engine& engine() const { return engine_; }
  // Queues an answer for the next frame start; safe from any thread.
  void answer(std::string callback, std::string payload);

 private:
  struct Line {
    std::mutex mutex;
    Receiver receiver;
  };
  engine::Engine& engine_;
  // Shared with the queued messages, so an answer delivered after the host is gone is harmless.
  std::shared_ptr<Line> line_ = std::make_shared<Line>();
};
