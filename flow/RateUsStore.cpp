/*
 * Keeps the countdown of cash-window closings and the mark that the player has rated, saving the
 * record at each change. DelRateNum says when to prompt; RateComplete ends the prompting.
 */
#include "flow/RateUsStore.h"

#include "core/Names.h"
#include "engine/Engine.h"

RateUsStore& RateUsStore::of(engine::Engine& engine) { return engine.services().get<RateUsStore>(); }

const RecordFormat<RateUsRecord>& RateUsStore::format() {
  namespace key = names::record::rateUs;
  static const RecordFormat<RateUsRecord> format{names::stores::kRateUs, {},
                                                 objectValue<RateUsRecord>({
                                                     {key::kClosingsLeft, &RateUsRecord::closingsLeft},
                                                     {key::kRated, &RateUsRecord::rated},
                                                 })};
  return format;
}

void RateUsStore::load() { RecordStore::load(engine_.prefs()); }

bool RateUsStore::DelRateNum() {
  RateUsRecord& r = record();
  if (r.rated == 1) return false;
  // From 3 the count goes to 2 and 1, then the third call reaches 0, answers true and starts again
  // from 10.
  if (--r.closingsLeft > 0) {
    save();
    return false;
  }
  r.closingsLeft = kPromptEvery;
  save();
  return true;
}

void RateUsStore::RateComplete() {
  record().rated = 1;
  save();
}
