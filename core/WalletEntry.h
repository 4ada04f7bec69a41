#pragma once
#include <string>
#include <utility>

// One wallet history entry.
struct WalletEntry {
  WalletEntry() = default;
  WalletEntry(float amount, std::string label, std::string dateTime)
      : amount(amount), label(std::move(label)), dateTime(std::move(dateTime)) {}

  float amount = 0.f;    // dollars; negative for a cash-out
  std::string label;     // shown in the history
  std::string dateTime;  // local date and time of the entry
  std::string entryId;     // the credit's id in the server's books; empty for one never reported
  std::string notCounted;  // why the server's books did not count the credit; empty while counted
};
