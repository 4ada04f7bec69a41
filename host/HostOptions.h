#pragma once
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

// How the desktop host answers a rewarded video: at once as watched, at once as not watched, at
// once as either (drawn from the seed, for soaks), or by showing the video screen and letting the
// player watch or close it.
enum class VideoAnswer { Success, Fail, Random, Ask };
std::optional<VideoAnswer> parseVideoAnswer(std::string_view text);  // "success" | "fail" | "random" | "ask"

struct HostOptions {
  std::filesystem::path dataDir;  // host.jsonl, the guest account and the host's settings
  VideoAnswer video = VideoAnswer::Ask;
  uint64_t seed = 1;  // of the random answers: the same seed, the same answers in the same order
  float videoSeconds = 5.f;

  // Reachability is a TCP connect to the game server; no bytes are sent.
  std::string serverUrl;
  std::chrono::milliseconds networkInterval{5000};
  std::chrono::milliseconds networkTimeout{800};

  // Opened through the desktop's URL handler; empty: not configured.
  std::string storeUrl;     // the game's store page (http/https)
  std::string feedbackUrl;  // the feedback address (mailto:, or a web form)
  std::string hostKey;      // signs video receipts ("host_key"); empty: videos come without one

  // What the host reports about the installation.
  std::string platformGame = "Pellaro";
  std::string platformChannel = "desktop";
  int platformOs = 0;

  // The data folder and video answer from the command line; the server URL, store page and
  // feedback address from the settings file (keys "net_url", "store_url", "feedback_url", "host_key") and
  // PELLARO_NET_URL. A settings file that cannot be read leaves the defaults and says why.
  static HostOptions fromConfig(const std::filesystem::path& dataDir, const std::optional<std::filesystem::path>& configFile,
                                std::string_view hostVideo);
};
