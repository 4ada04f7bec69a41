#pragma once
#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/Component.h"

namespace engine {

class Engine;

// Fields of the scene dump that only the game can fill (its state, its levels): each is a name
// and a function that gives the value when a dump is written.
class DumpFields : public Component {
 public:
  static DumpFields& of(Engine& engine);
  using Field = std::function<nlohmann::ordered_json()>;
  // A second field of one name replaces the first.
  void add(std::string name, Field field);
  const std::vector<std::pair<std::string, Field>>& fields() const { return fields_; }

 private:
  std::vector<std::pair<std::string, Field>> fields_;
};

// The running scenes as JSON: the frame, the registered fields, and every active object by
// scene path with its screen rectangle (reference canvas pixels, top-left origin), its
// component kinds, the text of its label with its font and own box, and for a button whether a
// tap would press it.
nlohmann::ordered_json dumpScenes(Engine& engine);

// One dump a line, written after each frame whose shown labels (path and text) differ from the
// last line's: every screen, window and tip a run passes through, once each time it changes.
class ScreenDumps {
 public:
  // False, with the reason, when the file cannot be opened (no folders are made).
  bool open(const std::filesystem::path& file, std::string& error);
  // False, with the reason, when a line cannot be written.
  bool afterFrame(Engine& engine, std::string& error);

 private:
  std::filesystem::path file_;
  std::unique_ptr<std::ofstream> out_;
  std::vector<std::pair<std::string, std::string>> shown_;
};

// Writes the dump to a file as given (no folders are made). False, with the reason, when
// it cannot be written.
bool writeSceneDump(Engine& engine, const std::filesystem::path& file, std::string& error);

}  // namespace engine
