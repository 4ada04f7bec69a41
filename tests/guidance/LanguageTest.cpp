/*
 * Checks that texts are looked up by row position in the loaded tables and returned in the
 * language reported for the device. The fixture loads the real tables, and single tests then
 * change the language or replace the rows.
 */
#include <gtest/gtest.h>

#include "core/ktGameCommonData.h"
#include "engine/Resources.h"
#include "guidance/KtGameLanguage.h"
#include "tests/support/TestEngine.h"
#include "work/Kt_WorkJsonData.h"

namespace {

class Language : public ::testing::Test {
 protected:
  void SetUp() override { tables().loading_jsonData(engine::Resources(PELLARO_SOURCE_RESOURCES)); }
  Kt_WorkJsonData& tables() { return Kt_WorkJsonData::of(*eng); }
  const KtGameLanguage& texts() { return KtGameLanguage::of(*eng); }
  std::string& language() { return ktGameCommonData::of(*eng).language; }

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
  // Different texts show that the language is read at each call, not once.
  EXPECT_NE(texts().GetNewsText(4), en);
}

TEST_F(Language, TextsFollowTheDeviceLanguageAndRowPosition) {
  // The numbers 9 and 3 disagree with the positions on purpose: GetNewsText(1) must return the
  // second row, numbered 3.
  tables().SystemNewsDataList = {{9, "零", "zero", "zero-pt"}, {3, "一", "one", "um"}};
  EXPECT_EQ(texts().GetNewsText(1), "um") << "Portuguese before the host answers";
  // Codes beginning with pt choose Portuguese; the others tried here, even the empty one and zh,
  // give English.
  const std::pair<const char*, const char*> cases[] = {{"pt-BR", "um"}, {"en-US", "one"}, {"", "one"}, {"zh", "one"}};
  for (auto [lang, text] : cases) {
    language() = lang;
    EXPECT_EQ(texts().GetNewsText(1), text) << lang;
  }
  // Two rows make 2 the first position past the end.
  EXPECT_EQ(texts().GetNewsText(2), "");
  EXPECT_EQ(texts().GetNewsText(-1), "");
  tables().SystemLanguageDataList.clear();
  EXPECT_EQ(texts().GetUIText(0), "");
}

}  // namespace
