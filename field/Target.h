#pragma once
#include <memory>

#include "core/TargetType.h"

class ITargetCheck {
 public:
  virtual ~ITargetCheck() = default;
  virtual bool CheckTargetComplete() const = 0;
};

// Targets reached so far against targets in the level.
class Target : public ITargetCheck {
 public:
  int target_count = 0;
  int total_target_count = 0;
  void AddTargetCount(int inc) { target_count += inc; }
  bool CheckTargetComplete() const override { return target_count >= total_target_count; }
};

// The RescuePets target: the cubs to free.
class CubTarget : public Target {};

// The level's target. Only RescuePets has one; the other modes have no countable target.
class TargetManager {
 public:
  explicit TargetManager(TargetType type);

  void AddTargetCount(int inc);
  void SetTotalTargetCount(int n);
  int GetTargetCount() const;
  int GetTotalTargetCount() const;
  bool CheckTargetComplete() const;
  TargetType GetTarget() const { return targetType; }

  std::unique_ptr<Target> target;
  TargetType targetType;
};
