#pragma once
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "tests/server/ServerProcess.h"

// A game's settings file in `dir` that reaches `server` with its secrets; answers its path.
inline std::filesystem::path clientConfig(const ServerProcess& server, const std::filesystem::path& dir) {
  const nlohmann::json settings = {{"net_url", server.baseUrl()},
                                   {"signing_key", server.secrets().signingKey},
                                   {"push_secret", server.secrets().pushSecret}};
  const std::filesystem::path file = dir / "config.json";
  std::ofstream(file) << settings.dump();
  return file;
}
