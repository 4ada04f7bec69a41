#include "core/RecordStore.h"

#include <spdlog/spdlog.h>

#include "engine/Prefs.h"

std::string backupKeyFor(engine::Prefs& prefs, const std::string& key) {
  std::string candidate = key + "_unreadable";
  for (int n = 2; prefs.hasKey(candidate); ++n) candidate = key + "_unreadable_" + std::to_string(n);
  return candidate;
}

bool readStoredRecord(engine::Prefs& prefs, const std::string& key,
                      const std::function<void(const RecordJson&)>& parse) {
  if (!prefs.hasKey(key)) return false;
  std::string text = prefs.getString(key, "");
  if (text.empty()) return false;

  std::string fault;
  try {
    parse(RecordJson::parse(text));
    return true;
  } catch (const RecordJson::parse_error& e) {
    fault = "not valid JSON (syntax error near byte " + std::to_string(e.byte) + ")";
  } catch (const RecordShapeError& e) {
    fault = std::string("wrong shape: ") + e.what();
  } catch (const RecordJson::exception& e) {
    fault = std::string("wrong shape: ") + e.what();
  }
  std::string backup = backupKeyFor(prefs, key);
  prefs.setString(backup, text);
  spdlog::error("stored record {} is unreadable ({}); its text is kept under {} and the record "
                "starts from its defaults",
                key, fault, backup);
  return false;
}
