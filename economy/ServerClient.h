#pragma once
#include <atomic>
#include <chrono>
#include <cstdint>
#include <memory>
#include <string>

#include "core/CallBack.h"
#include "economy/ServerAnswer.h"

namespace engine {
class Engine;
}
struct GameSettings;

// The one way the game talks to its servers: JSON bodies posted to the game server (base URL
// plus an operation code) and to the cross-promotion push service. Answers are handed over as
// raw text; callers parse the envelope themselves. It reads the addresses and secrets from its
// settings when a request is posted.
//
// On an engine, requests wait in one queue and run one at a time, in the order posted, on a
// thread of the client's own, so the main loop never waits for a server. A request's callback
// runs on the engine's main thread between frames, at a frame after the one that posted it
// (never inside post). cancel() drops a request's callbacks and stops it if it is in flight;
// destroying the client (with its engine) stops the request in flight at once and runs no
// callback.
//
// Without an engine (tools, benchmarks) there are no frames to deliver at: post blocks, its
// callback has run when it returns, and requests may be posted from several threads.
//
// Every failed request logs one warning naming the operation and the reason; a body is never
// logged, except as a debug line with its signature left out.
class ServerClient {
 public:
  using Ticket = std::uint64_t;  // names a posted request; never 0

  static ServerClient& of(engine::Engine& engine);
  explicit ServerClient(engine::Engine& engine);
  explicit ServerClient(const GameSettings& settings);
  ~ServerClient();
  ServerClient(const ServerClient&) = delete;
  ServerClient& operator=(const ServerClient&) = delete;

  // Waits this long for the whole answer. Tests shorten it.
  long responseTimeout_ms = 90000;
  // Answers larger than this count as a transport failure rather than filling memory.
  std::size_t maxAnswerBytes = kMaxServerAnswerBytes;

  // Posts args to the settings' NET_URL + code; cb gets the answer text, or cbFail (when
  // given) runs on a connection error, a timeout or an HTTP error status.
  Ticket post(const std::string& code, const std::string& args, CallBack<std::string> cb, CallBack<> cbFail = {}) const;

  // Asks the push service for the cross-promotion list; cb gets the answer text. A failed
  // request calls nothing.
  Ticket gamePush(CallBack<std::string> cb) const;

  // The request's callbacks will not run; a request in flight is stopped. Unknown or finished
  // tickets are ignored. On the engine's main thread only.
  void cancel(Ticket ticket) const;

  // Waits on this thread, at most `most`, until the request is done, so that its callback runs
  // at the start of the next frame; true when it is. For the few places where a short wait buys
  // the same frame in every run (a replay meets the answer where the recording did).
  bool settle(Ticket ticket, std::chrono::microseconds most) const;

  // MD5 of the UTF-8 bytes of msg: 32 lower-case hexadecimal digits.
  static std::string GetMD5(const std::string& msg);

 private:
  struct Request;
  struct Outcome;
  struct Queue;

  Request request(std::string operation, std::string url, std::string body) const;
  Ticket send(Request request, CallBack<std::string> cb, CallBack<> cbFail) const;
  // One POST; on the queue's worker it stops as soon as the queue says so.
  static Outcome transfer(const Request& request, Queue* queue);
  void work() const;                                 // the worker thread
  void deliver(Ticket ticket, Outcome outcome) const;  // on the main thread

  engine::Engine* engine_ = nullptr;
  const GameSettings& settings_;
  mutable std::atomic<Ticket> lastTicket_{0};  // posts may come from several threads without an engine
  std::unique_ptr<Queue> queue_;  // the requests of an engine's client
};
