#include "core/Settings.h"

#include <cstdlib>
#include <fstream>
#include <iterator>

#include <nlohmann/json.hpp>

namespace {

using nlohmann::json;

std::string textKey(const json& config, const char* key, const std::string& current,
                    const std::string& origin) {
  auto it = config.find(key);
  // Null counts as not given and keeps the current value, but an empty text replaces it.
  if (it == config.end() || it->is_null()) return current;
  // The message names the key and leaves out the value, which may be a secret.
  if (!it->is_string())
    throw SettingsError(origin + ": \"" + key + "\" must be a text");
  return it->get<std::string>();
}

std::string walletVariant(const std::string& v, const std::string& origin) {
  // The match is exact, including case.
  if (v != "WalletWindowMenu" && v != "WalletWindowMenu2" && v != "WalletWindow_ie")
    throw SettingsError(origin + ": \"wallet_variant\" must be WalletWindowMenu, WalletWindowMenu2 or WalletWindow_ie");
  return v;
}

}  // namespace

std::optional<std::string> Settings::processEnv(const std::string& name) {
  const char* value = std::getenv(name.c_str());
  // A variable that is set but empty gives an empty string, not nullopt, and so still overrides in
  // applyEnvironment.
  if (value == nullptr) return std::nullopt;
  return std::string(value);
}

Settings Settings::parse(const std::string& text, const std::string& origin) {
  json config;
  try {
    config = json::parse(text);
  } catch (const json::parse_error& e) {
    // Only the position: the parser's own message quotes the text, which may hold a secret.
    throw SettingsError(origin + ": not valid JSON (syntax error near byte " +
                        std::to_string(e.byte) + ")");
  } catch (const json::out_of_range&) {
    throw SettingsError(origin + ": not valid JSON (a number beyond the largest there is)");
  }
  if (!config.is_object()) throw SettingsError(origin + ": the settings must be a JSON object");

  Settings s;
  s.net_url = textKey(config, "net_url", s.net_url, origin);
  s.push_url = textKey(config, "push_url", s.push_url, origin);
  s.signing_key = textKey(config, "signing_key", s.signing_key, origin);
  s.push_secret = textKey(config, "push_secret", s.push_secret, origin);
  s.host_key = textKey(config, "host_key", s.host_key, origin);
  if (auto it = config.find("connect_timeout_s"); it != config.end() && !it->is_null()) {
    if (!it->is_number_integer() || it->get<int64_t>() <= 0 || it->get<int64_t>() > 3600)
      throw SettingsError(origin + ": \"connect_timeout_s\" must be a whole number of seconds from 1 to 3600");
    s.connect_timeout_s = it->get<int>();
  }
  s.wallet_variant = walletVariant(textKey(config, "wallet_variant", s.wallet_variant, origin), origin);
  return s;
}

Settings Settings::load(const std::filesystem::path& file, bool mustExist, const EnvLookup& env) {
  Settings s;
  std::error_code ec;
  // This overload does not throw; a path that cannot be examined counts as missing.
  if (std::filesystem::exists(file, ec)) {
    std::ifstream in(file, std::ios::binary);
    // Opening a directory as a stream can succeed on some platforms, so it is tested separately.
    if (std::filesystem::is_directory(file, ec) || !in)
      throw SettingsError(file.string() + ": cannot be read");
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad()) throw SettingsError(file.string() + ": cannot be read");
    s = parse(text, file.string());
  } else if (mustExist) {
    throw SettingsError(file.string() + ": no such config file");
  }
  // Applied last and also when there is no file, so the environment wins over both other layers.
  s.applyEnvironment(env);
  return s;
}

void Settings::applyEnvironment(const EnvLookup& env) {
  if (!env) return;
  if (auto v = env("PELLARO_NET_URL")) net_url = *v;
  if (auto v = env("PELLARO_PUSH_URL")) push_url = *v;
  if (auto v = env("PELLARO_SIGNING_KEY")) signing_key = *v;
  if (auto v = env("PELLARO_PUSH_SECRET")) push_secret = *v;
  if (auto v = env("PELLARO_HOST_KEY")) host_key = *v;
  if (auto v = env("PELLARO_WALLET_VARIANT")) wallet_variant = walletVariant(*v, "PELLARO_WALLET_VARIANT");
}

std::string Settings::describe() const {
  auto state = [](const std::string& secret) { return secret.empty() ? "unset" : "set"; };
  return "net_url=" + net_url + " push_url=" + push_url + " signing_key=" + state(signing_key) +
         " push_secret=" + state(push_secret) + " host_key=" + state(host_key) + " connect_timeout_s=" + std::to_string(connect_timeout_s) +
         " wallet_variant=" + wallet_variant;
}
