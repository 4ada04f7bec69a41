#include "economy/TierFlags.h"

#include "core/RecordStore.h"
#include "engine/Prefs.h"

void writeTierFlags(engine::Prefs* prefs, const std::string& key, const std::vector<int>& flags) {
  if (!prefs) return;
  RecordJson j = RecordJson::array();
  for (int f : flags) j.push_back({{"ID", f}});
  prefs->setString(key, dumpRecord(j));
}

std::vector<int> loadTierFlags(engine::Prefs& prefs, const std::string& key, std::size_t count) {
  std::vector<int> flags;
  bool read = readStoredRecord(prefs, key, [&](const RecordJson& j) {
    for (const auto& e : recordArray(j, key.c_str())) flags.push_back(recordInt(recordObject(e, "tier flag"), "ID"));
  });
  if (read && flags.size() == count) return flags;
  if (read) prefs.deleteKey(key);
  flags.assign(count, 0);
  writeTierFlags(&prefs, key, flags);
  return flags;
}
