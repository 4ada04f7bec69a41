#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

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
