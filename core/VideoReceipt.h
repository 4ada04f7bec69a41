#pragma once
#include <cstdint>
#include <optional>
#include <string>

// The host's confirmation that a rewarded video was watched to the end, signed with a key the
// host and the server share (a real ad network's server-side callback takes its place). Its
// text is "<id>.<time ms>.<signature>"; the id is random, and a receipt pays once.
struct VideoReceipt {
  std::string id;  // 32 lower-case hexadecimal digits
  int64_t timeMs = 0;

  // A new receipt for `game`, signed with `key`.
  static std::string issue(const std::string& game, const std::string& key, int64_t timeMs);
  // The receipt the text holds when its signature is `key`'s for `game`; nullopt otherwise.
  static std::optional<VideoReceipt> verify(const std::string& text, const std::string& game, const std::string& key);
};
