#pragma once

#include "core/RecordStore.h"

namespace engine {
class Engine;
}

// Counters that space out interstitials after praise and bubble red packets. In each pair the
// count counts events and the limit is how many must pass before an ad is due. The defaults
// are the first start's.
struct InterstitialPacingRecord {
  int goodCount = 1;
  int goodLimit = 2;
  int perfectCount = 1;
  int perfectLimit = 1;
  int perfectInCount = 1;
  int perfectInLimit = 1;
  int bubblePacketCount = 1;
  int bubblePacketLimit = 1;
  int bubblePacketInCount = 1;
  int bubblePacketInLimit = 1;
};

class InterstitialPacing : public RecordStore<InterstitialPacingRecord> {
 public:
  static InterstitialPacing& of(engine::Engine& engine);
  // Every key a stored record leaves out reads as 0.
  static const RecordFormat<InterstitialPacingRecord>& format();
  explicit InterstitialPacing(engine::Engine& engine) : RecordStore(format()), engine_(engine) {}

  void load();

  void countGood();
  bool goodAdDue();
  void countPerfect();
  bool perfectAdDue();
  bool perfectInAdDue();
  void countBubblePacket();
  bool bubblePacketAdDue();
  bool bubblePacketInAdDue();

 private:
  engine::Engine& engine_;
};
