#include "core/GameSettings.h"

#include "engine/Engine.h"

GameSettings& GameSettings::of(engine::Engine& engine) { return engine.services().get<GameSettings>(); }

std::string GameSettings::SystemLanguage() const {
  return language.find("pt") != std::string::npos ? "pt" : "en";
}

void GameSettings::applySettings(const Settings& settings) {
  screct = settings.push_secret;
  signingKey = settings.signing_key;
  NET_URL = settings.net_url;
  pushUrl = settings.push_url;
  connectTimeout_s = settings.connect_timeout_s;
  walletVariant = settings.wallet_variant;
}
