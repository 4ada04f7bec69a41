#include "economy/NetMgr.h"

#include <curl/curl.h>
#include <spdlog/spdlog.h>

#include <memory>
#include <mutex>
#include <optional>

#include <nlohmann/json.hpp>

#include "core/ktGameCommonData.h"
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

}  // namespace

struct NetMgr::Outcome {
  bool ok = false;       // a 2xx answer was read whole
  std::string body;      // the answer text; for a failure, whatever error body arrived
  std::string failure;   // why it failed, for the log
};

NetMgr& NetMgr::of(engine::Engine& engine) { return engine.services().get<NetMgr>(); }

NetMgr::NetMgr(engine::Engine& engine) : NetMgr(ktGameCommonData::of(engine)) {}

// One blocking JSON POST. The handle, headers and connection go away with this call.
NetMgr::Outcome NetMgr::postJson(const std::string& url, const std::string& body) const {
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

  Answer answer{maxAnswerBytes, {}, false};
  char error[CURL_ERROR_SIZE] = {};
  CURL* c = curl.get();
  curl_easy_setopt(c, CURLOPT_URL, url.c_str());
  curl_easy_setopt(c, CURLOPT_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(c, CURLOPT_POST, 1L);
  curl_easy_setopt(c, CURLOPT_POSTFIELDS, body.data());
  curl_easy_setopt(c, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(body.size()));
  curl_easy_setopt(c, CURLOPT_HTTPHEADER, headers.get());
  curl_easy_setopt(c, CURLOPT_TIMEOUT_MS, responseTimeout_ms);
  // Short, so a machine without network gets its failure callback promptly.
  curl_easy_setopt(c, CURLOPT_CONNECTTIMEOUT, static_cast<long>(settings_.connectTimeout_s));
  curl_easy_setopt(c, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(c, CURLOPT_FOLLOWLOCATION, 0L);
  curl_easy_setopt(c, CURLOPT_WRITEFUNCTION, collect);
  curl_easy_setopt(c, CURLOPT_WRITEDATA, &answer);
  curl_easy_setopt(c, CURLOPT_ERRORBUFFER, error);

  const CURLcode rc = curl_easy_perform(c);
  out.body = std::move(answer.body);
  if (rc != CURLE_OK) {
    out.failure = answer.tooLarge ? "answer larger than " + std::to_string(maxAnswerBytes) + " bytes"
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

void NetMgr::post(const std::string& code, const std::string& args, CallBack<std::string> cb,
                  CallBack<> cbFail) const {
  const std::string url = settings_.NET_URL + code;
  spdlog::debug("test_NetArgs—{}_|_{}", code, args);
  Outcome out = postJson(url, args);
  if (!out.ok) {
    spdlog::debug("request {} failed: {}", code, out.failure);
    if (cbFail) cbFail();
    return;
  }
  if (cb) cb(std::move(out.body));
}

void NetMgr::gamePush(CallBack<std::string> cb) const {
  nlohmann::ordered_json body;
  body["game"] = settings_.gameId;
  body["screct"] = settings_.screct;
  // The body carries the push secret: it is never logged.
  Outcome out = postJson(settings_.pushUrl,
                         body.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace));
  if (!out.ok) {
    spdlog::debug("push request failed: {}", out.failure);
    return;  // the error body was read with the answer and is dropped here
  }
  if (cb) cb(std::move(out.body));
}

std::string NetMgr::GetMD5(const std::string& msg) { return engine::md5Hex(msg); }
