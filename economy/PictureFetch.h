#pragma once
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "core/CallBack.h"

namespace engine {
class Engine;
}

// Pictures from the network: friends' heads, the promoted games' icons, the player's own head.
// Each is downloaded on one of a few threads of the fetcher's own (through the same HTTP stack
// as the server client), so one link that hangs holds up no other; only over http or https, at
// most MaxBytes, given up when it stalls for stall_ms; decoded there, added to the engine's
// pictures under pictureName(url) and written as PNG to cacheFile(url) in the data folder. A
// picture already among the engine's pictures, or in its cache file, is shown from there
// without a download. The outcome comes on the engine's main thread between frames, at a frame
// after the one that asked, so a window never waits for its pictures.
//
// One request per URL at a time: asking again for a URL on its way adds a listener to it.
// Destroying the fetcher (with its engine) stops the download in flight and runs no callback.
class PictureFetch {
 public:
  enum class Outcome {
    Ready,        // `picture` names it in the engine's pictures
    NotAPicture,  // not an http(s) URL, too large, or it does not decode: show the placeholder
    Unreachable,  // a network error or an error status: keep what was shown
  };
  struct Result {
    Outcome outcome = Outcome::Unreachable;
    std::string picture;
  };
  using Ticket = std::uint64_t;  // never 0

  static constexpr std::size_t MaxBytes = 2u << 20;
  static constexpr int MaxSide = 2048;  // pixels a side; a larger picture is refused unpacked
  static constexpr const char* CacheFolder = "Quillfen/Resources/png/DownloadPng";

  static PictureFetch& of(engine::Engine& engine);
  explicit PictureFetch(engine::Engine& engine);
  ~PictureFetch();
  PictureFetch(const PictureFetch&) = delete;
  PictureFetch& operator=(const PictureFetch&) = delete;

  static constexpr int Workers = 3;  // downloads at once
  long timeout_ms = 20000;  // the whole download
  long stall_ms = 5000;     // no byte for this long (whole seconds): the link is given up

  // Starts fetching `url`; `done` gets the outcome. A URL that is not http(s) is answered
  // NotAPicture at the next frame without touching the network.
  Ticket GetImage(const std::string& url, CallBack<Result> done);
  // `done` of this request will not run. On the main thread only.
  void cancel(Ticket ticket);

  static bool fetchable(std::string_view url);
  // The picture's name among the engine's pictures, and its file under the data folder:
  // both carry the MD5 of the URL, never a part of the URL itself.
  static std::string pictureName(const std::string& url);
  static std::filesystem::path cacheFile(const std::filesystem::path& dataDir, const std::string& url);

 private:
  struct Worker;
  void finished(const std::string& url, Result result);  // on the main thread

  engine::Engine& engine_;
  std::unique_ptr<Worker> worker_;
};
