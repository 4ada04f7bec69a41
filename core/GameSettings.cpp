/*
 * Works out the language, currency and debit answers from the current fields on each call, so
 * applySettings changes the wallet-dependent ones at once.
 */
#include "core/GameSettings.h"

#include "engine/Engine.h"

GameSettings& GameSettings::of(engine::Engine& engine) { return engine.services().get<GameSettings>(); }

std::string GameSettings::SystemLanguage() const {
  // Portuguese is tested first, so it wins under every wallet variant; "pt-BR" matches but "PT"
  // does not, as case counts.
  if (language.find("pt") != std::string::npos) return "pt";
  // Only the first wallet variant is made for Chinese players; elsewhere a Chinese device reads English.
  if (walletVariant == "WalletWindowMenu" && language.starts_with("zh")) return "cn";
  return "en";
}

bool GameSettings::paysInYuan() const { return walletVariant == "WalletWindowMenu"; }

bool GameSettings::cashOutsDebitBalance() const { return walletVariant != "WalletWindowMenu2"; }

void GameSettings::applySettings(const Settings& settings) {
  screct = settings.push_secret;
  signingKey = settings.signing_key;
  NET_URL = settings.net_url;
  pushUrl = settings.push_url;
  connectTimeout_s = settings.connect_timeout_s;
  walletVariant = settings.wallet_variant;
}
