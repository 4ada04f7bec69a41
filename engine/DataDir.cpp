/*
 * Works out the per-user data directory and config file path from the XDG variables or the home
 * directory, without creating anything on disk.
 */
#include "engine/DataDir.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <string>

namespace engine {
namespace {

// XDG base directories must be absolute; a relative or empty value is ignored.
std::filesystem::path xdgBase(const char* variable, const char* homeRelative) {
  if (const char* value = std::getenv(variable); value && value[0] == '/')
    return value;
  std::filesystem::path home;
  // HOME wins over the password database; with neither, paths start at the working directory, as
  // in ./.local/share/pellaro.
  if (const char* h = std::getenv("HOME"); h && h[0] != '\0') {
    home = h;
  } else if (const passwd* pw = getpwuid(getuid()); pw && pw->pw_dir) {
    home = pw->pw_dir;
  } else {
    home = ".";
  }
  return home / homeRelative;
}

}  // namespace

std::filesystem::path defaultDataDir() {
  return xdgBase("XDG_DATA_HOME", ".local/share") / "pellaro";
}

std::filesystem::path defaultConfigFile() {
  return xdgBase("XDG_CONFIG_HOME", ".config") / "pellaro" / "config.json";
}

}  // namespace engine
