#pragma once
#include <nlohmann/json.hpp>

#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

// Packaged data by resource path ("Levels/1", "WorkSys/json/walletLevel") under one root
// folder. A path may leave out its ".txt" or ".json" ending. Paths that would leave the root
// are refused; files chosen by people (a designer's level file) use explicit-path loaders.
class Resources {
 public:
  // Root: $PELLARO_RESOURCES when set, else the repository's resources/ folder.
  Resources();
  explicit Resources(std::filesystem::path root);

  static std::filesystem::path defaultRoot();
  const std::filesystem::path& root() const { return root_; }

  // The file a resource path names: as given, then with ".txt", then ".json". Empty when
  // there is none or the path is refused.
  std::filesystem::path locate(std::string_view path) const;

  std::optional<std::string> loadText(std::string_view path) const;
  // loadText parsed as JSON; a parse error is logged with the file and its line and column.
  std::optional<nlohmann::json> loadTable(std::string_view path) const;

 private:
  std::filesystem::path root_;
};

// Builder functions addressed by resource-style paths, e.g. the copy templates of a scene.
template <class Signature>
class TemplateRegistry {
 public:
  using Builder = std::function<Signature>;

  // Replaces an earlier builder under the same path.
  void add(std::string path, Builder builder) { builders_[std::move(path)] = std::move(builder); }
  bool contains(std::string_view path) const { return builders_.find(path) != builders_.end(); }
  // nullptr when nothing is registered under path.
  const Builder* find(std::string_view path) const {
    auto it = builders_.find(path);
    return it == builders_.end() ? nullptr : &it->second;
  }

 private:
  std::map<std::string, Builder, std::less<>> builders_;
};

}  // namespace engine
