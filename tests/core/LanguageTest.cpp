#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>

#include "core/GameSettings.h"
#include "core/Texts.h"
#include "engine/Resources.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TempDir.h"
#include "tests/support/TestEngine.h"

namespace {

class Language : public ::testing::Test {
 protected:
  void SetUp() override { tables().loading_jsonData(engine::Resources(PELLARO_SOURCE_RESOURCES)); }
  Texts& tables() { return Texts::of(*eng); }
  const Texts& texts() { return Texts::of(*eng); }
  std::string& language() { return GameSettings::of(*eng).language; }

  TestEngine eng;
};

TEST_F(Language, EveryNumberedRowHasBothLanguages) {
  // Rows other parts of the game ask for by number.
  ASSERT_GE(tables().SystemLanguageDataList.size(), 57u);
  ASSERT_GE(tables().SystemNewsDataList.size(), 14u);
  for (const char* lang : {"en", "pt"}) {
    language() = lang;
    for (int i = 0; i <= 56; ++i) EXPECT_FALSE(texts().GetUIText(i).empty()) << lang << " UI " << i;
    for (int i = 0; i <= 13; ++i) EXPECT_FALSE(texts().GetNewsText(i).empty()) << lang << " news " << i;
  }
  language() = "en";
  std::string en = texts().GetNewsText(4);
  language() = "pt";
  EXPECT_NE(texts().GetNewsText(4), en);
}

TEST_F(Language, TextsFollowTheDeviceLanguageAndRowPosition) {
  tables().SystemNewsDataList = {{9, "零", "zero", "zero-pt"}, {3, "一", "one", "um"}};
  EXPECT_EQ(texts().GetNewsText(1), "um") << "Portuguese before the host answers";
  const std::pair<const char*, const char*> cases[] = {{"pt-BR", "um"}, {"en-US", "one"}, {"", "one"}, {"zh", "one"}};
  for (auto [lang, text] : cases) {
    language() = lang;
    EXPECT_EQ(texts().GetNewsText(1), text) << lang;
  }
  EXPECT_EQ(texts().GetNewsText(2), "");
  EXPECT_EQ(texts().GetNewsText(-1), "");
  tables().SystemLanguageDataList.clear();
  EXPECT_EQ(texts().GetUIText(0), "");
}

// Chinese is the Chinese row, for a Chinese device with the first wallet variant only.
TEST_F(Language, AChineseDeviceReadsChineseOnlyWithTheFirstWalletVariant) {
  tables().SystemNewsDataList = {{0, "一", "one", "um"}};
  struct Case {
    const char* language;
    const char* variant;
    const char* text;
  };
  const Case cases[] = {{"zh_CN", "WalletWindowMenu", "一"}, {"zh_TW", "WalletWindowMenu", "一"},
                        {"zh_CN", "WalletWindowMenu2", "one"}, {"zh_CN", "WalletWindow_ie", "one"},
                        {"en_US", "WalletWindowMenu", "one"}, {"pt_BR", "WalletWindowMenu", "um"}};
  for (const Case& c : cases) {
    language() = c.language;
    GameSettings::of(*eng).walletVariant = c.variant;
    EXPECT_EQ(texts().GetNewsText(0), c.text) << c.language << " " << c.variant;
    EXPECT_EQ(texts().inLanguage("一"), c.text) << c.language << " " << c.variant;
  }
}

// A literal or a stored label finds its row by its Chinese or English text, a text put together
// from a pattern row by the pattern; anything else, a player's name or a server's message,
// shows as it is.
TEST_F(Language, LiteralsAndStoredLabelsAreShownThroughTheirRows) {
  struct Case {
    const char* source;
    const char* en;
    const char* pt;
  };
  const Case cases[] = {
      {"转盘红包", "Lucky wheel red envelope", "Envelope da roleta"},
      {"Wallet history", "Wallet history", "Histórico da carteira"},
      {"今天次数用完，请明天再来", "No spins left today. Come back tomorrow", "Sem giros hoje. Volte amanhã"},
      {"Cash out failed!", "Cash out failed!", "Falha no saque!"},
      {"Check in 2 days", "Check in 2 days", "Faltam 2 dias de entrada"},
      {"Check in 1 day", "Check in 1 day", "Falta 1 dia de entrada"},  // a count of one takes the row's form for one
      {"Required wallet lv.3(current lv.1)", "Required wallet lv.3(current lv.1)", "Carteira nív. 3 necessária (agora nív. 1)"},
      {"Check in days", "Check in days", "Check in days"},
      {"Cash out limit reached", "Cash out limit reached", "Cash out limit reached"},
      {"Ana", "Ana", "Ana"},
      {"", "", ""},
  };
  for (const Case& c : cases) {
    language() = "en";
    EXPECT_EQ(texts().inLanguage(c.source), c.en) << c.source;
    language() = "pt";
    EXPECT_EQ(texts().inLanguage(c.source), c.pt) << c.source;
  }
  language() = "en";
  EXPECT_EQ(texts().format("需钱包等级：{}级（当前{}级）", 3, 1), "Wallet lv. 3 (now 1)");
  EXPECT_EQ(texts().format("本次获得：{}", "$1.27"), "You got $1.27");
  language() = "pt";
  EXPECT_EQ(texts().format("{}次", 5), "5 giros");
  // A pattern whose places do not match the arguments is shown as it stands.
  tables().SystemNewsDataList = {{0, "甲{}乙{}", "a {} b {}", "a {} b"}};
  EXPECT_EQ(texts().format("甲{}乙{}", 1, 2), "a {} b");
  language() = "en";
  EXPECT_EQ(texts().format("甲{}乙{}", 1, 2), "a 1 b 2");
  EXPECT_EQ(texts().format("甲{}乙{}", 1), "a {} b {}");
}

// Every row reads in all three languages, with the places of a pattern in each; one English
// text is one row's (the first row of a text is the one a literal finds).
TEST_F(Language, EveryRowIsWrittenInEveryLanguageWithTheSamePlaces) {
  auto places = [](const std::string& s) {
    int n = 0;
    for (std::size_t at = s.find("{}"); at != std::string::npos; at = s.find("{}", at + 2)) ++n;
    return n;
  };
  std::map<std::string, std::string> ptOf;
  for (const auto* table : {&tables().SystemLanguageDataList, &tables().SystemNewsDataList})
    for (const TextRow& row : *table) {
      EXPECT_FALSE(row.cn.empty() || row.en.empty() || row.pt.empty()) << row.id << " " << row.en;
      EXPECT_EQ(places(row.cn), places(row.en)) << row.id << " " << row.en;
      EXPECT_EQ(places(row.pt), places(row.en)) << row.id << " " << row.en;
      auto [it, fresh] = ptOf.emplace(row.en, row.pt);
      EXPECT_TRUE(fresh || it->second == row.pt) << "two rows of \"" << row.en << "\" read differently";
    }
}

TEST_F(Language, AMissingOrBadTableIsLoggedAndLeftEmpty) {
  TempDir resources;
  std::filesystem::create_directories(resources.path() / "WorkSys/json");
  std::ofstream(resources.path() / "WorkSys/json/SystemNews.json") << R"([{"ID":0,"en_Language":"zero")";
  LogCapture log;
  tables().loading_jsonData(engine::Resources(resources.path()));
  EXPECT_TRUE(tables().SystemNewsDataList.empty());
  EXPECT_TRUE(tables().SystemLanguageDataList.empty());
  EXPECT_EQ(texts().GetNewsText(0), "");
  for (const char* path : {"WorkSys/json/SystemLanguage", "WorkSys/json/SystemNews"})
    EXPECT_NE(log.text().find(std::string("DataError! Path: ") + path), std::string::npos) << path;
}

}  // namespace
