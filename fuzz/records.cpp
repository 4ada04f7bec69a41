// Every stored record's reader, fed what the preference store can hold under its key: a text, an
// integer, a real, or a row it could not read. A record that reads must write back to a text that
// reads to the same record again, or a restart would change it.
#include <cmath>
#include <functional>

#include "bridge/AdStrategy.h"
#include "bridge/InterstitialPacing.h"
#include "core/RecordStore.h"
#include "economy/DailyAllowance.h"
#include "economy/MissionActivity.h"
#include "economy/PaidTiers.h"
#include "economy/Player.h"
#include "economy/WalletHistory.h"
#include "flow/RateUsStore.h"
#include "fuzz/FuzzCheck.h"
#include "share/ShareStore.h"
#include "wallet/CheckInStore.h"
#include "work/WorkStore.h"

namespace {

// A store's reader and writer as one step: the stored JSON to the JSON the store writes back.
using Rewrite = std::function<RecordJson(const RecordJson&)>;

template <class T>
Rewrite rewrite(const RecordFormat<T>& format) {
  return [&format](const RecordJson& j) { return format.json(format.read(j)); };
}

const Rewrite kStores[] = {
    rewrite(Player::userFormat()),
    rewrite(DailyAllowance::quickRedPackKind().format),
    rewrite(MissionActivity::format()),
    rewrite(WalletHistory::format()),
    rewrite(PaidTiers::cashOutFormat()),
    rewrite(DailyAllowance::timedBonusKind().format),
    rewrite(WorkStore::format()),
    rewrite(ShareStore::format()),
    rewrite(CheckInStore::format()),
    rewrite(AdStrategy::format()),
    rewrite(InterstitialPacing::format()),
    rewrite(RateUsStore::format()),
};

engine::Prefs::Column column(FuzzBytes& in) {
  engine::Prefs::Column c;
  c.type = static_cast<engine::Prefs::ColumnType>(in.byte() % 5 + 1);
  c.integer = in.value<int64_t>();
  c.real = in.value<double>();
  c.bytes = std::string(in.rest().substr(0, in.byte()));
  return c;
}

// What the store holds under the key, made from the input's first bytes.
engine::Prefs::Stored storedEntry(FuzzBytes& in) {
  switch (in.byte() % 4) {
    case 0: return engine::Prefs::Value{std::string(in.rest())};
    case 1: return engine::Prefs::Value{in.value<int>()};
    case 2: return engine::Prefs::Value{in.value<float>()};
    default: {
      engine::Prefs::Row row;
      row.kind = in.byte() % 4;
      row.ival = column(in);
      row.fval = column(in);
      row.tval = column(in);
      auto read = engine::Prefs::readRow(row);
      if (auto* value = std::get_if<engine::Prefs::Value>(&read)) return *value;
      return std::get<engine::Prefs::Unreadable>(read);
    }
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  FuzzBytes in(data, size);
  const Rewrite& store = kStores[in.byte() % std::size(kStores)];
  const engine::Prefs::Stored stored = storedEntry(in);

  RecordJson written;
  const RecordReading reading = readRecord(stored, [&](const RecordJson& j) { written = store(j); });
  FUZZ_CHECK((reading.outcome == RecordReading::Outcome::Unreadable) == !reading.fault.empty(), reading.fault);
  if (reading.outcome == RecordReading::Outcome::Read) {
    const std::string text = dumpRecord(written);
    RecordJson again;
    const RecordReading back = readRecord(engine::Prefs::Value{text}, [&](const RecordJson& j) { again = store(j); });
    FUZZ_CHECK(back.outcome == RecordReading::Outcome::Read, text + ": " + back.fault);
    FUZZ_CHECK(dumpRecord(again) == text, text + " came back as " + dumpRecord(again));
  }

  const IntReading number = readInt(stored);
  FUZZ_CHECK(!number.value || number.fault.empty(), number.fault);
  if (number.fromReal) FUZZ_CHECK(number.value.has_value(), "a whole real without its value");
  return 0;
}
