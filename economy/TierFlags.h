#pragma once
#include <cstddef>
#include <string>
#include <vector>

#include "core/RecordJson.h"

namespace engine {
class Prefs;
}

// Cash-out tier flags (1 = that tier was cashed out), stored as [{"ID": 0 or 1}, ...] with a
// fixed number of tiers. A stored list of another length is dropped and replaced by zeros.
std::vector<int> loadTierFlags(engine::Prefs& prefs, const std::string& key, std::size_t count);
void writeTierFlags(engine::Prefs* prefs, const std::string& key, const std::vector<int>& flags);
// The stored list as it is (of any length); throws RecordShapeError for another shape.
std::vector<int> readTierFlags(const RecordJson& stored);
RecordJson tierFlagsJson(const std::vector<int>& flags);
