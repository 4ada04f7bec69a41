#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <string>
#include <unistd.h>
#include <utility>
#include <vector>

#include "core/RecordJson.h"
#include "core/RecordStore.h"
#include "engine/Prefs.h"

namespace {

// 1.005f is really 1.00499999523..., so writing it as a double would show those digits. A whole
// value keeps its ".0" and so stays a float in the text.
TEST(RecordJson, FloatsAreWrittenInTheirShortestFormAndReadBackExactly) {
  EXPECT_EQ(dumpRecord({{"cash", jsonFloat(1.005f)}}), R"({"cash":1.005})");
  EXPECT_EQ(dumpRecord({{"cash", jsonFloat(5.f)}}), R"({"cash":5.0})");
  EXPECT_EQ(dumpRecord({{"cash", jsonFloat(0.001f)}}), R"({"cash":0.001})");

  // A sweep over float bit patterns: text and back gives the same float.
  uint32_t bits = 0x3a000000u;
  // The patterns run from about 0.0005 to about 274. The odd step varies the low mantissa bits,
  // where a digit too few would show.
  for (int i = 0; i < 20000; ++i, bits += 0x1f3fu) {
    float f = std::bit_cast<float>(bits);
    if (!std::isfinite(f)) continue;
    RecordJson parsed = RecordJson::parse(dumpRecord({{"v", jsonFloat(f)}}));
    ASSERT_EQ(recordFloat(parsed, "v"), f) << "bits " << bits;
  }
}

// Null counts as absent. Fractions are cut toward zero (-3.9 gives -3), but 5000000000 exceeds a
// 32-bit int and 1e300 exceeds a float, so both throw instead of wrapping or becoming infinite.
// The text "7" is not converted to a number.
TEST(RecordJson, ReadersGiveDefaultsForMissingAndNullAndRejectWrongTypes) {
  RecordJson j = RecordJson::parse(
      R"({"i": 7, "f": 2.5, "t": "x", "n": null, "big": 5000000000, "s": "7", "neg": -3.9, "huge": 1e300})");
  EXPECT_EQ(recordInt(j, "i"), 7);
  EXPECT_EQ(recordInt(j, "absent", 4), 4);
  EXPECT_EQ(recordInt(j, "n", 4), 4);
  EXPECT_EQ(recordInt(j, "neg"), -3);
  EXPECT_EQ(recordText(j, "absent"), "");
  EXPECT_FLOAT_EQ(recordFloat(j, "i"), 7.f);
  EXPECT_THROW(recordInt(j, "big"), RecordShapeError);
  EXPECT_THROW(recordInt(j, "s"), RecordShapeError);
  EXPECT_THROW(recordText(j, "i"), RecordShapeError);
  EXPECT_THROW(recordFloat(j, "huge"), RecordShapeError);
  EXPECT_THROW(recordArray(j, "t"), RecordShapeError);
}

TEST(RecordJson, RoundedIntegersTakeHalvesToTheEvenNeighbour) {
  RecordJson j = RecordJson::parse(R"({"a": 12.5, "b": 13.5, "c": 12.4, "d": 12.6, "e": -0.5})");
  EXPECT_EQ(recordRoundedInt(j, "a"), 12);
  EXPECT_EQ(recordRoundedInt(j, "b"), 14);
  EXPECT_EQ(recordRoundedInt(j, "c"), 12);
  EXPECT_EQ(recordRoundedInt(j, "d"), 13);
  EXPECT_EQ(recordRoundedInt(j, "e"), 0);
}

// The bytes 0xff and 0xfe never occur in valid UTF-8. What replaces them is left open; only
// writing and parsing again without an exception is required.
TEST(RecordJson, InvalidUtf8InATextDoesNotFailTheWrite) {
  RecordJson j = {{"nickName", std::string("ab\xff\xfe")}};
  std::string text;
  ASSERT_NO_THROW(text = dumpRecord(j));
  EXPECT_NO_THROW(RecordJson::parse(text));
}

class StoredRecord : public ::testing::Test {
 protected:
  void SetUp() override {
    // Process id and test name keep parallel runs off each other's file.
    file_ = std::filesystem::temp_directory_path() /
            ("pellaro-record-" + std::to_string(::getpid()) + "-" +
             ::testing::UnitTest::GetInstance()->current_test_info()->name() + ".sqlite");
    std::filesystem::remove(file_);
  }
  void TearDown() override {
    // SQLite may leave -wal and -shm files beside the database; removing one that does not exist
    // is not an error.
    for (const char* suffix : {"", "-wal", "-shm"}) std::filesystem::remove(file_.string() + suffix);
  }
  std::filesystem::path file_;
};

TEST_F(StoredRecord, AbsentOrEmptyMeansDefaultsWithoutABackup) {
  engine::Prefs prefs(file_);
  int parsed = 0;
  auto parse = [&](const RecordJson&) { ++parsed; };
  EXPECT_FALSE(readStoredRecord(prefs, "k", parse));
  prefs.setString("k", "");
  EXPECT_FALSE(readStoredRecord(prefs, "k", parse));
  EXPECT_EQ(parsed, 0);
  EXPECT_FALSE(prefs.hasKey("k_unreadable"));
}

TEST_F(StoredRecord, UnreadableTextsAreKeptUnderNumberedBackupKeys) {
  engine::Prefs prefs(file_);
  // Rejects by throwing, so a wrong shape takes the same path as broken JSON.
  auto needObject = [](const RecordJson& j) { recordObject(j, "k"); };

  prefs.setString("k", "{\"cash\": 12.5");  // cut short
  EXPECT_FALSE(readStoredRecord(prefs, "k", needObject));
  EXPECT_EQ(prefs.getString("k_unreadable"), "{\"cash\": 12.5");

  prefs.setString("k", "[1, 2]");  // valid JSON, wrong shape
  EXPECT_FALSE(readStoredRecord(prefs, "k", needObject));
  // The first backup must survive the second failure, which is why the next one gets a numbered
  // key.
  EXPECT_EQ(prefs.getString("k_unreadable"), "{\"cash\": 12.5");
  EXPECT_EQ(prefs.getString("k_unreadable_2"), "[1, 2]");

  prefs.setString("k", "{\"cash\": 1}");
  EXPECT_TRUE(readStoredRecord(prefs, "k", needObject));
  EXPECT_FALSE(prefs.hasKey("k_unreadable_3"));
}

// A record with one member of each kind a layout knows.
struct Inner {
  int a = 7;
  int b = 8;
};
struct Sample {
  int count = 3;
  float seconds = 1.5f;
  std::string name = "x";
  Inner inner;
  std::vector<int> boxes = {0, 0};
  std::vector<std::pair<std::string, int>> seen;
  float whole = 0.f;
};

const RecordFormat<Sample>& sampleFormat() {
  static const RecordFormat<Sample> format{
      "k", {},
      objectValue<Sample>({
          {"count", &Sample::count},
          {"seconds", &Sample::seconds},
          {"name", &Sample::name},
          {"inner", &Sample::inner,
           objectValue<Inner>({{"a", &Inner::a}, {"b", &Inner::b}}, MissingKeys::ReadAsZero)},
          {"boxes", &Sample::boxes, listValue(boxedIntValue("n"), 2)},
          {"seen", &Sample::seen, keyedCountsValue<std::string>("key", "Value")},
          {"whole", &Sample::whole, wholeSecondsValue()},
      })};
  return format;
}

constexpr const char* kDefaults =
    R"({"count":3,"seconds":1.5,"name":"x","inner":{"a":7,"b":8},"boxes":[{"n":0},{"n":0}],"seen":[],"whole":0.0})";

TEST_F(StoredRecord, ALayoutReadsAndWritesEveryMemberKind) {
  struct Case {
    const char* stored;   // nullptr: no entry
    const char* written;  // what save() writes after the load; nullptr: kept aside
  };
  const Case cases[] = {
      {nullptr, kDefaults},
      {"", kDefaults},
      {"{}", kDefaults},
      {R"({"count":null,"inner":null,"boxes":null,"name":null})", kDefaults},
      {R"({"whole":2,"name":"y","seconds":0.1,"count":-4})",
       R"({"count":-4,"seconds":0.1,"name":"y","inner":{"a":7,"b":8},"boxes":[{"n":0},{"n":0}],"seen":[],"whole":2.0})"},
      {R"({"inner":{"b":2},"whole":12.5})",
       R"({"count":3,"seconds":1.5,"name":"x","inner":{"a":0,"b":2},"boxes":[{"n":0},{"n":0}],"seen":[],"whole":12.0})"},
      {R"({"boxes":[{"n":4}],"whole":13.5})",
       R"({"count":3,"seconds":1.5,"name":"x","inner":{"a":7,"b":8},"boxes":[{"n":4},{"n":0}],"seen":[],"whole":14.0})"},
      {R"({"boxes":[{},{"n":null},{"n":2}]})",
       R"({"count":3,"seconds":1.5,"name":"x","inner":{"a":7,"b":8},"boxes":[{"n":0},{"n":0},{"n":2}],)"
       R"("seen":[],"whole":0.0})"},
      {R"({"seen":[{"key":"u","Value":1},{"key":"v"},{"key":"u","Value":3}]})",
       R"({"count":3,"seconds":1.5,"name":"x","inner":{"a":7,"b":8},"boxes":[{"n":0},{"n":0}],)"
       R"("seen":[{"key":"u","Value":3},{"key":"v","Value":0}],"whole":0.0})"},
      {R"({"count":"5"})", nullptr},
      {R"({"count":1e12})", nullptr},
      {R"({"name":3})", nullptr},
      {R"({"inner":[1]})", nullptr},
      {R"({"boxes":[4]})", nullptr},
      {R"({"seen":[{"key":7}]})", nullptr},
      {R"({"whole":"12"})", nullptr},
      {"[]", nullptr},
  };
  engine::Prefs prefs(file_);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.stored ? c.stored : "no entry");
    prefs.deleteAll();
    if (c.stored) prefs.setString("k", c.stored);
    RecordStore<Sample> store(sampleFormat());
    store.save();
    EXPECT_EQ(prefs.getString("k", "<absent>"), c.stored ? c.stored : "<absent>") << "nothing is written before a load";

    const bool read = store.load(prefs);
    const bool absent = !c.stored || std::string(c.stored).empty();
    EXPECT_EQ(read, c.written && !absent);
    if (read)
      EXPECT_EQ(prefs.getString("k"), c.stored) << "a stored record is left as it is until a change";
    else
      EXPECT_EQ(prefs.getString("k"), kDefaults) << "the defaults are written at once";
    EXPECT_EQ(prefs.getString("k_unreadable", "<absent>"), c.written ? "<absent>" : c.stored);

    store.save();
    EXPECT_EQ(prefs.getString("k"), c.written ? c.written : kDefaults);
    // What was written reads back to the same record.
    EXPECT_EQ(sampleFormat().text(sampleFormat().read(RecordJson::parse(prefs.getString("k")))), prefs.getString("k"));
  }
}

}  // namespace
