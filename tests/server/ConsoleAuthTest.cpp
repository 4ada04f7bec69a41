// The console's sign-in parts on their own: the stored password form, the failed sign-in
// throttle over time, and the form decoding the pages rely on.
#include <gtest/gtest.h>

#include "server/console/FormFields.h"
#include "server/console/LoginThrottle.h"
#include "server/console/PasswordHash.h"

// Feeds each part plain values and checks what comes back, with no server running. A string from
// hashPassword goes back into passwordMatches, whole and then damaged. LoginThrottle takes the
// current time as an argument, so a window passes without waiting. The decoders return maps looked
// up by name. The tests share no state and can run in any order.
TEST(ConsoleAuth, APasswordMatchesOnlyItsOwnWellFormedHash) {
  const std::string stored = hashPassword("correct horse battery");
  EXPECT_TRUE(stored.starts_with("pbkdf2-sha256$210000$"));
  EXPECT_TRUE(passwordMatches("correct horse battery", stored));
  EXPECT_FALSE(passwordMatches("correct horse batterY", stored));
  EXPECT_FALSE(passwordMatches("", stored));
  EXPECT_NE(hashPassword("correct horse battery"), stored) << "each hash has a salt of its own";
  // The prefix checked above is 21 characters, the salt 32 more, and a "$" stands at 53, so the
  // hash starts at 54.
  const std::string salt = stored.substr(21, 32), hash = stored.substr(54);
  // The password is the right one throughout, so only the damaged form can cause a refusal.
  for (const std::string& bad : {
           std::string(),
           std::string("correct horse battery"),
           "md5$210000$" + salt + "$" + hash,
           "pbkdf2-sha256$0$" + salt + "$" + hash,
           "pbkdf2-sha256$99999999999$" + salt + "$" + hash,
           "pbkdf2-sha256$210000$" + salt + "$" + hash.substr(2),
           "pbkdf2-sha256$210000$" + salt + "$zz" + hash.substr(2),
           "pbkdf2-sha256$210000$" + salt + "$" + hash + "$",
       })
    EXPECT_FALSE(passwordMatches("correct horse battery", bad)) << bad;
}

TEST(ConsoleAuth, FailedSignInsHoldANameAndAnAddressBackForTheWindow) {
  LoginThrottle t({.failures = 3, .windowMs = 1000});
  for (int i = 0; i < 3; ++i) {
    // Asked before each failure is recorded: the third try is still let through with two on
    // record.
    EXPECT_TRUE(t.allowed("alice", "10.0.0.1", 100 + i));
    t.failed("alice", "10.0.0.1", 100 + i);
  }
  EXPECT_FALSE(t.allowed("alice", "10.0.0.1", 200));
  EXPECT_FALSE(t.allowed("alice", "10.0.0.2", 200)) << "the name, from anywhere";
  EXPECT_FALSE(t.allowed("bob", "10.0.0.1", 200)) << "the address, for any name";
  EXPECT_TRUE(t.allowed("bob", "10.0.0.2", 200));
  // The first failure, at 100, turns 1000 ms old at 1100, which frees the name although the later
  // two are younger.
  EXPECT_FALSE(t.allowed("alice", "10.0.0.2", 1099));
  EXPECT_TRUE(t.allowed("alice", "10.0.0.2", 1100)) << "the window has passed";

  // A success forgets the name's failures, not the address's.
  t.failed("carol", "10.0.0.3", 2000);
  t.failed("carol", "10.0.0.3", 2000);
  t.succeeded("carol");
  // Third failure for this address, after carol's two.
  t.failed("dave", "10.0.0.3", 2001);
  EXPECT_FALSE(t.allowed("erin", "10.0.0.3", 2002));
  EXPECT_TRUE(t.allowed("carol", "10.0.0.4", 2002));
}

TEST(ConsoleAuth, FormFieldsDecodeAsBrowsersSendThem) {
  const auto f = formFields("a=1+2&b=%3Cb%3E&c=50%&d&a=second&e=%zz&=x");
  EXPECT_EQ(f.at("a"), "1 2") << "the first of a name given twice";
  EXPECT_EQ(f.at("b"), "<b>");
  EXPECT_EQ(f.at("c"), "50%");
  EXPECT_EQ(f.at("d"), "");
  EXPECT_EQ(f.at("e"), "%zz");
  // Spaces are written as %20, although formFields also reads "+"; é gives its two UTF-8 bytes.
  EXPECT_EQ(urlEncode("a b&<\"é"), "a%20b%26%3C%22%C3%A9");
  // A piece without "=" is dropped here, whereas a form field without one decodes as empty.
  const auto c = cookies("pellaro_console=abc; other=1;broken; x=");
  EXPECT_EQ(c.at("pellaro_console"), "abc");
  EXPECT_EQ(c.at("other"), "1");
  EXPECT_EQ(c.at("x"), "");
  EXPECT_FALSE(c.count("broken"));
}
