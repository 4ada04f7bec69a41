/*
 * Issues and checks text receipts authenticated by an HMAC over the game, the id and the time.
 * Both directions build the signed string through the same helper, so changing its layout
 * invalidates receipts already issued. No ids are remembered here, so refusing a second use is
 * left to the caller.
 */
#include "core/VideoReceipt.h"

#include <charconv>

#include "engine/Digest.h"

namespace {

std::string signedText(const std::string& game, const std::string& id, int64_t timeMs) {
  return "video|" + game + "|" + id + "|" + std::to_string(timeMs);
}

// Goes through all bytes even after a mismatch, so the time taken does not show where two
// signatures first differ.
bool sameText(const std::string& a, const std::string& b) {
  if (a.size() != b.size()) return false;
  unsigned char diff = 0;
  for (std::size_t i = 0; i < a.size(); ++i) diff |= static_cast<unsigned char>(a[i] ^ b[i]);
  return diff == 0;
}

}  // namespace

std::string VideoReceipt::issue(const std::string& game, const std::string& key, int64_t timeMs) {
  const std::string id = engine::randomHex(16);
  return id + "." + std::to_string(timeMs) + "." + engine::hmacSha256Hex(key, signedText(game, id, timeMs));
}

std::optional<VideoReceipt> VideoReceipt::verify(const std::string& text, const std::string& game,
                                                 const std::string& key) {
  if (key.empty()) return std::nullopt;
  const auto first = text.find('.');
  const auto second = first == std::string::npos ? first : text.find('.', first + 1);
  if (second == std::string::npos) return std::nullopt;
  VideoReceipt r;
  r.id = text.substr(0, first);
  const std::string time = text.substr(first + 1, second - first - 1);
  // The number must fill the whole field: "12x" stops before the end and is refused.
  auto [end, ec] = std::from_chars(time.data(), time.data() + time.size(), r.timeMs);
  if (r.id.size() != 32 || time.empty() || ec != std::errc() || end != time.data() + time.size()) return std::nullopt;
  if (!sameText(engine::hmacSha256Hex(key, signedText(game, r.id, r.timeMs)), text.substr(second + 1)))
    return std::nullopt;
  return r;
}
