// Every stored record's reader, fed what the preference store can hold under its key: a text, an
// integer, a real, or a row it could not read. A record that reads must write back to a text that
// reads to the same record again, or a restart would change it.
#include <cmath>
#include <functional>

#include "bridge/KtGameADData.h"
#include "bridge/KtGameHrAdData.h"
#include "core/RecordStore.h"
#include "economy/TierFlags.h"
#include "economy/ktGameData.h"
#include "economy/ktGameDayMissonData.h"
#include "economy/ktGameFuliData.h"
#include "economy/ktGameQuickRedPackData.h"
#include "economy/ktGameWalletData.h"
#include "flow/ktGameRateData.h"
#include "fuzz/FuzzCheck.h"
#include "share/ktGameShareData.h"
#include "wallet/ktGameSigninData.h"
#include "work/KtGameWorkData.h"

namespace {

// A store's reader and writer as one step: the stored JSON to the JSON the store writes back.
using Rewrite = std::function<RecordJson(const RecordJson&)>;

template <class Read, class Write>
Rewrite rewrite(Read read, Write write) {
  return [read, write](const RecordJson& j) { return RecordJson(write(read(j))); };
}

RecordJson walletJson(const std::vector<walletData>& entries) {
  RecordJson j = RecordJson::array();
  for (const walletData& e : entries) j.push_back(ktGameWalletData::toJson(e));
  return j;
}

const Rewrite kStores[] = {
    rewrite(ktGameData::readUserData, ktGameData::userDataJson),
    rewrite(ktGameQuickRedPackData::readQuickRedPackData, ktGameQuickRedPackData::toJson),
    rewrite(ktGameDayMissonData::readDay_MissonDatas, ktGameDayMissonData::toJson),
    rewrite(ktGameWalletData::readWalletData, walletJson),
    rewrite(readTierFlags, tierFlagsJson),
    rewrite(ktGameFuliData::readFuliData, ktGameFuliData::toJson),
    rewrite(KtGameWorkData::readUserData, KtGameWorkData::toJson),
    rewrite(ktGameShareData::readData, ktGameShareData::toJson),
    rewrite(ktGameSigninData::readData, ktGameSigninData::toJson),
    rewrite(KtGameADData::readData, KtGameADData::toJson),
    rewrite(KtGameHrAdData::readData, KtGameHrAdData::toJson),
    rewrite(ktGameRateData::readData, ktGameRateData::toJson),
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
