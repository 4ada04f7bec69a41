#pragma once
#include <filesystem>
#include <optional>

namespace engine {

// Sets up spdlog's default logger: stderr, plus a file when given. Debug lines stay off unless
// asked for. Everything else logs through spdlog's free functions (spdlog::error, ...).
void initLogging(bool debug, std::optional<std::filesystem::path> file = std::nullopt);

}  // namespace engine
