#pragma once
#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

namespace engine {

// `pellaro prefs dump | get KEY`: reads the store in dataDir without changing it.
//   dump     the whole store as one JSON object, keys sorted
//   get KEY  one value as stored (a text without quotes)
// Returns the exit code: 0 done, 1 missing key or unreadable store, 2 bad usage.
int prefsCommand(const std::vector<std::string>& args, const std::filesystem::path& dataDir,
                 std::ostream& out, std::ostream& err);

}  // namespace engine
