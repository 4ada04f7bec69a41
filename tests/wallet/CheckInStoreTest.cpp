/*
 * Checks in once on a loaded store and expects the pass to show in its saved JSON too.
 */
#include <gtest/gtest.h>

#include "tests/support/StoreLaunch.h"
#include "wallet/CheckInStore.h"

namespace {

using UserOperations = LoadedStoreLaunch;

TEST_F(UserOperations, WalletCheckInMarksToday) {
  EXPECT_FALSE(CheckInStore::of(eng()).isPass());
  EXPECT_TRUE(CheckInStore::of(eng()).signinCompete());
  EXPECT_TRUE(CheckInStore::of(eng()).isPass());
  // Compared as exact text, so key order and IsPass written as 1 both matter.
  EXPECT_EQ(stored("ktGame_VELKO_SigninData"), R"({"Day":1,"VideoNum":0,"IsPass":1})");
}

}  // namespace
