#pragma once
#include <string>

// One wallet history entry.
struct WalletEntry {
  float cashNum = 0.f;   // dollars; negative for a cash-out
  std::string type;      // label shown in the history
  std::string DataTime;  // local date and time of the entry
};
