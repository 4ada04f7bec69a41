/*
 * Forwards count changes and queries to a target that the constructor creates only for RescuePets.
 * Without one, changes are dropped and counts read 0.
 */
#include "field/Target.h"

#include <spdlog/spdlog.h>

TargetManager::TargetManager(TargetType type) : targetType(type) {
  if (type == TargetType::RescuePets)
    target = std::make_unique<CubTarget>();
  else
    spdlog::error("Please add some cubs to the level!");
}

void TargetManager::AddTargetCount(int inc) {
  if (target) target->AddTargetCount(inc);
}
void TargetManager::SetTotalTargetCount(int n) {
  if (target) target->total_target_count = n;
}
int TargetManager::GetTargetCount() const { return target ? target->target_count : 0; }
int TargetManager::GetTotalTargetCount() const { return target ? target->total_target_count : 0; }
// With a target, 0 of 0 already counts as complete; without one the answer is false.
bool TargetManager::CheckTargetComplete() const { return target && target->CheckTargetComplete(); }
