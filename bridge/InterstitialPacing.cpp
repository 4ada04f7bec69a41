/*
 * Decides when an interstitial is due by comparing stored event counts with limits. Some events
 * are counted by one method and tested by another, while the two "In" methods count and test in
 * one call. Changes go into the shared record, which is then saved.
 */
#include "bridge/InterstitialPacing.h"

#include "core/Names.h"
#include "engine/Engine.h"

namespace {

// An ad is due once more events than the limit were counted; the count then keeps the surplus
// and the limit takes its regular value.
bool due(int& count, int& limit, int regularLimit) {
  if (count <= limit) return false;
  // The old limit must be taken off before it is replaced. A good count of 3 with limit 2 leaves
  // 1, so two more events make the next ad due; a first record with count 1 and limit 0 also
  // leaves 1.
  count -= limit;
  limit = regularLimit;
  return true;
}

}  // namespace

InterstitialPacing& InterstitialPacing::of(engine::Engine& engine) { return engine.services().get<InterstitialPacing>(); }

const RecordFormat<InterstitialPacingRecord>& InterstitialPacing::format() {
  namespace key = names::record::pacing;
  using R = InterstitialPacingRecord;
  // Built once on first use; every store is constructed with this one object.
  static const RecordFormat<R> format{
      names::stores::kInterstitialPacing, {},
      objectValue<R>(
          {
              {key::kGoodCount, &R::goodCount},
              {key::kGoodLimit, &R::goodLimit},
              {key::kPerfectCount, &R::perfectCount},
              {key::kPerfectLimit, &R::perfectLimit},
              {key::kPerfectInCount, &R::perfectInCount},
              {key::kPerfectInLimit, &R::perfectInLimit},
              {key::kBubblePacketCount, &R::bubblePacketCount},
              {key::kBubblePacketLimit, &R::bubblePacketLimit},
              {key::kBubblePacketInCount, &R::bubblePacketInCount},
              {key::kBubblePacketInLimit, &R::bubblePacketInLimit},
          },
          MissingKeys::ReadAsZero)};
  return format;
}

void InterstitialPacing::load() { RecordStore::load(engine_.prefs()); }

void InterstitialPacing::countGood() {
  record().goodCount += 1;
  save();
}

bool InterstitialPacing::goodAdDue() {
  bool show = due(record().goodCount, record().goodLimit, 2);
  // Saves whether or not an ad is due.
  save();
  return show;
}

void InterstitialPacing::countPerfect() {
  record().perfectCount += 1;
  save();
}

bool InterstitialPacing::perfectAdDue() {
  if (!due(record().perfectCount, record().perfectLimit, 1)) return false;
  save();
  return true;
}

bool InterstitialPacing::perfectInAdDue() {
  // The call itself is the event: from the defaults, 1 becomes 2, which exceeds the limit of 1, so
  // the first call is due.
  record().perfectInCount += 1;
  if (!due(record().perfectInCount, record().perfectInLimit, 1)) return false;
  save();
  return true;
}

void InterstitialPacing::countBubblePacket() {
  record().bubblePacketCount += 1;
  save();
}

bool InterstitialPacing::bubblePacketAdDue() {
  if (!due(record().bubblePacketCount, record().bubblePacketLimit, 1)) return false;
  save();
  return true;
}

bool InterstitialPacing::bubblePacketInAdDue() {
  record().bubblePacketInCount += 1;
  if (!due(record().bubblePacketInCount, record().bubblePacketInLimit, 1)) return false;
  save();
  return true;
}
