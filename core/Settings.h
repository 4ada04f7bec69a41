#pragma once
#include <filesystem>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>

// The program's configuration: a JSON config file, then environment overrides.
// signing_key and push_secret are secrets: they never appear in code defaults, logs or
// command lines; describe() prints only whether they are set.
struct Settings {
  std::string net_url = "http://127.0.0.1:81/api/game/";
  std::string push_url = "https://127.0.0.1/server/public/push/data";
  std::string signing_key;
  std::string push_secret;
  // Signs the host's video receipts; the server checks them with it (the desktop host stands in
  // for an ad network that would sign on its own server).
  std::string host_key;
  int connect_timeout_s = 5;
  // Which cash-out window the wallet carries: "WalletWindowMenu", "WalletWindowMenu2" (the
  // English one) or "WalletWindow_ie" (paid by e-mail).
  std::string wallet_variant = "WalletWindowMenu2";

  // Looks up an environment variable; the default reads the process environment.
  using EnvLookup = std::function<std::optional<std::string>(const std::string& name)>;
  static std::optional<std::string> processEnv(const std::string& name);

  // Reads `file` (a missing file gives the defaults unless mustExist), then applies
  // PELLARO_NET_URL, PELLARO_PUSH_URL, PELLARO_SIGNING_KEY, PELLARO_PUSH_SECRET and
  // PELLARO_WALLET_VARIANT.
  // Throws SettingsError naming the file and the fault for unreadable or invalid content.
  static Settings load(const std::filesystem::path& file, bool mustExist = false,
                       const EnvLookup& env = processEnv);
  // The same from a JSON text; `origin` names it in error messages.
  static Settings parse(const std::string& text, const std::string& origin);
  void applyEnvironment(const EnvLookup& env);

  // One line for the log, with secrets reduced to "set"/"unset".
  std::string describe() const;
};

class SettingsError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};
