#include <gtest/gtest.h>

#include "core/ktGameCommonData.h"
#include "engine/Resources.h"
#include "guidance/KtGameLanguage.h"
#include "work/Kt_WorkJsonData.h"

namespace {

class Language : public ::testing::Test {
 protected:
  void SetUp() override {
    ktGameCommonData::reset();
    Kt_WorkJsonData::loading_jsonData(engine::Resources(PELLARO_SOURCE_RESOURCES));
  }
  void TearDown() override { ktGameCommonData::reset(); }
};

TEST_F(Language, EveryNumberedRowHasBothLanguages) {
  // Rows other parts of the game ask for by number.
  ASSERT_GE(Kt_WorkJsonData::SystemLanguageDataList.size(), 57u);
  ASSERT_GE(Kt_WorkJsonData::SystemNewsDataList.size(), 14u);
  for (const char* language : {"en", "pt"}) {
    ktGameCommonData::language = language;
    for (int i = 0; i <= 56; ++i) EXPECT_FALSE(KtGameLanguage::GetUIText(i).empty()) << language << " UI " << i;
    for (int i = 0; i <= 13; ++i) EXPECT_FALSE(KtGameLanguage::GetNewsText(i).empty()) << language << " news " << i;
  }
  ktGameCommonData::language = "en";
  std::string en = KtGameLanguage::GetNewsText(4);
  ktGameCommonData::language = "pt";
  EXPECT_NE(KtGameLanguage::GetNewsText(4), en);
}

TEST_F(Language, TextsFollowTheDeviceLanguageAndRowPosition) {
  Kt_WorkJsonData::SystemNewsDataList = {{9, "零", "zero", "zero-pt"}, {3, "一", "one", "um"}};
  EXPECT_EQ(KtGameLanguage::GetNewsText(1), "um") << "Portuguese before the host answers";
  const std::pair<const char*, const char*> cases[] = {{"pt-BR", "um"}, {"en-US", "one"}, {"", "one"}, {"zh", "one"}};
  for (auto [language, text] : cases) {
    ktGameCommonData::language = language;
    EXPECT_EQ(KtGameLanguage::GetNewsText(1), text) << language;
  }
  EXPECT_EQ(KtGameLanguage::GetNewsText(2), "");
  EXPECT_EQ(KtGameLanguage::GetNewsText(-1), "");
  Kt_WorkJsonData::SystemLanguageDataList.clear();
  EXPECT_EQ(KtGameLanguage::GetUIText(0), "");
}

}  // namespace
