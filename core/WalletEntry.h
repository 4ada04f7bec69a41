#pragma once
#include <string>

// One wallet history entry.
struct WalletEntry {
  float amount = 0.f;    // dollars; negative for a cash-out
  std::string label;     // shown in the history
  std::string dateTime;  // local date and time of the entry
};
