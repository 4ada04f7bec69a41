#pragma once
#include <string>
#include <vector>

namespace engine {
class Engine;
}

// The e-mail payouts the server filed for a person to pay by hand, kept until the game learns
// what became of them: at its next contact it asks the server about each one, and a decided
// one goes into the wallet history, a refused one with its amount back in the balance.
struct FiledPayout {
  std::string email;
  std::string orderId;
  float amount = 0;    // dollars
  bool debit = false;  // whether filing took the amount from the balance
};

// Keeps a payout the server has filed; body is the request as sent. Inside the caller's
// preference transaction.
void rememberFiledPayout(engine::Engine& engine, const std::string& body, float amount, bool debit);
std::vector<FiledPayout> filedPayouts(engine::Engine& engine);

// Asks the server about every filed payout; the answers are taken as they come.
void askPayoutOutcomes(engine::Engine& engine);
// Takes the server's answer about one filed payout: a decided one is written to the history
// (and a refused one's amount given back) and forgotten, in one preference transaction; a
// waiting one, an unknown one or an answer that cannot be read leaves it to be asked again.
void takePayoutOutcome(engine::Engine& engine, const std::string& orderId, const std::string& answerText);
