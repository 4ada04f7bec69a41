/*
 * Checks how the invitation store tells news from friends already announced, and what of that
 * survives a restart. The fixture loads the store before each test. checkShow_ShareNews then
 * remembers what it is given and leaves the new entries in tmpShowList, which the tests read
 * directly.
 */
#include <gtest/gtest.h>

#include "social/ktGameShareData.h"
#include "tests/economy/StoreFixture.h"

namespace {

class ShareData : public StoreTest {
 protected:
  void SetUp() override {
    StoreTest::SetUp();
    load();
  }
};

TEST_F(ShareData, OnlyInvitationsNotAnnouncedBeforeAreNews) {
  std::vector<invitationData> answer = {{"", "Ana", 2, "u-1"}, {"", "Bo", 0, "u-2"}};
  // Announces only u-1, so the full answer that follows has just u-2 left as news.
  ASSERT_TRUE(ktGameShareData::checkShow_ShareNews({answer[0]}));
  ASSERT_TRUE(ktGameShareData::checkShow_ShareNews(answer));
  ASSERT_EQ(ktGameShareData::tmpShowList.size(), 1u);
  EXPECT_EQ(ktGameShareData::tmpShowList[0].uuid, "u-2");
  EXPECT_FALSE(ktGameShareData::checkShow_ShareNews(answer));
  EXPECT_TRUE(ktGameShareData::tmpShowList.empty());
  // A status change of an announced friend is no news either.
  answer[1].status = 2;
  EXPECT_FALSE(ktGameShareData::checkShow_ShareNews(answer));
}

TEST_F(ShareData, TheAnnouncedListIsStoredWhenTheStoreIsCreated) {
  ktGameShareData::checkShow_ShareNews({{"", "Ana", 1, "u-1"}});
  // Announcing does not write the record, so after the restart u-1 is unknown again.
  EXPECT_EQ(stored(ktGameShareData::Key), R"({"showList":[]})");
  restart();
  EXPECT_FALSE(ktGameShareData::isAnnounced("u-1"));

  fresh();
  prefs->setString(ktGameShareData::Key, R"({"showList":[{"key":"u-7","Value":2},{"key":"u-8","Value":0}]})");
  load();
  EXPECT_TRUE(ktGameShareData::isAnnounced("u-8"));
  // u-7 comes back with status 1, yet the Value 2 read from the record is what gets written again.
  EXPECT_FALSE(ktGameShareData::checkShow_ShareNews({{"", "", 1, "u-7"}}));
  ktGameShareData::writeData();
  EXPECT_EQ(stored(ktGameShareData::Key), R"({"showList":[{"key":"u-7","Value":2},{"key":"u-8","Value":0}]})");

  fresh();
  prefs->setString(ktGameShareData::Key, R"({"other":1})");
  load();
  EXPECT_TRUE(ktGameShareData::myData.showList.empty());
}

}  // namespace
