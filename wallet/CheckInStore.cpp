/*
 * Holds the check-in record and moves it from day to day. signinCompete marks today as done, and a
 * later rollOver turns that mark into the next day.
 */
#include "wallet/CheckInStore.h"

#include "core/Names.h"
#include "economy/PaidTiers.h"
#include "engine/Engine.h"

CheckInStore& CheckInStore::of(engine::Engine& engine) { return engine.services().get<CheckInStore>(); }

const RecordFormat<CheckInRecord>& CheckInStore::format() {
  namespace key = names::record::checkIn;
  static const RecordFormat<CheckInRecord> format{names::stores::kCheckIn, {},
                                                  objectValue<CheckInRecord>({
                                                      {key::kDay, &CheckInRecord::day},
                                                      {key::kVideosToday, &CheckInRecord::videosToday},
                                                      {key::kCheckedInToday, &CheckInRecord::checkedInToday},
                                                  })};
  return format;
}

void CheckInStore::load() { RecordStore::load(engine_.prefs()); }

void CheckInStore::rollOver() {
  CheckInRecord& r = record();
  // The video count restarts on each call, even when the day itself stays where it is.
  r.videosToday = 0;
  if (r.checkedInToday == 1 && r.day < MaxDay) {
    // The days with a check-in cash-out move on only once that cash-out was taken.
    int tier = r.day == day1 ? 0 : r.day == day2 ? 1 : r.day == day3 ? 2 : -1;
    // Day 5 gives tier 1: until that tier's flag is 1, the day stays 5 and the check-in mark stays
    // set, so the next rollOver tries again. Day 3 gives -1 and moves on to 4 at once.
    if (tier < 0 || PaidTiers::cashOut(engine_).GetCashOutData(tier) == 1) {
      r.day += 1;
      r.checkedInToday = 0;
    }
  }
  save();
}

bool CheckInStore::signinCompete() {
  record().checkedInToday = 1;
  save();
  return true;
}
