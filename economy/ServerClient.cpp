#include "economy/ServerClient.h"

#include <curl/curl.h>
#include <spdlog/spdlog.h>

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <deque>
#include <map>
#include <mutex>
#include <thread>

#include <nlohmann/json.hpp>

#include "core/GameSettings.h"
#include "core/Names.h"
#include "engine/Digest.h"
#include "engine/Engine.h"

namespace {

void initCurlOnce() {
  static std::once_flag once;
  std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

struct Answer {
  std::size_t limit;
  std::string body;
  bool tooLarge = false;
};

size_t collect(char* data, size_t size, size_t count, void* user) {
  auto* answer = static_cast<Answer*>(user);
  const size_t n = size * count;
  if (answer->body.size() + n > answer->limit) {
    answer->tooLarge = true;
    return 0;  // makes curl stop with a write error
  }
  answer->body.append(data, n);
  return n;
}

struct CurlDeleter {
  void operator()(CURL* c) const { curl_easy_cleanup(c); }
};
struct HeaderDeleter {
  void operator()(curl_slist* l) const { curl_slist_free_all(l); }
};

// The body for the debug line: a request's signature stays out of the log.
std::string loggable(const std::string& args) {
  auto body = nlohmann::ordered_json::parse(args, nullptr, false);
  if (!body.is_object() || !body.contains(names::wire::field::kSign)) return args;
  body[names::wire::field::kSign] = "…";
  return body.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

}  // namespace

// Everything a transfer needs, copied when it is posted: the worker reads no settings.
struct ServerClient::Request {
  Ticket ticket = 0;
  std::string operation;  // for the log
  std::string url;
  std::string body;
  long timeout_ms = 0;
  long connectTimeout_s = 0;
  std::size_t maxAnswerBytes = 0;
};

struct ServerClient::Outcome {
  bool ok = false;       // a 2xx answer was read whole
  bool stopped = false;  // cancelled or closing: nobody hears of it
  std::string body;      // the answer text; for a failure, whatever error body arrived
  std::string failure;   // why it failed, for the log
};

// An engine's requests: the queue the worker takes from, and on the main thread the callbacks
// still waiting for their answers.
struct ServerClient::Queue {
  std::mutex mutex;
  std::condition_variable wake;  // a request, or closing
  std::condition_variable done;  // a request's outcome is posted
  std::deque<Request> requests;
  Ticket current = 0;
  bool closing = false;
  std::atomic<bool> stopCurrent{false};
  CURLM* multi = nullptr;  // the worker's; other threads only wake it
  std::thread worker;

  struct Waiting {
    std::string operation;
    CallBack<std::string> cb;
    CallBack<> cbFail;

    void answer(Outcome out) {
      if (!out.ok) {
        spdlog::warn("request {} failed: {}", operation, out.failure);
        if (cbFail) cbFail();
      } else if (cb) {
        cb(std::move(out.body));
      }
    }
  };
  std::map<Ticket, Waiting> waiting;  // main thread only
};

// Without a queue it blocks in curl until done; on the queue's multi handle it gives up as soon
// as stopCurrent is set (a wake-up of the handle makes it look).
ServerClient::Outcome ServerClient::transfer(const Request& r, Queue* queue) {
  initCurlOnce();
  Outcome out;
  std::unique_ptr<CURL, CurlDeleter> curl(curl_easy_init());
  if (!curl) {
    out.failure = "cannot create an HTTP request";
    return out;
  }
  std::unique_ptr<curl_slist, HeaderDeleter> headers;
  auto addHeader = [&headers](const char* h) {
    curl_slist* grown = curl_slist_append(headers.get(), h);
    if (grown) {
      (void)headers.release();
      headers.reset(grown);
    }
  };
  addHeader("Content-Type: application/json");
  addHeader("Connection: keep-alive");
  addHeader("paramaters: no-cache");
  addHeader("Expect:");  // no 100-continue round trip for larger bodies

  Answer answer{r.maxAnswerBytes, {}, false};
  char error[CURL_ERROR_SIZE] = {};
  CURL* c = curl.get();
  curl_easy_setopt(c, CURLOPT_URL, r.url.c_str());
  curl_easy_setopt(c, CURLOPT_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(c, CURLOPT_POST, 1L);
  curl_easy_setopt(c, CURLOPT_POSTFIELDS, r.body.data());
  curl_easy_setopt(c, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(r.body.size()));
  curl_easy_setopt(c, CURLOPT_HTTPHEADER, headers.get());
  curl_easy_setopt(c, CURLOPT_TIMEOUT_MS, r.timeout_ms);
  // Short, so a machine without network gets its failure callback promptly.
  curl_easy_setopt(c, CURLOPT_CONNECTTIMEOUT, r.connectTimeout_s);
  curl_easy_setopt(c, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(c, CURLOPT_FOLLOWLOCATION, 0L);
  // The connection goes with the request, also on the worker's multi handle, which would keep it.
  curl_easy_setopt(c, CURLOPT_FORBID_REUSE, 1L);
  curl_easy_setopt(c, CURLOPT_WRITEFUNCTION, collect);
  curl_easy_setopt(c, CURLOPT_WRITEDATA, &answer);
  curl_easy_setopt(c, CURLOPT_ERRORBUFFER, error);

  CURLcode rc = CURLE_OK;
  if (!queue) {
    rc = curl_easy_perform(c);
  } else {
    CURLM* multi = queue->multi;
    curl_multi_add_handle(multi, c);
    int running = 1;
    while (running > 0 && !queue->stopCurrent) {
      if (curl_multi_perform(multi, &running) != CURLM_OK) break;
      if (running > 0) curl_multi_poll(multi, nullptr, 0, 1000, nullptr);
    }
    int left = 0;
    rc = CURLE_FAILED_INIT;
    while (CURLMsg* msg = curl_multi_info_read(multi, &left))
      if (msg->msg == CURLMSG_DONE && msg->easy_handle == c) rc = msg->data.result;
    curl_multi_remove_handle(multi, c);
    if (queue->stopCurrent) {
      out.stopped = true;
      return out;
    }
  }
  out.body = std::move(answer.body);
  if (rc != CURLE_OK) {
    out.failure = answer.tooLarge ? "answer larger than " + std::to_string(r.maxAnswerBytes) + " bytes"
                                  : std::string(error[0] ? error : curl_easy_strerror(rc));
    return out;
  }
  long status = 0;
  curl_easy_getinfo(c, CURLINFO_RESPONSE_CODE, &status);
  if (status < 200 || status > 299) {
    out.failure = "HTTP status " + std::to_string(status);
    return out;
  }
  out.ok = true;
  return out;
}

ServerClient& ServerClient::of(engine::Engine& engine) { return engine.services().get<ServerClient>(); }

ServerClient::ServerClient(engine::Engine& engine)
    : engine_(&engine), settings_(GameSettings::of(engine)), queue_(std::make_unique<Queue>()) {}

ServerClient::ServerClient(const GameSettings& settings) : settings_(settings) {}

ServerClient::~ServerClient() {
  if (!queue_ || !queue_->worker.joinable()) return;
  {
    std::lock_guard lock(queue_->mutex);
    queue_->closing = true;
    queue_->stopCurrent = true;
  }
  queue_->wake.notify_all();
  curl_multi_wakeup(queue_->multi);
  queue_->worker.join();
  curl_multi_cleanup(queue_->multi);
  if (!queue_->waiting.empty())
    spdlog::debug("{} request(s) dropped unanswered: the game is closing", queue_->waiting.size());
}

ServerClient::Request ServerClient::request(std::string operation, std::string url, std::string body) const {
  Request r;
  r.ticket = ++lastTicket_;
  r.operation = std::move(operation);
  r.url = std::move(url);
  r.body = std::move(body);
  r.timeout_ms = responseTimeout_ms;
  r.connectTimeout_s = settings_.connectTimeout_s;
  r.maxAnswerBytes = maxAnswerBytes;
  return r;
}

ServerClient::Ticket ServerClient::send(Request r, CallBack<std::string> cb, CallBack<> cbFail) const {
  const Ticket ticket = r.ticket;
  if (!queue_) {
    Queue::Waiting{r.operation, std::move(cb), std::move(cbFail)}.answer(transfer(r, nullptr));
    return ticket;
  }

  Queue& q = *queue_;
  q.waiting[ticket] = {r.operation, std::move(cb), std::move(cbFail)};
  {
    std::lock_guard lock(q.mutex);
    q.requests.push_back(std::move(r));
  }
  q.wake.notify_one();
  if (!q.worker.joinable()) {
    initCurlOnce();
    q.multi = curl_multi_init();
    q.worker = std::thread([this] { work(); });
  }
  return ticket;
}

// Takes the requests in order and posts each outcome to the main thread, unless it was stopped
// (cancelled, or the client is closing).
void ServerClient::work() const {
  Queue& q = *queue_;
  std::unique_lock lock(q.mutex);
  for (;;) {
    q.wake.wait(lock, [&] { return q.closing || !q.requests.empty(); });
    if (q.closing) return;
    Request next = std::move(q.requests.front());
    q.requests.pop_front();
    q.current = next.ticket;
    lock.unlock();
    Outcome out = transfer(next, &q);
    lock.lock();
    if (q.closing) return;
    q.stopCurrent = false;
    if (!out.stopped)
      engine_->post([this, ticket = next.ticket, out = std::move(out)]() mutable { deliver(ticket, std::move(out)); });
    q.current = 0;
    q.done.notify_all();
  }
}

bool ServerClient::settle(Ticket ticket, std::chrono::microseconds most) const {
  if (!queue_) return true;
  Queue& q = *queue_;
  std::unique_lock lock(q.mutex);
  return q.done.wait_for(lock, most, [&] {
    return q.current != ticket && std::none_of(q.requests.begin(), q.requests.end(),
                                               [ticket](const Request& r) { return r.ticket == ticket; });
  });
}

void ServerClient::deliver(Ticket ticket, Outcome out) const {
  auto it = queue_->waiting.find(ticket);
  if (it == queue_->waiting.end()) return;  // cancelled after it was answered
  Queue::Waiting w = std::move(it->second);
  queue_->waiting.erase(it);
  w.answer(std::move(out));
}

void ServerClient::cancel(Ticket ticket) const {
  if (!queue_ || !queue_->waiting.erase(ticket)) return;
  Queue& q = *queue_;
  std::lock_guard lock(q.mutex);
  std::erase_if(q.requests, [ticket](const Request& r) { return r.ticket == ticket; });
  if (q.current == ticket) {
    q.stopCurrent = true;
    curl_multi_wakeup(q.multi);
  }
}

ServerClient::Ticket ServerClient::post(const std::string& code, const std::string& args, CallBack<std::string> cb,
                            CallBack<> cbFail) const {
  spdlog::debug("test_NetArgs—{}_|_{}", code, loggable(args));
  return send(request(code, settings_.NET_URL + code, args), std::move(cb), std::move(cbFail));
}

ServerClient::Ticket ServerClient::gamePush(CallBack<std::string> cb) const {
  nlohmann::ordered_json body;
  body[names::wire::field::kGame] = settings_.gameId;
  body[names::wire::field::kSecret] = settings_.screct;
  // The body carries the push secret: it is never logged. A failure calls nothing; the error
  // body was read with the answer and is dropped.
  return send(request(names::wire::op::kPush, settings_.pushUrl,
                      body.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace)),
              std::move(cb), {});
}

std::string ServerClient::GetMD5(const std::string& msg) { return engine::md5Hex(msg); }
