/*
 * Builds the host's options from the command line's values and the settings file. An unknown video
 * answer or refused settings are logged and the defaults stay, so the host can still start.
 */
#include "host/HostOptions.h"

#include <spdlog/spdlog.h>

#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>

#include "core/Settings.h"
#include "engine/DataDir.h"

std::optional<VideoAnswer> parseVideoAnswer(std::string_view text) {
  if (text == "success") return VideoAnswer::Success;
  if (text == "fail") return VideoAnswer::Fail;
  if (text == "random") return VideoAnswer::Random;
  if (text == "ask") return VideoAnswer::Ask;
  return std::nullopt;
}

namespace {

// A missing key and a value that is not a string both give "", which the host takes as not
// configured.
std::string textOf(const nlohmann::json& config, const char* key) {
  auto it = config.find(key);
  return it != config.end() && it->is_string() ? it->get<std::string>() : std::string();
}

}  // namespace

HostOptions HostOptions::fromConfig(const std::filesystem::path& dataDir,
                                    const std::optional<std::filesystem::path>& configFile, std::string_view hostVideo) {
  HostOptions options;
  options.dataDir = dataDir;
  if (auto video = parseVideoAnswer(hostVideo))
    options.video = *video;
  else
    spdlog::warn("unknown --host-video '{}'; the video screen is shown", hostVideo);

  const auto file = configFile.value_or(engine::defaultConfigFile());
  try {
    const Settings settings = Settings::load(file, configFile.has_value());
    options.serverUrl = settings.net_url;
    options.hostKey = settings.host_key;
  } catch (const SettingsError& e) {
    spdlog::error("host: {}", e.what());
    // hostKey stays empty on this path, so videos are answered without a receipt.
    options.serverUrl = Settings{}.net_url;
  }
  std::error_code ec;
  // The two page addresses are read apart from Settings, so they still apply when load() refused
  // the file, as long as it parses as a JSON object.
  if (std::filesystem::is_regular_file(file, ec)) {
    std::ifstream in(file, std::ios::binary);
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    auto config = nlohmann::json::parse(text, nullptr, false);
    if (config.is_object()) {
      options.storeUrl = textOf(config, "store_url");
      options.feedbackUrl = textOf(config, "feedback_url");
    }
  }
  return options;
}
