#pragma once
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <sys/wait.h>

#include "engine/Prefs.h"
#include "tests/support/TempDir.h"

// Running the built game binary, as a player or a script does.

struct Outcome {
  int status;
  std::string out;
};

// Runs the built game binary with a shell line of arguments; stdout (and with `errors`,
// stderr) is captured.
inline Outcome pellaro(const std::string& args, bool errors = false) {
  std::string cmd = std::string(PELLARO_BIN_DIR) + "/pellaro " + args + (errors ? " 2>&1" : " 2>/dev/null");
  Outcome r{-1, ""};
  FILE* p = popen(cmd.c_str(), "r");
  if (!p) return r;
  char buf[4096];
  std::size_t n;
  while ((n = fread(buf, 1, sizeof buf, p)) > 0) r.out.append(buf, n);
  int st = pclose(p);
  r.status = WIFEXITED(st) ? WEXITSTATUS(st) : -1;
  return r;
}

inline std::string dirArg(const TempDir& d) { return "--data-dir '" + d.path().string() + "'"; }
inline std::string quoted(const std::filesystem::path& p) { return "'" + p.string() + "'"; }

inline std::string fileText(const std::filesystem::path& p) {
  std::ifstream in(p, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// A data folder past the first start: the newcomer packet was collected and the guidance
// counter moved on with it, so the level scene opens without the packet (on the first level,
// its tip banner ends in the how-to-play popup instead).
inline void pastFirstStart(const TempDir& data) {
  engine::Prefs prefs(data.path() / engine::Prefs::defaultFileName());
  prefs.setString("ktGame_VELKO_UserData", R"({"newPlayerGuide":9})");
}
