/*
 * Finds packaged files under one root folder and reads them as text or JSON. loadTable builds on
 * loadText, which builds on locate, and locate checks the path before touching the disk. Failures
 * are logged and come back as an empty path or nullopt, so callers must test the result.
 */
#include "engine/Resources.h"

#include <spdlog/spdlog.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <sstream>

namespace engine {
namespace {

// A resource path stays inside the root: relative, no "..", no empty or NUL-carrying text.
bool insideRoot(std::string_view path) {
  if (path.empty() || path.find('\0') != std::string_view::npos) return false;
  const std::filesystem::path p{std::string(path)};
  // On Windows "C:data" is not absolute yet has a root name, and joining it could replace the
  // root; has_root_path catches it.
  if (p.is_absolute() || p.has_root_path()) return false;
  // Whole components are compared, so "a..b" passes while "a/../b" is refused even though it would
  // end up inside.
  for (const auto& part : p)
    if (part == "..") return false;
  return true;
}

bool isFile(const std::filesystem::path& p) {
  // With an error code, a missing or inaccessible path gives false instead of an exception.
  std::error_code ec;
  return std::filesystem::is_regular_file(p, ec);
}

// 1-based line and column of a byte offset.
std::pair<size_t, size_t> lineAndColumn(const std::string& text, size_t byte) {
  size_t line = 1, column = 1;
  for (size_t i = 0; i < byte && i < text.size(); ++i) {
    if (text[i] == '\n') {
      ++line;
      column = 1;
    } else {
      ++column;
    }
  }
  return {line, column};
}

}  // namespace

Resources::Resources() : root_(defaultRoot()) {}

Resources::Resources(std::filesystem::path root) : root_(std::move(root)) {}

std::filesystem::path Resources::defaultRoot() {
  // A variable set to empty text counts as unset.
  if (const char* env = std::getenv("PELLARO_RESOURCES"); env && env[0] != '\0') return env;
  return PELLARO_SOURCE_RESOURCES;
}

std::filesystem::path Resources::locate(std::string_view path) const {
  if (!insideRoot(path)) {
    spdlog::error("resource path \"{}\" is refused: it must be relative to {} without \"..\"",
                  path, root_.string());
    return {};
  }
  const std::filesystem::path base = root_ / std::string(path);
  for (const char* ending : {"", ".txt", ".json"}) {
    std::filesystem::path candidate = base;
    // Appends to the name itself, so "Levels/1" becomes "Levels/1.txt"; operator/ would add a
    // folder level. If both endings exist, ".txt" wins.
    candidate += ending;
    if (isFile(candidate)) return candidate;
  }
  return {};
}

std::optional<std::string> Resources::loadText(std::string_view path) const {
  const std::filesystem::path file = locate(path);
  if (file.empty()) {
    spdlog::error("resource \"{}\" not found under {}", path, root_.string());
    return std::nullopt;
  }
  std::ifstream in(file, std::ios::binary);
  std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // A file that fails to open yields empty text, which without this test would pass for an empty
  // file.
  if (in.bad() || !in.is_open()) {
    spdlog::error("cannot read resource file {}", file.string());
    return std::nullopt;
  }
  // Editors on other systems like to start text files with a UTF-8 byte order mark.
  if (text.rfind("\xEF\xBB\xBF", 0) == 0) text.erase(0, 3);
  return text;
}

std::optional<nlohmann::json> Resources::loadTable(std::string_view path) const {
  auto text = loadText(path);
  if (!text) return std::nullopt;
  try {
    return nlohmann::json::parse(*text);
  } catch (const nlohmann::json::parse_error& e) {
    // The parser counts bytes from 1 and the helper takes an offset from 0; a byte of 0 maps to
    // the start of the text.
    const auto [line, column] = lineAndColumn(*text, e.byte > 0 ? e.byte - 1 : 0);
    spdlog::error("resource file {}: JSON error at line {}, column {}: {}",
                  locate(path).string(), line, column, e.what());
    return std::nullopt;
  }
}

}  // namespace engine
