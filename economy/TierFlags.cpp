/*
 * Turns a list of whole numbers into a JSON array of ID objects and back, kept under a preference
 * key the caller chooses. Loading hands back exactly count entries, writing zeros when no fitting
 * list is stored.
 */
#include "economy/TierFlags.h"

#include "core/RecordStore.h"
#include "engine/Prefs.h"

RecordJson tierFlagsJson(const std::vector<int>& flags) {
  RecordJson j = RecordJson::array();
  for (int f : flags) j.push_back({{"ID", f}});
  return j;
}

std::vector<int> readTierFlags(const RecordJson& stored) {
  std::vector<int> flags;
  for (const auto& e : recordArray(stored, "tier flags")) flags.push_back(recordInt(recordObject(e, "tier flag"), "ID"));
  return flags;
}

void writeTierFlags(engine::Prefs* prefs, const std::string& key, const std::vector<int>& flags) {
  if (prefs) prefs->setString(key, dumpRecord(tierFlagsJson(flags)));
}

std::vector<int> loadTierFlags(engine::Prefs& prefs, const std::string& key, std::size_t count) {
  std::vector<int> flags;
  bool read = readStoredRecord(prefs, key, [&](const RecordJson& j) { flags = readTierFlags(j); });
  // With a count of 3, a stored list of 2 flags is read but refused, and 0, 0, 0 replaces it.
  if (read && flags.size() == count) return flags;
  if (read) prefs.deleteKey(key);
  flags.assign(count, 0);
  writeTierFlags(&prefs, key, flags);
  return flags;
}
