/*
 * Loads one boolean from a JSON file when constructed and rewrites the whole file on each set.
 */
#include "host/NoticeSetting.h"

#include <spdlog/spdlog.h>

#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>

NoticeSetting::NoticeSetting(std::filesystem::path dataDir) : file_(std::move(dataDir) / fileName()) {
  std::error_code ec;
  if (!std::filesystem::exists(file_, ec)) return;
  std::ifstream in(file_, std::ios::binary);
  std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // With exceptions off, broken text yields a discarded value, which is not an object and so ends
  // in the warning with the default kept.
  auto json = nlohmann::json::parse(text, nullptr, false);
  auto it = json.is_object() ? json.find("notifications") : json.end();
  if (json.is_object() && it != json.end() && it->is_boolean())
    enabled_ = it->get<bool>();
  else
    spdlog::warn("{} does not say whether notifications are on; they count as on", file_.string());
}

bool NoticeSetting::set(bool enabled) {
  enabled_ = enabled;
  std::error_code ec;
  std::filesystem::create_directories(file_.parent_path(), ec);
  // Written beside the real file and then renamed over it, so a failed write leaves the earlier
  // setting readable.
  auto temp = file_;
  temp += ".tmp";
  {
    std::ofstream out(temp, std::ios::binary | std::ios::trunc);
    out << nlohmann::json{{"notifications", enabled}}.dump();
    if (!out.flush()) {
      spdlog::error("cannot keep the notification setting in {}", file_.string());
      return false;
    }
  }
  std::filesystem::rename(temp, file_, ec);
  if (ec) spdlog::error("cannot keep the notification setting in {}: {}", file_.string(), ec.message());
  return !ec;
}
