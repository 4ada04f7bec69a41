#pragma once
#include <filesystem>

namespace engine {

// $XDG_DATA_HOME/pellaro, else $HOME/.local/share/pellaro.
std::filesystem::path defaultDataDir();

// $XDG_CONFIG_HOME/pellaro/config.json, else $HOME/.config/pellaro/config.json.
std::filesystem::path defaultConfigFile();

}  // namespace engine
