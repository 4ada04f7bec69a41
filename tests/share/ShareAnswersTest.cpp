/*
 * Feeds handwritten JSON to the two readers of server answers and checks what survives. Both drop
 * list entries that are not objects and keep objects with bad fields, giving those fields
 * defaults. They differ on a bad answer as a whole: readInvitations returns an empty list,
 * readPushList returns no list.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "share/CrossPromotionPanel.h"
#include "share/ShareNet.h"

// What the share screens read from the servers' answers, bad values included.

TEST(ShareAnswers, InvitationsReadWhatIsThereAndPassOverWhatIsNoInvitation) {
  // Six entries go in and three come out: the string, the number and the null are dropped, so
  // list[1] is u2. The status of u3, 99999999999, does not fit a 32-bit int.
  const auto data = nlohmann::json::parse(R"({"list": [
      {"headurl": "https://h/a.png", "nickname": "Ana", "status": 2, "uuid": "u1"},
      "not an object", 7, null,
      {"nickname": 5, "status": "2", "uuid": "u2"},
      {"status": 99999999999, "uuid": "u3"}]})");
  const std::vector<InvitedFriend> list = shareNet::readInvitations(data);
  ASSERT_EQ(list.size(), 3u);
  EXPECT_EQ(list[0].headurl, "https://h/a.png");
  EXPECT_EQ(list[0].nickname, "Ana");
  EXPECT_EQ(list[0].status, 2);
  EXPECT_EQ(list[1].nickname, "") << "a name that is no text reads as empty";
  EXPECT_EQ(list[1].status, 0) << "a status that is no number reads as not authorised";
  EXPECT_EQ(list[2].status, 0) << "out of range";
  for (const char* bad : {R"({})", R"({"list": {}})", R"({"list": "x"})"})
    EXPECT_TRUE(shareNet::readInvitations(nlohmann::json::parse(bad)).empty()) << bad;
}

TEST(ShareAnswers, APushListIsTakenOnlyFromASuccessfulAnswer) {
  const auto list = readPushList(
      R"({"code": 0, "data": [{"game_name": "Alpha", "push_detailed": "A", "big_icon": "b", "icon_url": "i",
          "download_url": "d"}, {"game_name": 3}, "x"]})");
  ASSERT_TRUE(list);
  // The bare "x" is dropped, but the object with a numeric game_name stays as an entry with an
  // empty name.
  ASSERT_EQ(list->size(), 2u);
  EXPECT_EQ((*list)[0].name, "Alpha");
  EXPECT_EQ((*list)[0].detailed, "A");
  EXPECT_EQ((*list)[0].bigIconUrl, "b");
  EXPECT_EQ((*list)[0].miniIconUrl, "i");
  EXPECT_EQ((*list)[0].downloadUrl, "d");
  EXPECT_EQ((*list)[1].name, "");
  EXPECT_EQ((*list)[1].downloadUrl, "") << "no link: the download button does nothing";
  // The code must be the number 0, so the string "0" is refused, and data must be present and an
  // array.
  for (const char* bad : {"", "not json", "[]", R"({"code": -12, "data": []})", R"({"code": "0", "data": []})",
                          R"({"data": []})", R"({"code": 0})", R"({"code": 0, "data": {}})"})
    EXPECT_FALSE(readPushList(bad)) << bad;
  EXPECT_TRUE(readPushList(R"({"code": 0, "data": []})")->empty()) << "an empty list is a list";
}
