/*
 * Feeds tables of JSON values and raw answer texts to the readers of the remote ad tuning. One
 * reader takes the tuning field by field and returns the values it accepted together with its
 * refusals, and applyTuning then carries the accepted ones into a record. The other starts from
 * the raw text, checks size, nesting and envelope, and gives either a reason for ignoring the
 * answer or the time and tuning found in it.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "bridge/AdStrategy.h"
#include "economy/ServerAnswer.h"
#include "scenes/GameSettingAnswer.h"

namespace {

using Json = nlohmann::json;

// The ad counts of the remote tuning: whole numbers from 0 to 2^31 − 1, nothing else; each
// refused value changes nothing and says why.
TEST(GameSetting, CountsAreWholeNumbersFromZeroTo2147483647) {
  struct Case {
    Json value;
    std::optional<int> read;
  } cases[] = {
      {Json(7), 7},
      {Json("7"), 7},
      {Json(7.0), 7},
      {Json(0), 0},
      {Json(2147483647), 2147483647},
      {Json(18446744073709551615ull), std::nullopt},  // once wrapped to −1
      {Json(2147483648ll), std::nullopt},
      {Json(-3), std::nullopt},
      {Json("-1"), std::nullopt},
      {Json("99999999999"), std::nullopt},
      {Json(7.5), std::nullopt},
      {Json(true), std::nullopt},
      {Json(nullptr), std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.value.dump());
    const GameSettingTuning t = AdStrategy::readGameSetting({{"click_reward", c.value}});
    EXPECT_EQ(t.click_reward, c.read);
    // An accepted value, even one sent as the text "7" or as 7.0, leaves no refusal; a refused one
    // leaves exactly one.
    EXPECT_EQ(t.refusals.size(), c.read ? 0u : 1u);
    AdStrategyRecord d;
    AdStrategy::applyTuning(d, t);
    // The record starts from its defaults, so after a refusal the limit must still equal that of a
    // fresh record.
    EXPECT_EQ(d.cashWindowLimit, c.read.value_or(AdStrategyRecord{}.cashWindowLimit));
  }
  // Fields stand alone: the two bad counts are refused while click_reward is still read as 2.
  const GameSettingTuning all = AdStrategy::readGameSetting(
      {{"shoot_times_fullvideo", -20}, {"close_red_fullvideo", 18446744073709551615ull}, {"click_reward", 2}});
  EXPECT_EQ(all.click_reward, 2);
  EXPECT_FALSE(all.shoot_times_fullvideo);
  EXPECT_FALSE(all.close_red_fullvideo);
  ASSERT_EQ(all.refusals.size(), 2u);
  EXPECT_EQ(all.refusals[0], "game_setting.shoot_times_fullvideo -20 is not a count from 0 to 2147483647");
}

TEST(GameSetting, StrategyEntriesAreWholeNumbersOf32Bits) {
  // Entries may be negative, unlike the counts, and a number sent as text is accepted.
  EXPECT_EQ(AdStrategy::readGameSetting({{"video_switch", {"1", 0, -1}}}).video_switch, (std::vector<int>{1, 0, -1}));
  // One entry out of range drops the whole list; the valid 1 is not kept.
  EXPECT_FALSE(AdStrategy::readGameSetting({{"video_switch", {1, 18446744073709551615ull}}}).video_switch);
  EXPECT_FALSE(AdStrategy::readGameSetting({{"video_switch", Json::array()}}).video_switch);
  // A text is not split at its commas: the value has to be a list.
  EXPECT_EQ(AdStrategy::readGameSetting({{"video_switch", "1,0"}}).refusals.size(), 1u);
  EXPECT_EQ(AdStrategy::readGameSetting(Json::array()).refusals.size(), 1u);
}

// The answer to "gameSetting": the envelope first, then the server time and the tuning.
TEST(GameSetting, AnswersAreReadOrIgnoredWithAReason) {
  struct Case {
    const char* text;
    const char* ignored;  // empty: read
    // The server sends milliseconds and the reader keeps whole seconds: 1772366400123 becomes
    // 1772366400.
    std::optional<int64_t> seconds;
    // A bad time does not make the answer ignored, and a missing one is not bad: the second case
    // has neither seconds nor badTime.
    bool badTime;
    bool tuning;
  } cases[] = {
      {R"({"code":0,"data":{"timestemp":1772366400123,"game_setting":{}}})", "", 1772366400, false, true},
      {R"({"code":0,"msg":7,"data":{"game_setting":{}}})", "", std::nullopt, false, true},
      {R"({"code":0,"data":{"timestemp":-1}})", "", std::nullopt, true, false},
      {R"({"code":0,"data":{"timestemp":1.5e12}})", "", std::nullopt, true, false},
      {R"({"code":0,"data":{"timestemp":"1772366400123"}})", "", std::nullopt, true, false},
      {R"({"code":0,"data":{"timestemp":18446744073709551615}})", "", std::nullopt, true, false},
      {R"({"code":0,"data":{"timestemp":253402300799999}})", "", 253402300799, false, false},
      {"", "the answer is empty", std::nullopt, false, false},
      {"<html>502</html>", "the answer is not JSON", std::nullopt, false, false},
      {"[0]", "the answer is not a JSON object", std::nullopt, false, false},
      {R"({"data":{}})", "the answer has no whole-number \"code\"", std::nullopt, false, false},
      {R"({"code":"0","data":{}})", "the answer has no whole-number \"code\"", std::nullopt, false, false},
      {R"({"code":-1,"data":{"game_setting":{}}})", "the server answered code -1", std::nullopt, false, false},
      {R"({"code":18446744073709551615,"data":{}})", "the server answered code -1", std::nullopt, false, false},
      {R"({"code":0})", "the answer has no \"data\"", std::nullopt, false, false},
      {R"({"code":0,"data":[1]})", "the answer's \"data\" is not an object", std::nullopt, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    const GameSettingAnswer a = readGameSettingAnswer(c.text);
    EXPECT_EQ(a.ignored, c.ignored);
    EXPECT_EQ(a.seconds, c.seconds);
    EXPECT_EQ(!a.badTime.empty(), c.badTime);
    EXPECT_EQ(a.game_setting.has_value(), c.tuning);
  }
}

// A hostile server's answer is refused by its size or nesting before it is parsed; the bounds
// leave room for every real answer.
TEST(GameSetting, AnswersBeyondTheBoundsAreRefusedUnparsed) {
  const std::string head = R"({"code":0,"data":{"game_setting":{"a":)";
  // 1 MiB is below the size limit, so this text gets as far as the nesting check.
  const std::string deep(1u << 20, '[');
  // These 8 MiB are both too large and too deep; the size reason is expected, so size has to be
  // checked first.
  const std::string hostile(8u << 20, '[');
  // head already opens three objects, so 30 arrays inside them make 33 levels, and the 29 of the
  // next text make exactly 32.
  const std::string nested33 = head + std::string(30, '[') + std::string(30, ']') + "}}}";
  const std::string nested32 = head + std::string(29, '[') + std::string(29, ']') + "}}}";
  const std::string quoted = head + "\"" + std::string(100, '[') + R"(\"[")" + "}}}";
  const std::string large = head + "\"" + std::string(2u << 20, 'x') + "\"}}}";
  // head, the quotes and the closing braces take 43 bytes, so leaving out 64 brings the total to
  // 2097131, just under the limit of 2097152.
  const std::string fits = head + "\"" + std::string((2u << 20) - 64, 'x') + "\"}}}";
  struct Case {
    // Only a reference is held, which avoids copying megabytes; the texts are named locals so that
    // they outlive the table.
    const std::string& text;
    const char* ignored;
  } cases[] = {
      {hostile, "the answer is larger than 2097152 bytes"},
      {deep, "the answer nests deeper than 32 levels"},
      {nested33, "the answer nests deeper than 32 levels"},
      {nested32, ""},
      {quoted, ""},  // brackets in a text, an escaped quote among them, do not nest
      {large, "the answer is larger than 2097152 bytes"},
      {fits, ""},
  };
  for (const Case& c : cases) {
    // Cut to 60 characters, since a failure would otherwise print megabytes.
    SCOPED_TRACE(c.text.substr(0, 60));
    const GameSettingAnswer a = readGameSettingAnswer(c.text);
    EXPECT_EQ(a.ignored, c.ignored);
    // An empty reason means the answer was read, and then the tuning must be there.
    EXPECT_EQ(a.game_setting.has_value(), !*c.ignored);
  }
}

}  // namespace
