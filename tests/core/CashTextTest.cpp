#include <gtest/gtest.h>

#include <cmath>

#include "core/CashText.h"
#include "core/GameSettings.h"
#include "tests/support/TestEngine.h"

namespace {

// One rule for every amount: the three-decimal value rounded half away from zero to the cent,
// in dollars with two decimals or in yuan in the shortest form.
TEST(CashText, EveryAmountRoundsItsThreeDecimalsToTheCentInTheVariantsCurrency) {
  struct Case {
    float amount;
    const char* dollars;
    const char* yuan;
  };
  const Case cases[] = {
      {0.f, "$0.00", "0元"},           {5.f, "$5.00", "5元"},
      {0.5f, "$0.50", "0.5元"},        {0.53f, "$0.53", "0.53元"},
      {58.795f, "$58.80", "58.8元"},   {1.005f, "$1.01", "1.01元"},
      {0.005f, "$0.01", "0.01元"},     {0.004f, "$0.00", "0元"},
      {79.994f, "$79.99", "79.99元"},  {999999.f, "$999999.00", "999999元"},
      {-50.f, "-$50.00", "-50元"},     {-0.5f, "-$0.50", "-0.5元"},
      {NAN, "$0.00", "0元"},           {INFINITY, "$0.00", "0元"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(cashText(c.amount, false), c.dollars) << c.amount;
    EXPECT_EQ(cashText(c.amount, true), c.yuan) << c.amount;
  }
}

TEST(CashText, TheFirstWalletVariantPaysInYuanAndCreditsCarryTheirSign) {
  TestEngine eng;
  GameSettings& settings = GameSettings::of(*eng);
  const std::pair<const char*, const char*> variants[] = {
      {"WalletWindowMenu2", "$58.80"}, {"WalletWindow_ie", "$58.80"}, {"WalletWindowMenu", "58.8元"}};
  for (auto [variant, text] : variants) {
    settings.walletVariant = variant;
    EXPECT_EQ(cashText(*eng, 58.795f), text) << variant;
    EXPECT_EQ(signedCashText(*eng, 58.795f), std::string("+") + text) << variant;
  }
  EXPECT_EQ(signedCashText(*eng, -50.f), "-50元");
  settings.walletVariant = "WalletWindowMenu2";
  EXPECT_EQ(signedCashText(*eng, 0.f), "+$0.00");
}

}  // namespace
