#include "economy/DailyAllowance.h"

#include <algorithm>

#include "core/Names.h"
#include "engine/Engine.h"

namespace {

const RecordValue<AllowanceRecord>& allowanceLayout() {
  namespace key = names::record::allowance;
  static const RecordValue<AllowanceRecord> layout = objectValue<AllowanceRecord>({
      {key::kUsesLeft, &AllowanceRecord::usesLeft},
      {key::kWaitSeconds, &AllowanceRecord::waitSeconds},
  });
  return layout;
}

// Both allowances of one engine.
struct Allowances {
  explicit Allowances(engine::Engine& engine)
      : timedBonus(engine, DailyAllowance::timedBonusKind()),
        quickRedPack(engine, DailyAllowance::quickRedPackKind()) {}
  DailyAllowance timedBonus;
  DailyAllowance quickRedPack;
};

}  // namespace

const DailyAllowance::Kind& DailyAllowance::timedBonusKind() {
  static const Kind kind{{names::stores::kTimedBonus, {3, 0.f}, allowanceLayout()}, 3, 600.f};
  return kind;
}

const DailyAllowance::Kind& DailyAllowance::quickRedPackKind() {
  static const Kind kind{{names::stores::kQuickRedPack, {5, 0.f}, allowanceLayout()}, 5, 180.f};
  return kind;
}

DailyAllowance& DailyAllowance::timedBonus(engine::Engine& engine) {
  return engine.services().get<Allowances>().timedBonus;
}

DailyAllowance& DailyAllowance::quickRedPack(engine::Engine& engine) {
  return engine.services().get<Allowances>().quickRedPack;
}

void DailyAllowance::load() { RecordStore::load(engine_.prefs()); }

void DailyAllowance::rollOver() {
  if (record().usesLeft <= 2) record() = {kind_.refill, 0.f};
  save();
}

void DailyAllowance::spendUse() {
  if (record().usesLeft > 0) --record().usesLeft;
  save();
}

bool DailyAllowance::spendUseAndWait() {
  if (record().usesLeft <= 0) return false;
  --record().usesLeft;
  record().waitSeconds = kind_.waitSeconds;
  save();
  return true;
}

void DailyAllowance::startWait() {
  record().waitSeconds = kind_.waitSeconds;
  save();
}

void DailyAllowance::runWaitDown(float seconds) {
  // A clock set back (negative seconds) must not lengthen the wait.
  if (!(seconds > 0.f)) return;
  record().waitSeconds = std::max(0.f, record().waitSeconds - seconds);
  save();
}
