/*
 * Swaps spdlog's process-wide default logger for one writing to a string stream and restores the
 * former on destruction, so nested captures must end in reverse order.
 */
#pragma once
#include <spdlog/sinks/ostream_sink.h>
#include <spdlog/spdlog.h>

#include <memory>
#include <sstream>
#include <string>

// Routes spdlog's default logger into a string for the life of the object; lines read
// "<level> <message>".
class LogCapture {
 public:
  LogCapture() : previous_(spdlog::default_logger()) {
    auto sink = std::make_shared<spdlog::sinks::ostream_sink_mt>(text_);
    sink->set_pattern("%l %v");
    auto logger = std::make_shared<spdlog::logger>("capture", sink);
    // Messages below info are dropped and never reach the text.
    logger->set_level(spdlog::level::info);
    spdlog::set_default_logger(logger);
  }
  ~LogCapture() { spdlog::set_default_logger(previous_); }
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;

  std::string text() const { return text_.str(); }
  // Relies on the pattern putting the level first; "critical" lines are not counted.
  int errors() const {
    int n = 0;
    std::istringstream in(text_.str());
    for (std::string line; std::getline(in, line);) n += line.rfind("error ", 0) == 0;
    return n;
  }

 private:
  std::ostringstream text_;
  std::shared_ptr<spdlog::logger> previous_;
};
