#pragma once
#include <functional>
#include <string>

#include "core/RecordJson.h"

namespace engine {
class Prefs;
}

// Reads the record stored under `key` and hands its JSON to `parse`.
// Returns false when the caller must start from its defaults and write them: the key is absent,
// its text is empty, or the text is unusable (not JSON, or `parse` throws because of its shape).
// An unusable text is kept under a backup key (see backupKeyFor) and an error is logged, so a
// damaged record never stops the game and is never silently thrown away.
bool readStoredRecord(engine::Prefs& prefs, const std::string& key,
                      const std::function<void(const RecordJson&)>& parse);

// The first free key among key + "_unreadable", key + "_unreadable_2", ...
std::string backupKeyFor(engine::Prefs& prefs, const std::string& key);
