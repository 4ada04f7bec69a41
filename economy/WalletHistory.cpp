#include "economy/WalletHistory.h"

#include "core/RecordStore.h"
#include "engine/Engine.h"
#include "engine/Prefs.h"

WalletHistory& WalletHistory::of(engine::Engine& engine) { return engine.services().get<WalletHistory>(); }

std::vector<WalletEntry> WalletHistory::readWalletData(const RecordJson& j) {
  std::vector<WalletEntry> history;
  for (const auto& e : recordArray(j, Key.c_str())) {
    recordObject(e, "wallet entry");
    history.push_back({recordFloat(e, "cashNum"), recordText(e, "type"), recordText(e, "DataTime")});
  }
  return history;
}

RecordJson WalletHistory::toJson(const WalletEntry& e) {
  return {{"cashNum", jsonFloat(e.cashNum)}, {"type", e.type}, {"DataTime", e.DataTime}};
}

std::string WalletHistory::historyText() {
  RecordJson j = RecordJson::array();
  for (const auto& e : myData_) j.push_back(toJson(e));
  return dumpRecord(j);
}

void WalletHistory::writeWalletData() {
  text_ = historyText();
  if (prefs_) prefs_->setString(Key, text_);
}

void WalletHistory::loading_UserData() {
  engine::Prefs& prefs = engine_.prefs();
  prefs_ = &prefs;
  if (readStoredRecord(prefs, Key, [this](const RecordJson& j) { myData_ = readWalletData(j); })) {
    text_ = historyText();
    return;
  }
  myData_.clear();
  writeWalletData();
}

void WalletHistory::addWalletData(const WalletEntry& entry) {
  myData_.push_back(entry);
  // The text always ends with ']': the entry goes in front of it.
  text_.pop_back();
  if (myData_.size() > 1) text_ += ',';
  text_ += dumpRecord(toJson(entry));
  text_ += ']';
  if (prefs_) prefs_->setString(Key, text_);
}
