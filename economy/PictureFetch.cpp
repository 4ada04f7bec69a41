/*
 * Downloads pictures on worker threads and hands each outcome back to the main thread. GetImage
 * records a listener for the URL, then either posts an answer or queues the URL under the mutex; a
 * worker pops it, and fetch tries the disk cache before curl. The decoded bitmap travels back in a
 * posted lambda, which adds it to the engine's pictures and calls finished. The URL queue and the
 * closing flag are shared between threads, while the listener map stays on the main thread and so
 * needs no lock.
 */
#include "economy/PictureFetch.h"

#include <SDL2/SDL_image.h>
#include <curl/curl.h>
#include <spdlog/spdlog.h>

#include <algorithm>
#include <atomic>
#include <cctype>
#include <condition_variable>
#include <deque>
#include <map>
#include <mutex>
#include <optional>
#include <system_error>
#include <thread>
#include <vector>

#include "engine/Digest.h"
#include "engine/Engine.h"
#include "engine/render/Bitmap.h"
#include "engine/render/PictureCache.h"

namespace {

struct Download {
  std::string body;
  bool tooLarge = false;
  const std::atomic<bool>* stop = nullptr;
};

// Appends one chunk to the body. Exactly 2097152 bytes still fit: with 2097000 held, a chunk of
// 152 is kept and one of 153 sets tooLarge. That flag lets fetch tell this abort from an ordinary
// write error.
size_t collect(char* data, size_t size, size_t count, void* user) {
  auto* d = static_cast<Download*>(user);
  const size_t n = size * count;
  if (d->body.size() + n > PictureFetch::MaxBytes) {
    d->tooLarge = true;
    return 0;  // curl stops with a write error
  }
  d->body.append(data, n);
  return n;
}

// A nonzero return makes curl abort the transfer, so shutdown need not wait for the time limit.
int progress(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
  return static_cast<Download*>(user)->stop->load() ? 1 : 0;
}

struct CurlDeleter {
  void operator()(CURL* c) const { curl_easy_cleanup(c); }
};

// What the worker hands to the main thread.
struct Fetched {
  PictureFetch::Outcome outcome = PictureFetch::Outcome::Unreachable;
  std::optional<engine::Bitmap> pixels;
};

// The picture from its cache file, when there is a sound one.
std::optional<engine::Bitmap> cached(const std::filesystem::path& file) {
  std::error_code ec;
  if (file.empty() || !std::filesystem::is_regular_file(file, ec)) return std::nullopt;
  const auto size = std::filesystem::file_size(file, ec);
  if (ec || size > PictureFetch::MaxBytes) return std::nullopt;
  std::optional<engine::Bitmap> pixels = engine::Bitmap::loadFile(file);
  if (pixels && (pixels->width() > PictureFetch::MaxSide || pixels->height() > PictureFetch::MaxSide)) return std::nullopt;
  return pixels;
}

// The outcome stays Unreachable on the early returns that do not set it, so a failed curl handle,
// a stop and a network error need no assignment.
Fetched fetch(const std::string& url, long timeout_ms, long stall_ms, const std::atomic<bool>& stop,
              const std::filesystem::path& file) {
  Fetched out;
  if ((out.pixels = cached(file))) {
    out.outcome = PictureFetch::Outcome::Ready;
    return out;
  }
  std::unique_ptr<CURL, CurlDeleter> curl(curl_easy_init());
  if (!curl) return out;
  Download d;
  d.stop = &stop;
  CURL* c = curl.get();
  curl_easy_setopt(c, CURLOPT_URL, url.c_str());
  curl_easy_setopt(c, CURLOPT_PROTOCOLS_STR, "http,https");
  // Redirects have their own protocol list, so a redirect cannot lead to a file or another scheme.
  curl_easy_setopt(c, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(c, CURLOPT_FOLLOWLOCATION, 1L);
  curl_easy_setopt(c, CURLOPT_MAXREDIRS, 3L);
  curl_easy_setopt(c, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(PictureFetch::MaxBytes));
  curl_easy_setopt(c, CURLOPT_TIMEOUT_MS, timeout_ms);
  curl_easy_setopt(c, CURLOPT_CONNECTTIMEOUT, 5L);
  // A link that sends nothing for the stall limit is given up, however long the whole may take.
  curl_easy_setopt(c, CURLOPT_LOW_SPEED_LIMIT, 1L);
  // curl counts whole seconds: 5000 ms gives 5, and 400 ms gives 0, which would turn the check
  // off, so 1 is the least.
  curl_easy_setopt(c, CURLOPT_LOW_SPEED_TIME, std::max(1L, stall_ms / 1000));
  curl_easy_setopt(c, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(c, CURLOPT_WRITEFUNCTION, collect);
  curl_easy_setopt(c, CURLOPT_WRITEDATA, &d);
  curl_easy_setopt(c, CURLOPT_XFERINFOFUNCTION, progress);
  curl_easy_setopt(c, CURLOPT_XFERINFODATA, &d);
  curl_easy_setopt(c, CURLOPT_NOPROGRESS, 0L);
  const CURLcode rc = curl_easy_perform(c);
  // Tested before the error handling, so a transfer cut off by shutdown is not logged as a
  // failure.
  if (stop.load()) return out;
  long status = 0;
  curl_easy_getinfo(c, CURLINFO_RESPONSE_CODE, &status);
  if (d.tooLarge || rc == CURLE_FILESIZE_EXCEEDED) {
    spdlog::warn("picture {}: larger than {} bytes", engine::md5Hex(url), PictureFetch::MaxBytes);
    out.outcome = PictureFetch::Outcome::NotAPicture;
    return out;
  }
  // curl reports CURLE_OK for a 404 too, because a reply did arrive, so the status is checked
  // separately.
  if (rc != CURLE_OK || status < 200 || status > 299) {
    spdlog::warn("picture {}: {}", engine::md5Hex(url),
                 rc != CURLE_OK ? std::string(curl_easy_strerror(rc)) : "HTTP status " + std::to_string(status));
    return out;
  }
  out.pixels = engine::Bitmap::decode(d.body, PictureFetch::MaxSide);
  if (!out.pixels) {
    spdlog::warn("picture {}: not a PNG or JPEG of at most {} pixels a side", engine::md5Hex(url), PictureFetch::MaxSide);
    out.outcome = PictureFetch::Outcome::NotAPicture;
    return out;
  }
  out.outcome = PictureFetch::Outcome::Ready;
  if (!file.empty()) {
    // Written beside and renamed, so the cache never holds half a picture.
    std::error_code ec;
    std::filesystem::create_directories(file.parent_path(), ec);
    std::filesystem::path part = file;
    part += ".part";
    if (!ec && out.pixels->savePng(part)) std::filesystem::rename(part, file, ec);
    else ec = std::make_error_code(std::errc::io_error);
    if (ec) {
      spdlog::warn("picture cache: cannot write {}", file.string());
      std::filesystem::remove(part, ec);
    }
  }
  return out;
}

}  // namespace

// The queue of URLs the threads take in turn, and on the main thread the callbacks waiting
// for each URL.
struct PictureFetch::Worker {
  std::mutex mutex;
  std::condition_variable wake;
  std::deque<std::string> urls;
  // Atomic because progress reads it in mid-transfer without holding the mutex.
  std::atomic<bool> closing{false};
  std::vector<std::thread> threads;

  struct Listener {
    Ticket ticket;
    CallBack<Result> done;
  };
  std::map<std::string, std::vector<Listener>> waiting;  // main thread only
  Ticket lastTicket = 0;
};

PictureFetch& PictureFetch::of(engine::Engine& engine) { return engine.services().get<PictureFetch>(); }

PictureFetch::PictureFetch(engine::Engine& engine) : engine_(engine), worker_(std::make_unique<Worker>()) {}

PictureFetch::~PictureFetch() {
  worker_->closing = true;
  worker_->wake.notify_all();
  // The threads hold a reference to the Worker, so they must end before worker_ is destroyed.
  for (std::thread& t : worker_->threads) t.join();
}

bool PictureFetch::fetchable(std::string_view url) {
  auto starts = [&](std::string_view scheme) {
    if (url.size() <= scheme.size()) return false;
    for (size_t i = 0; i < scheme.size(); ++i)
      if (std::tolower(static_cast<unsigned char>(url[i])) != scheme[i]) return false;
    return true;
  };
  return starts("http://") || starts("https://");
}

std::string PictureFetch::pictureName(const std::string& url) { return "net/" + engine::md5Hex(url); }

std::filesystem::path PictureFetch::cacheFile(const std::filesystem::path& dataDir, const std::string& url) {
  return dataDir / CacheFolder / (engine::md5Hex(url) + ".png");
}

PictureFetch::Ticket PictureFetch::GetImage(const std::string& url, CallBack<Result> done) {
  Worker& w = *worker_;
  const Ticket ticket = ++w.lastTicket;
  if (!fetchable(url)) {
    // Posted rather than called, so the caller has its ticket before done runs.
    engine_.post([this, url] { finished(url, {Outcome::NotAPicture, {}}); });
    w.waiting[url].push_back({ticket, std::move(done)});
    return ticket;
  }
  std::vector<Worker::Listener>& listeners = w.waiting[url];
  // Listeners already in the list mean an answer is coming for this URL, so a second request only
  // joins them.
  const bool onItsWay = !listeners.empty();
  listeners.push_back({ticket, std::move(done)});
  if (onItsWay) return ticket;
  if (engine::PictureCache::of(engine_).contains(pictureName(url))) {
    engine_.post([this, url] { finished(url, {Outcome::Ready, pictureName(url)}); });
    return ticket;
  }
  {
    std::lock_guard lock(w.mutex);
    w.urls.push_back(url);
  }
  // No worker exists yet on the first request; the wait predicate looks at the queue first, so the
  // notification is not needed then.
  w.wake.notify_one();
  if (w.threads.empty()) {
    // Process-wide library set-up, here on the main thread rather than racing on the workers.
    static std::once_flag once;
    std::call_once(once, [] {
      curl_global_init(CURL_GLOBAL_DEFAULT);
      IMG_Init(IMG_INIT_PNG | IMG_INIT_JPG);
    });
    const std::filesystem::path dataDir = engine_.config().dataDir;
    // Threads start with the first request that needs one. The limits are copied here, so changing
    // timeout_ms or stall_ms later does not affect running workers.
    for (int i = 0; i < Workers; ++i)
      w.threads.emplace_back([this, &w, dataDir, timeout = timeout_ms, stall = stall_ms] {
        std::unique_lock lock(w.mutex);
        for (;;) {
          w.wake.wait(lock, [&] { return w.closing || !w.urls.empty(); });
          if (w.closing) return;
          std::string next = std::move(w.urls.front());
          w.urls.pop_front();
          // Downloads run unlocked, so other workers and GetImage can reach the queue meanwhile.
          lock.unlock();
          const std::filesystem::path file = dataDir.empty() ? std::filesystem::path() : cacheFile(dataDir, next);
          auto got = std::make_shared<Fetched>(fetch(next, timeout, stall, w.closing, file));
          lock.lock();
          if (w.closing) return;
          engine_.post([this, url = std::move(next), got] {
            Result r{got->outcome, {}};
            if (got->outcome == Outcome::Ready) {
              r.picture = pictureName(url);
              engine::PictureCache::of(engine_).add(r.picture, std::move(*got->pixels));
            }
            finished(url, std::move(r));
          });
        }
      });
  }
  return ticket;
}

// Only the listener goes: a queued or running download continues, and if it succeeds its picture
// is still added to the engine's pictures.
void PictureFetch::cancel(Ticket ticket) {
  for (auto& [url, listeners] : worker_->waiting)
    std::erase_if(listeners, [ticket](const Worker::Listener& l) { return l.ticket == ticket; });
}

void PictureFetch::finished(const std::string& url, Result result) {
  auto it = worker_->waiting.find(url);
  if (it == worker_->waiting.end()) return;
  // Moved out and erased first, so a callback may ask for the same URL again without disturbing
  // this loop.
  std::vector<Worker::Listener> listeners = std::move(it->second);
  worker_->waiting.erase(it);
  for (Worker::Listener& l : listeners)
    if (l.done) l.done(result);
}
