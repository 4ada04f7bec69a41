#pragma once
#include <vector>

#include "core/RecordStore.h"

namespace engine {
class Engine;
}

// Which cash-out tiers of a wallet screen were taken: the first two screens' (cashOut) or the
// e-mail screen's (email). Stored as [{"ID": 0 or 1}, ...], one a tier; a stored list of
// another length is dropped and replaced by zeros.
class PaidTiers {
 public:
  static PaidTiers& cashOut(engine::Engine& engine);
  static PaidTiers& email(engine::Engine& engine);
  static const RecordFormat<std::vector<int>>& cashOutFormat();
  static const RecordFormat<std::vector<int>>& emailFormat();
  PaidTiers(engine::Engine& engine, const RecordFormat<std::vector<int>>& format) : engine_(engine), flags_(format) {}

  void load();
  void save() const { flags_.save(); }
  void CashOutComplete(int id);
  // The flag of tier id, or -1 for an id outside the tiers.
  int GetCashOutData(int id) const;

 private:
  int tiers() const { return static_cast<int>(flags_.format().defaults.size()); }

  engine::Engine& engine_;
  RecordStore<std::vector<int>> flags_;
};
