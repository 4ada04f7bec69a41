/*
 * Formats amounts as dollar or yuan text, working in whole cents after rounding; the engine
 * overloads take the currency from the game settings.
 */
#include "core/CashText.h"

#include <fmt/format.h>

#include <cmath>

#include "core/GameSettings.h"

std::string cashText(float amount, bool yuan) {
  const double value = std::isfinite(amount) ? static_cast<double>(amount) : 0.0;
  // Rounding to mills first repairs the float: 58.795 is stored slightly lower, yet gives 58795,
  // then 5880 cents.
  const long long mills = std::llround(value * 1000.0);
  const long long cents = (mills + (mills >= 0 ? 5 : -5)) / 10;
  const unsigned long long whole = static_cast<unsigned long long>(cents < 0 ? -cents : cents);
  const char* sign = cents < 0 ? "-" : "";
  if (!yuan) return fmt::format("{}${}.{:02d}", sign, whole / 100, whole % 100);
  const unsigned long long part = whole % 100;
  if (part == 0) return fmt::format("{}{}元", sign, whole / 100);
  if (part % 10 == 0) return fmt::format("{}{}.{}元", sign, whole / 100, part / 10);
  return fmt::format("{}{}.{:02d}元", sign, whole / 100, part);
}

std::string cashText(engine::Engine& engine, float amount) {
  return cashText(amount, GameSettings::of(engine).paysInYuan());
}

std::string signedCashText(engine::Engine& engine, float amount) {
  const std::string text = cashText(engine, amount);
  // Tests the text, so -0.004, shown as zero, gets "+".
  return text.starts_with('-') ? text : "+" + text;
}
