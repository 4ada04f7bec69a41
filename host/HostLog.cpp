/*
 * Appends calls and answers to a line-based log through one shared write. The line is built before
 * the mutex is taken, and the lock covers writing and flushing, so lines from several threads do
 * not mix. Without an open file, lines are dropped.
 */
#include "host/HostLog.h"

#include <spdlog/spdlog.h>

#include <cerrno>
#include <cstring>
#include <nlohmann/json.hpp>

HostLog::HostLog(const std::filesystem::path& dataDir, std::function<double()> seconds)
    : seconds_(std::move(seconds)) {
  std::error_code ec;
  std::filesystem::create_directories(dataDir, ec);
  const auto path = dataDir / fileName();
  // Append mode keeps the lines of earlier runs.
  file_ = std::fopen(path.c_str(), "ab");
  if (!file_) spdlog::error("cannot open the host log {}: {}", path.string(), std::strerror(errno));
}

HostLog::~HostLog() {
  if (file_) std::fclose(file_);
}

void HostLog::call(const std::string& method, const std::string& argument) { write("method", method, "arg", argument); }

void HostLog::answer(const std::string& callback, const std::string& payload) {
  write("callback", callback, "payload", payload);
}

void HostLog::write(const char* kindKey, const std::string& name, const char* textKey, const std::string& text) {
  nlohmann::ordered_json line;
  line["t"] = seconds_ ? seconds_() : 0.0;
  line[kindKey] = name;
  line[textKey] = text;
  // Texts come from outside; bytes that are not UTF-8 are replaced rather than failing the line.
  std::string out = line.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
  // Line breaks inside the texts are escaped by the JSON dump, so this is the only one and each
  // record stays on one line.
  out += '\n';
  std::lock_guard lock(mutex_);
  if (!file_) return;
  if (std::fwrite(out.data(), 1, out.size(), file_) != out.size() || std::fflush(file_) != 0)
    spdlog::warn("could not write the host log: {}", std::strerror(errno));
}
