#pragma once
#include <string>

namespace engine {
class Engine;
}

// Every amount on screen, in the wallet variant's currency: "$5.00" (dollars, two decimals) or
// "5元", "0.5元" (yuan, the shortest form of the cents). Amounts are kept to three decimals
// (the balance is rounded so after each credit); the shown cent is that three-decimal value
// rounded half away from zero, so a stored 58.795 reads $58.80 everywhere. Stored values are
// never changed by showing them. Not a finite number: 0.
std::string cashText(float amount, bool yuan);
std::string cashText(engine::Engine& engine, float amount);
// The same with "+" before an amount that is not negative (a credit, a history row).
std::string signedCashText(engine::Engine& engine, float amount);
