#include "economy/PaidTiers.h"

#include "core/Names.h"
#include "engine/Engine.h"
#include "engine/Prefs.h"

namespace {

RecordFormat<std::vector<int>> tierFormat(const char* key, std::size_t tiers) {
  return {key, std::vector<int>(tiers, 0), listValue(boxedIntValue(names::record::tierFlag::kPaid))};
}

// Both tier lists of one engine.
struct TierLists {
  explicit TierLists(engine::Engine& engine)
      : cashOut(engine, PaidTiers::cashOutFormat()), email(engine, PaidTiers::emailFormat()) {}
  PaidTiers cashOut;
  PaidTiers email;
};

}  // namespace

const RecordFormat<std::vector<int>>& PaidTiers::cashOutFormat() {
  static const RecordFormat<std::vector<int>> format = tierFormat(names::stores::kPaidTiers, 11);
  return format;
}

const RecordFormat<std::vector<int>>& PaidTiers::emailFormat() {
  static const RecordFormat<std::vector<int>> format = tierFormat(names::stores::kEmailPaidTiers, 3);
  return format;
}

PaidTiers& PaidTiers::cashOut(engine::Engine& engine) { return engine.services().get<TierLists>().cashOut; }
PaidTiers& PaidTiers::email(engine::Engine& engine) { return engine.services().get<TierLists>().email; }

void PaidTiers::load() {
  engine::Prefs& prefs = engine_.prefs();
  const bool read = flags_.read(prefs);
  if (read && static_cast<int>(flags_.record().size()) == tiers()) return;
  if (read) prefs.deleteKey(flags_.format().key);
  flags_.record() = flags_.format().defaults;
  flags_.save();
}

void PaidTiers::CashOutComplete(int id) {
  if (id < 0 || id >= tiers()) return;
  flags_.record()[static_cast<std::size_t>(id)] = 1;
  flags_.save();
}

int PaidTiers::GetCashOutData(int id) const {
  if (id < 0 || id >= tiers()) return -1;
  return flags_.record()[static_cast<std::size_t>(id)];
}
