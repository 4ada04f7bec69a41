/*
 * Builds spdlog's default logger from a stderr sink and an optional file sink, and carries on with
 * stderr alone when the file cannot be opened.
 */
#include "engine/Log.h"

#include <spdlog/sinks/basic_file_sink.h>
#include <spdlog/sinks/stdout_color_sinks.h>
#include <spdlog/spdlog.h>

#include <memory>
#include <vector>

namespace engine {

void initLogging(bool debug, std::optional<std::filesystem::path> file) {
  std::vector<spdlog::sink_ptr> sinks{std::make_shared<spdlog::sinks::stderr_color_sink_mt>()};
  std::string fileProblem;
  if (file) {
    try {
      sinks.push_back(std::make_shared<spdlog::sinks::basic_file_sink_mt>(file->string()));
    } catch (const spdlog::spdlog_ex& e) {
      fileProblem = e.what();
    }
  }
  auto logger = std::make_shared<spdlog::logger>("pellaro", sinks.begin(), sinks.end());
  logger->set_level(debug ? spdlog::level::debug : spdlog::level::info);
  logger->flush_on(spdlog::level::warn);
  spdlog::set_default_logger(logger);
  // Held back until here because the message has to go through the logger that was only just
  // installed.
  if (!fileProblem.empty())
    spdlog::error("cannot open log file {}: {}", file->string(), fileProblem);
}

}  // namespace engine
