#pragma once
#include <filesystem>
#include <random>
#include <string>

namespace engine {

// A fresh folder under the system's temp folder, removed with the object.
class ScratchDir {
 public:
  explicit ScratchDir(const std::string& prefix = "pellaro-") {
    std::random_device rd;
    path_ = std::filesystem::temp_directory_path() / (prefix + std::to_string(rd()) + std::to_string(rd()));
    std::filesystem::create_directories(path_);
  }
  ~ScratchDir() {
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
  }
  ScratchDir(const ScratchDir&) = delete;
  ScratchDir& operator=(const ScratchDir&) = delete;
  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
};

}  // namespace engine
