#include "economy/WalletHistory.h"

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
  });
  return layout;
}

}  // namespace

WalletHistory& WalletHistory::of(engine::Engine& engine) { return engine.services().get<WalletHistory>(); }

const RecordFormat<std::vector<WalletEntry>>& WalletHistory::format() {
  static const RecordFormat<std::vector<WalletEntry>> format{names::stores::kWalletHistory, {},
                                                             listValue(entryLayout())};
  return format;
}

void WalletHistory::load() {
  history_.load(engine_.prefs());
  text_ = history_.text();
}

void WalletHistory::save() {
  text_ = history_.text();
  if (engine::Prefs* prefs = history_.prefs()) prefs->setString(format().key, text_);
}

void WalletHistory::addWalletData(const WalletEntry& entry) {
  history_.record().push_back(entry);
  // The text always ends with ']': the entry goes in front of it.
  text_.pop_back();
  if (history_.record().size() > 1) text_ += ',';
  text_ += dumpRecord(entryLayout().write(entry));
  text_ += ']';
  if (engine::Prefs* prefs = history_.prefs()) prefs->setString(format().key, text_);
}
