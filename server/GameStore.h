#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "server/ServerClock.h"
#include "server/Sql.h"

// What the stand-in game server keeps: the games it serves, accounts with their friendship
// standing, invitations, cash-out tiers, withdrawals, e-mail payout requests, remote game
// settings, the push list and the server's clock; with the books, the logins, sessions, ledger
// and video receipts.
struct Account {
  std::string game;
  std::string openid;
  std::string nickname;
  std::string headurl;
  std::string inviteCode;
  bool verified = true;  // identity verification of the payout account
  int64_t videos = 0;    // rewarded videos watched, as the server counts them
  int64_t friendLevel = 0;
  int64_t friendExp = 0;
  int64_t nextExp = 0;
  bool blocked = false;  // a blocked account is paid nothing and its credits are refused
};

// status: 0 invited, not authorised yet; 1 logged in; 2 invitation completed.
struct Invitation {
  std::string uuid;
  std::string nickname;
  std::string headurl;
  int64_t status = 0;
};

// A payable cash-out. `tier` is the amount in cents as text for "gameCash" and the product
// number for "userCash". A friendship tier (the share window's, always gameCash) is paid only to
// an account at its friendship level or above. A gameCash request names only its amount, so an
// amount is a tier of one list only: a wallet tier and a friendship tier never share one.
struct CashTier {
  std::string game;
  std::string op;
  std::string tier;
  int64_t amount = 0;
  int64_t needVideos = 0;
  bool friendship = false;
  int64_t friendLevel = 0;
};

struct Withdrawal {
  int64_t id = 0;
  std::string game;
  std::string openid;
  std::string op;
  std::string tier;
  int64_t amount = 0;
  std::string goodsId;
  std::string channel;
  int64_t os = 0;
  int64_t createdMs = 0;
};

struct EmailRequest {
  int64_t id = 0;
  std::string game;
  int64_t os = 0;
  std::string email;
  int64_t createdMs = 0;
  std::string remote;  // the client's network address
  int64_t amount = 0;  // cents asked for; 0 when the request named none
  std::string orderId;  // the client's id of the cash-out; "" when the request named none
  std::string openid;   // the account it is paid from; "" when the request named none
  // The decision: "filed" (waiting), "paid" (with the operator's reference) or "refused".
  std::string status = "filed";
  std::string decidedBy;  // the operator
  int64_t decidedMs = 0;
  std::string reference;
  std::string reason;
};

struct PushEntry {
  std::string name;
  std::string detailed;
  std::string bigIcon;
  std::string icon;
  std::string download;
};

// What a cash-out is decided on, read in one query.
struct CashOutFacts {
  bool gameServed = false;
  bool accountExists = false;
  bool verified = true;
  int64_t videos = 0;
  int64_t friendLevel = 0;
  std::optional<CashTier> tier;
  bool paid = false;
};

// One line of an account's books, in thousandths of a dollar ("mills"): a credit the game
// reported (accepted or refused with its reason) or a payment the server made (negative).
struct LedgerEntry {
  std::string entryId;  // the game's id of a credit; "withdrawal:<id>", "email_payout:<id>" for payments
  std::string type;
  int64_t mills = 0;
  int64_t entryMs = 0;  // the game's time of the entry
  int64_t level = 0;
  std::string receipt;  // the video receipt's id for a credit paid by a video
  int64_t day = 0;      // the server's day it was counted on
  bool accepted = true;
  std::string reason;  // why a refused one was refused
  int64_t countedMs = 0;
};

// The part of an account's books a decision rests on.
struct LedgerFacts {
  int64_t balanceMills = 0;  // accepted credits less payments
  int64_t checkInDays = 0;   // server days with an accepted check-in credit
  int64_t playedDays = 0;    // server days with any accepted credit
  int64_t missionPoints = -1;  // the newcomer points the game reported; -1: never reported
  int64_t workLevel = -1;      // the work level it reported; -1: never reported
};

class GameStore {
 public:
  // Opens or creates the schema on the engine. Throws StoreError.
  explicit GameStore(std::unique_ptr<SqlEngine> engine);
  // An SQLite file, or a postgresql:// URL.
  explicit GameStore(const std::string& where, const SqlOptions& options = {});

  // The queries of one transaction.
  class Tx {
   public:
    bool servesGame(const std::string& game);
    std::vector<std::string> games();
    void addGame(const std::string& game);
    bool removeGame(const std::string& game);

    std::optional<Account> findAccount(const std::string& game, const std::string& openid);
    void saveAccount(const Account& a);
    // Registers an account of a served game with the defaults unless it exists.
    void ensureAccount(const std::string& game, const std::string& openid);
    std::vector<Account> accounts(const std::string& game);

    std::vector<Invitation> invitations(const std::string& game, const std::string& inviter);
    void saveInvitation(const std::string& game, const std::string& inviter, const Invitation& inv);
    bool removeInvitation(const std::string& game, const std::string& inviter, const std::string& uuid);

    std::optional<CashTier> findTier(const std::string& game, const std::string& op, const std::string& tier);
    void saveTier(const CashTier& t);
    bool removeTier(const std::string& game, const std::string& op, const std::string& tier);
    // The tiers of one list (gameCash tiers only are in the friendship list).
    void removeTiers(const std::string& game, const std::string& op, bool friendship = false);
    std::vector<CashTier> tiers(const std::string& game);

    CashOutFacts cashOutFacts(const std::string& game, const std::string& openid, const std::string& op,
                              const std::string& tier);
    // The new withdrawal's id, or nullopt when this account already has one for the tier.
    std::optional<int64_t> insertWithdrawal(const Withdrawal& w);
    std::vector<Withdrawal> withdrawals(const std::string& game, const std::string& openid);

    // The new request's id, or nullopt when it was filed before: the same address, amount and
    // order id (only requests that name an amount are held to once; without an order id, an
    // address asks for an amount once).
    std::optional<int64_t> insertEmailRequest(const EmailRequest& r);
    bool emailRequestFiled(const EmailRequest& r);
    std::vector<EmailRequest> emailRequests(const std::string& game);
    std::optional<EmailRequest> emailRequest(int64_t id);
    // The request of a client's order to an address (the address as emailKey reads it).
    std::optional<EmailRequest> findEmailRequest(const std::string& game, const std::string& email,
                                                 const std::string& orderId);
    // Counts one more payout request of subject (of a kind: "email", "remote") on the given
    // day; answers the day's count including this one.
    int64_t countPayoutRequest(const std::string& kind, const std::string& subject, int64_t day);

    // The books (server/LedgerStore.cpp).
    // The account a login names, or nullopt; secretHash is the stored hash of its secret.
    struct Login {
      std::string openid;
      std::string secretHash;
    };
    std::optional<Login> findLogin(const std::string& game, const std::string& kind, const std::string& loginId);
    void saveLogin(const std::string& game, const std::string& kind, const std::string& loginId,
                   const std::string& secretHash, const std::string& openid, int64_t nowMs);
    void saveSession(const std::string& tokenHash, const std::string& game, const std::string& openid, int64_t nowMs);
    // Ends every session of the account (a blocked account logs in no more).
    void endSessions(const std::string& game, const std::string& openid);
    // Whether the token's hash is a session of the account.
    bool sessionOf(const std::string& tokenHash, const std::string& game, const std::string& openid);
    std::optional<LedgerEntry> findLedgerEntry(const std::string& game, const std::string& openid,
                                               const std::string& entryId);
    // False when the account has an entry of that id already.
    bool insertLedgerEntry(const std::string& game, const std::string& openid, const LedgerEntry& e);
    std::vector<LedgerEntry> ledger(const std::string& game, const std::string& openid);
    // The accepted credits less the payments, kept on the account with every entry.
    int64_t balanceMills(const std::string& game, const std::string& openid);
    LedgerFacts ledgerFacts(const std::string& game, const std::string& openid, const std::string& checkInType);
    // Keeps the larger of what is stored and what is reported (-1: not reported) of the
    // account's newcomer points and work level.
    void raiseReported(const std::string& game, const std::string& openid, int64_t missionPoints, int64_t workLevel);
    // The accepted credits of a type on a server day, those paid by a video and the others.
    struct DayCount {
      int64_t free = 0;
      int64_t video = 0;
    };
    DayCount creditsOnDay(const std::string& game, const std::string& openid, const std::string& type, int64_t day);
    // False when the receipt paid before.
    bool useReceipt(const std::string& receiptId, const std::string& game, const std::string& openid, int64_t nowMs);

    std::optional<std::string> gameSetting(const std::string& game);
    void saveGameSetting(const std::string& game, const std::string& settingJson);

    std::vector<PushEntry> pushList();
    void addPush(const PushEntry& e);
    void clearPush();

    // The clock every server on this database tells the player's day by.
    ServerClock serverClock();
    void saveServerClock(const ServerClock& clock);

   private:
    friend class GameStore;
    friend class ConsoleTx;  // the console's queries, kept in their own files
    explicit Tx(SqlTx& sql) : sql_(sql) {}
    SqlTx& sql_;
  };

  // Runs fn(Tx&) in one write transaction: committed, and on disk, when write returns; rolled
  // back when fn throws. fn may run more than once (after a conflict with a concurrent write),
  // so it acts only through the Tx and its result.
  template <class Fn>
  auto write(Fn&& fn) {
    return run(SqlEngine::Kind::Write, fn);
  }
  // The same for queries that change nothing; they see one consistent state.
  template <class Fn>
  auto read(Fn&& fn) {
    return run(SqlEngine::Kind::Read, fn);
  }

  std::string describe() const { return engine_->describe(); }

 private:
  template <class Fn>
  auto run(SqlEngine::Kind kind, Fn& fn) {
    using Result = decltype(fn(std::declval<Tx&>()));
    if constexpr (std::is_void_v<Result>) {
      engine_->transact(kind, [&](SqlTx& sql) {
        Tx tx(sql);
        fn(tx);
      });
    } else {
      std::optional<Result> out;
      engine_->transact(kind, [&](SqlTx& sql) {
        Tx tx(sql);
        out.emplace(fn(tx));
      });
      return std::move(*out);
    }
  }
  void upgradeSchema();

  std::unique_ptr<SqlEngine> engine_;
};
