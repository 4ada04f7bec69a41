#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "server/CreditRules.h"
#include "server/GameStore.h"
#include "server/Reply.h"
#include "server/Requests.h"

struct ProgressReport;

struct ServerSecrets {
  std::string signingKey;  // signs cash-out requests
  std::string pushSecret;  // what the push service expects as "screct"
  std::string hostKey;     // signs the host's video receipts
};

// Whether the server keeps the books: accounts come from a login, every credit is reported and
// checked, and a cash-out is paid only from what the account's ledger holds. Off, it serves a
// game the old way (accounts on first use, any listed tier once per account).
struct Books {
  bool on = false;
  CreditRules rules;
};

// How many e-mail payout requests a day one address, and one client address, may send (without
// the books they carry no signature and name no account).
struct PayoutLimits {
  int64_t perEmailPerDay = 3;
  int64_t perRemotePerDay = 10;
};

// The operations of the game server and the push service, independent of HTTP: a request
// body in, a Reply out. Safe to call from several threads.
class GameOperations {
 public:
  // The real time; records are stamped with it. The player's day follows the server clock
  // kept in the store (see ServerClock).
  using NowMs = std::function<int64_t()>;
  static int64_t systemNowMs();

  GameOperations(GameStore& store, ServerSecrets secrets, NowMs nowMs = systemNowMs, PayoutLimits limits = {},
                 Books books = {});

  // An operation of the game server by its code ("gameSetting", "gameCash", ...); remote is
  // the client's network address.
  Reply handle(std::string_view code, std::string_view body, const std::string& remote = "");
  // The cross-promotion list.
  Reply push(std::string_view body);

 private:
  using Op = Reply (GameOperations::*)(std::string_view body, const std::string& remote);
  Reply gameSetting(std::string_view body, const std::string& remote);
  Reply gameCash(std::string_view body, const std::string& remote);
  Reply userCash(std::string_view body, const std::string& remote);
  Reply userEmail(std::string_view body, const std::string& remote);
  Reply userEmailState(std::string_view body, const std::string& remote);
  Reply userInvite(std::string_view body, const std::string& remote);
  Reply userInfo(std::string_view body, const std::string& remote);
  Reply pushList(std::string_view body, const std::string& remote);
  Reply userLogin(std::string_view body, const std::string& remote);
  Reply userCredit(std::string_view body, const std::string& remote);

  Reply cashOut(const CashRequest& r, std::string_view body);
  // With the books on: the refusal of a money request whose account the server did not make,
  // is blocked, or whose token is not a session of it; nullopt when it may go on.
  std::optional<Reply> sessionRefusal(GameStore::Tx& tx, const std::string& game, const std::string& openid,
                                      const std::optional<std::string>& token) const;
  // Keeps what a credit reports of the game's progress, within the tables' bounds.
  void raiseReported(GameStore::Tx& tx, const std::string& game, const std::string& openid,
                     const ProgressReport& report) const;
  // With the books on: the refusal of a payment the account's books do not cover or whose
  // tier's days the server's records do not show; nullopt when it may be paid.
  std::optional<Reply> booksRefusal(GameStore::Tx& tx, const std::string& game, const std::string& openid,
                                    const std::string& op, const std::string& tier, int64_t cents,
                                    bool fromBalance = true) const;
  // Debits a payment from the account's books (a friendship tier is paid for invitations, not
  // from the balance, and debits nothing).
  void debit(GameStore::Tx& tx, const std::string& game, const std::string& openid, const std::string& type,
             int64_t id, int64_t cents, int64_t nowMs);
  // The time of the player's day: the store's server clock over the real time.
  int64_t clockNowMs(GameStore::Tx& tx) const;
  // The refusal of a request for a game this server does not serve.
  static Reply unknownGame(const std::string& game);
  // Runs op, turning every fault into a reply rather than an exception.
  Reply guarded(std::string_view name, std::string_view body, const std::string& remote, Op op);

  GameStore& store_;
  ServerSecrets secrets_;
  NowMs nowMs_;
  PayoutLimits limits_;
  Books books_;
};
