#include "economy/WalletHistory.h"

#include <spdlog/spdlog.h>

#include <algorithm>

#include "core/Names.h"
#include "engine/Engine.h"
#include "engine/Prefs.h"

namespace {

const RecordValue<WalletEntry>& entryLayout() {
  namespace key = names::record::walletEntry;
  static const RecordValue<WalletEntry> layout = objectValue<WalletEntry>({
      {key::kAmount, &WalletEntry::amount},
      {key::kLabel, &WalletEntry::label},
      {key::kDateTime, &WalletEntry::dateTime},
      {key::kEntryId, &WalletEntry::entryId},
      {key::kNotCounted, &WalletEntry::notCounted},
  });
  return layout;
}

RecordJson entryJson(const WalletEntry& entry) {
  namespace key = names::record::walletEntry;
  RecordJson json = entryLayout().write(entry);
  // The later keys only where they say something, so most rows stay as they always were.
  for (const char* later : {key::kEntryId, key::kNotCounted})
    if (json[later] == "") json.erase(later);
  return json;
}

std::string rowOf(const WalletEntry& entry) { return dumpRecord(entryJson(entry)); }

}  // namespace

WalletHistory& WalletHistory::of(engine::Engine& engine) { return engine.services().get<WalletHistory>(); }

const RecordFormat<std::vector<WalletEntry>>& WalletHistory::format() {
  static const RecordFormat<std::vector<WalletEntry>> format{names::stores::kWalletHistory, {},
                                                             listValue(RecordValue<WalletEntry>{
                                                                 entryLayout().read, entryJson})};
  return format;
}

void WalletHistory::load() {
  engine::Prefs& prefs = engine_.prefs();
  const std::string key = format().key;
  prefs_ = &prefs;
  entries_.clear();

  // The whole array of earlier versions; an unreadable one is kept aside by the reader.
  std::vector<WalletEntry> whole;
  const bool wholeRead = readStoredRecord(prefs, key, [&](const RecordJson& j) { whole = format().read(j); });

  std::vector<std::string> rows = prefs.rows(key);
  std::size_t unreadable = 0;
  entries_.reserve(whole.size() + rows.size());
  entries_.insert(entries_.end(), whole.begin(), whole.end());
  for (const std::string& row : rows) {
    const RecordReading reading = readRecord(engine::Prefs::Value{row}, [&](const RecordJson& j) {
      WalletEntry entry;
      entryLayout().read(j, "wallet entry", entry);
      entries_.push_back(std::move(entry));
    });
    if (reading.outcome != RecordReading::Outcome::Read) ++unreadable;
  }
  // A damaged row stays in the file as it is; the history shows the others.
  if (unreadable > 0)
    spdlog::error("stored wallet history {}: {} of {} entries are unreadable; they are left in the store as they are",
                  key, unreadable, rows.size());

  if (!wholeRead && !prefs.hasKey(key)) return;
  // Into rows: the array's entries first (they are the older), then any rows already there.
  std::vector<std::string> moved;
  moved.reserve(whole.size() + rows.size());
  for (const WalletEntry& entry : whole) moved.push_back(rowOf(entry));
  for (std::string& row : rows) moved.push_back(std::move(row));
  prefs.transaction([&] {
    prefs.setRows(key, moved);
    prefs.deleteKey(key);
  });
  if (!whole.empty()) spdlog::info("stored wallet history {}: {} entries moved into rows", key, whole.size());
}

void WalletHistory::save() {
  if (prefs_) prefs_->save();
}

void WalletHistory::addWalletData(const WalletEntry& entry) {
  entries_.push_back(entry);
  if (prefs_) prefs_->appendRow(format().key, rowOf(entry));
}

bool WalletHistory::markNotCounted(const std::string& entryId, const std::string& reason) {
  if (entryId.empty()) return false;
  // The newest first: a refusal answers a recent credit.
  auto it = std::find_if(entries_.rbegin(), entries_.rend(), [&](const WalletEntry& e) { return e.entryId == entryId; });
  if (it == entries_.rend()) return false;
  it->notCounted = reason.empty() ? "refused" : reason;
  if (!prefs_) return true;
  // The stored row is found by its id, so rows this history could not read stay as they are.
  const std::string key = format().key;
  std::vector<std::string> rows = prefs_->rows(key);
  for (auto row = rows.rbegin(); row != rows.rend(); ++row) {
    bool same = false;
    readRecord(engine::Prefs::Value{*row}, [&](const RecordJson& j) {
      const RecordJson* id = recordMember(j, names::record::walletEntry::kEntryId);
      same = id && id->is_string() && id->get<std::string>() == entryId;
    });
    if (!same) continue;
    *row = rowOf(*it);
    prefs_->setRows(key, rows);
    return true;
  }
  spdlog::warn("stored wallet history {}: no row of the credit {} to mark", key, entryId);
  return true;
}
