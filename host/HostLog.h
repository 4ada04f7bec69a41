#pragma once
#include <cstdio>
#include <filesystem>
#include <functional>
#include <mutex>
#include <string>

// The host's record of what passed between it and the game: "host.jsonl" in the data folder,
// one JSON object a line, {"t", "method", "arg"} for a call and {"t", "callback", "payload"}
// for an answer. Each line is flushed as it is written.
class HostLog {
 public:
  static constexpr const char* fileName() { return "host.jsonl"; }

  // `seconds` gives the "t" of each line. When the file cannot be opened the log says why once
  // and the host carries on without it.
  HostLog(const std::filesystem::path& dataDir, std::function<double()> seconds);
  ~HostLog();
  HostLog(const HostLog&) = delete;
  HostLog& operator=(const HostLog&) = delete;

  void call(const std::string& method, const std::string& argument);
  void answer(const std::string& callback, const std::string& payload);
  bool open() const { return file_ != nullptr; }

 private:
  void write(const char* kindKey, const std::string& name, const char* textKey, const std::string& text);

  std::mutex mutex_;
  std::FILE* file_ = nullptr;
  std::function<double()> seconds_;
};
