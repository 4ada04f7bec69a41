/*
 * Checks which invitations count as news and how the record of announced friends is kept between
 * runs. checkShow_ShareNews compares an answer with that record by uuid, leaves the new ones in
 * tmpShowList and remembers them.
 */
#include <gtest/gtest.h>

#include "share/ShareStore.h"
#include "tests/support/StoreLaunch.h"

namespace {

class ShareData : public StoreLaunch {
 protected:
  void SetUp() override {
    StoreLaunch::SetUp();
    load();
  }
  // Looked up on each call, so after a restart the tests ask the current engine for its store.
  ShareStore& share() { return ShareStore::of(eng()); }
};

TEST_F(ShareData, OnlyInvitationsNotAnnouncedBeforeAreNews) {
  std::vector<InvitedFriend> answer = {{"", "Ana", 2, "u-1"}, {"", "Bo", 0, "u-2"}};
  ASSERT_TRUE(share().checkShow_ShareNews({answer[0]}));
  // Ana's u-1 was announced by the call before, so only u-2 remains.
  ASSERT_TRUE(share().checkShow_ShareNews(answer));
  ASSERT_EQ(share().tmpShowList.size(), 1u);
  EXPECT_EQ(share().tmpShowList[0].uuid, "u-2");
  EXPECT_FALSE(share().checkShow_ShareNews(answer));
  EXPECT_TRUE(share().tmpShowList.empty());
  // A status change of an announced friend is no news either.
  answer[1].status = 2;
  EXPECT_FALSE(share().checkShow_ShareNews(answer));
}

TEST_F(ShareData, TheAnnouncedListIsStoredWhenTheStoreIsCreated) {
  share().checkShow_ShareNews({{"", "Ana", 1, "u-1"}});
  // Announcing alone does not write the record: the stored list is still empty, and the restart
  // forgets u-1.
  EXPECT_EQ(stored("ktGame_VLK_ShareData"), R"({"showList":[]})");
  restart();
  EXPECT_FALSE(share().isAnnounced("u-1"));

  fresh();
  // Must be set before load(), which is when the stored record is read.
  prefs->setString("ktGame_VLK_ShareData", R"({"showList":[{"key":"u-7","Value":2},{"key":"u-8","Value":0}]})");
  load();
  EXPECT_TRUE(share().isAnnounced("u-8"));
  EXPECT_FALSE(share().checkShow_ShareNews({{"", "", 1, "u-7"}}));
  share().save();
  // u-7 keeps its stored value 2 although the answer above gave status 1.
  EXPECT_EQ(stored("ktGame_VLK_ShareData"), R"({"showList":[{"key":"u-7","Value":2},{"key":"u-8","Value":0}]})");

  fresh();
  prefs->setString("ktGame_VLK_ShareData", R"({"other":1})");
  load();
  EXPECT_TRUE(share().record().announced.empty());
}

}  // namespace
