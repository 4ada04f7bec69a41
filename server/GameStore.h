#pragma once
#include <cstdint>
#include <filesystem>
#include <mutex>
#include <optional>
#include <string>
#include <type_traits>
#include <vector>

#include "server/SqliteDb.h"

// What the stand-in game server keeps: accounts with their friendship standing, invitations,
// cash-out tiers, withdrawals, e-mail payout requests, remote game settings and the push list.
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
};

// status: 0 invited, not authorised yet; 1 logged in; 2 invitation completed.
struct Invitation {
  std::string uuid;
  std::string nickname;
  std::string headurl;
  int64_t status = 0;
};

// A payable cash-out. `tier` is the amount in cents as text for "gameCash" and the product
// number for "userCash".
struct CashTier {
  std::string game;
  std::string op;
  std::string tier;
  int64_t amount = 0;
  int64_t needVideos = 0;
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
};

struct PushEntry {
  std::string name;
  std::string detailed;
  std::string bigIcon;
  std::string icon;
  std::string download;
};

class GameStore {
 public:
  // Opens or creates the database file and its tables. Throws StoreError.
  explicit GameStore(const std::filesystem::path& file);

  // The queries of one transaction.
  class Tx {
   public:
    std::optional<Account> findAccount(const std::string& game, const std::string& openid);
    void saveAccount(const Account& a);
    std::vector<Account> accounts(const std::string& game);

    std::vector<Invitation> invitations(const std::string& game, const std::string& inviter);
    void saveInvitation(const std::string& game, const std::string& inviter, const Invitation& inv);
    bool removeInvitation(const std::string& game, const std::string& inviter, const std::string& uuid);

    bool hasTiers(const std::string& game, const std::string& op);
    std::optional<CashTier> findTier(const std::string& game, const std::string& op, const std::string& tier);
    void saveTier(const CashTier& t);
    bool removeTier(const std::string& game, const std::string& op, const std::string& tier);
    std::vector<CashTier> tiers(const std::string& game);

    bool hasWithdrawal(const std::string& game, const std::string& openid, const std::string& op,
                       const std::string& tier);
    // The new withdrawal's id, or nullopt when this account already has one for the tier.
    std::optional<int64_t> insertWithdrawal(const Withdrawal& w);
    std::vector<Withdrawal> withdrawals(const std::string& game, const std::string& openid);

    int64_t insertEmailRequest(const EmailRequest& r);
    std::vector<EmailRequest> emailRequests(const std::string& game);

    std::optional<std::string> gameSetting(const std::string& game);
    void saveGameSetting(const std::string& game, const std::string& settingJson);

    std::vector<PushEntry> pushList();
    void addPush(const PushEntry& e);
    void clearPush();

   private:
    friend class GameStore;
    explicit Tx(SqliteDb& db) : db_(db) {}
    SqliteDb& db_;
  };

  // Runs fn(Tx&) in one write transaction: committed when fn returns, rolled back when it
  // throws. Calls are serialised, so a check and the write that follows it cannot interleave
  // with another request's.
  template <class Fn>
  auto write(Fn&& fn) {
    std::lock_guard lock(mutex_);
    db_.exec("BEGIN IMMEDIATE");
    Tx tx(db_);
    try {
      if constexpr (std::is_void_v<decltype(fn(tx))>) {
        fn(tx);
        db_.exec("COMMIT");
      } else {
        auto result = fn(tx);
        db_.exec("COMMIT");
        return result;
      }
    } catch (...) {
      rollback();
      throw;
    }
  }

  const std::filesystem::path& file() const { return db_.file(); }

 private:
  void createSchema();
  void rollback() noexcept;
  std::mutex mutex_;
  SqliteDb db_;
};
