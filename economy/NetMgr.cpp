#include "economy/NetMgr.h"

#include <curl/curl.h>
#include <openssl/evp.h>
#include <spdlog/spdlog.h>

#include <memory>
#include <mutex>
#include <optional>

#include <nlohmann/json.hpp>

#include "core/ktGameCommonData.h"

namespace {

void initCurlOnce() {
  static std::once_flag once;
  std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

struct Answer {
  std::string body;
  bool tooLarge = false;
};

size_t collect(char* data, size_t size, size_t count, void* user) {
  auto* answer = static_cast<Answer*>(user);
  const size_t n = size * count;
  if (answer->body.size() + n > NetMgr::maxAnswerBytes) {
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

struct Outcome {
  bool ok = false;       // a 2xx answer was read whole
  std::string body;      // the answer text; for a failure, whatever error body arrived
  std::string failure;   // why it failed, for the log
};

// One blocking JSON POST. The handle, headers and connection go away with this call.
Outcome postJson(const std::string& url, const std::string& body) {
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

  Answer answer;
  char error[CURL_ERROR_SIZE] = {};
  CURL* c = curl.get();
  curl_easy_setopt(c, CURLOPT_URL, url.c_str());
  curl_easy_setopt(c, CURLOPT_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(c, CURLOPT_POST, 1L);
  curl_easy_setopt(c, CURLOPT_POSTFIELDS, body.data());
  curl_easy_setopt(c, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(body.size()));
  curl_easy_setopt(c, CURLOPT_HTTPHEADER, headers.get());
  curl_easy_setopt(c, CURLOPT_TIMEOUT_MS, NetMgr::responseTimeout_ms);
  // Short, so a machine without network gets its failure callback promptly.
  curl_easy_setopt(c, CURLOPT_CONNECTTIMEOUT, static_cast<long>(ktGameCommonData::connectTimeout_s));
  curl_easy_setopt(c, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(c, CURLOPT_FOLLOWLOCATION, 0L);
  curl_easy_setopt(c, CURLOPT_WRITEFUNCTION, collect);
  curl_easy_setopt(c, CURLOPT_WRITEDATA, &answer);
  curl_easy_setopt(c, CURLOPT_ERRORBUFFER, error);

  const CURLcode rc = curl_easy_perform(c);
  out.body = std::move(answer.body);
  if (rc != CURLE_OK) {
    out.failure = answer.tooLarge ? "answer larger than " + std::to_string(NetMgr::maxAnswerBytes) + " bytes"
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

}  // namespace

void NetMgr::post(const std::string& code, const std::string& args, CallBack<std::string> cb,
                  CallBack<> cbFail) {
  const std::string url = ktGameCommonData::NET_URL + code;
  spdlog::debug("test_NetArgs—{}_|_{}", code, args);
  Outcome out = postJson(url, args);
  if (!out.ok) {
    spdlog::debug("request {} failed: {}", code, out.failure);
    if (cbFail) cbFail();
    return;
  }
  if (cb) cb(std::move(out.body));
}

void NetMgr::gamePush(CallBack<std::string> cb) {
  nlohmann::ordered_json body;
  body["game"] = ktGameCommonData::gameId;
  body["screct"] = ktGameCommonData::screct;
  // The body carries the push secret: it is never logged.
  Outcome out = postJson(ktGameCommonData::pushUrl,
                         body.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace));
  if (!out.ok) {
    spdlog::debug("push request failed: {}", out.failure);
    return;  // the error body was read with the answer and is dropped here
  }
  if (cb) cb(std::move(out.body));
}

std::string NetMgr::GetMD5(const std::string& msg) {
  unsigned char digest[EVP_MAX_MD_SIZE];
  unsigned int length = 0;
  if (EVP_Digest(msg.data(), msg.size(), digest, &length, EVP_md5(), nullptr) != 1)
    throw std::runtime_error("MD5 digest is not available");
  static constexpr char hex[] = "0123456789abcdef";
  std::string text;
  text.reserve(length * 2);
  for (unsigned int i = 0; i < length; ++i) {
    text += hex[digest[i] >> 4];
    text += hex[digest[i] & 0x0f];
  }
  return text;
}
