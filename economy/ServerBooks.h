#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "core/WalletEntry.h"
#include "economy/UserRecord.h"

namespace engine {
class Engine;
}

// The host's login, which the server turns into an account of its own: the desktop's guest
// login today, a platform login later.
struct HostLogin {
  std::string kind;  // "guest"
  std::string id;
  std::string secret;
  bool empty() const { return kind.empty() || id.empty() || secret.empty(); }
};

// The game's side of the server's books. A login through the host becomes a session with the
// server (openid and token), kept in the preference store; every credit the wallet makes is
// queued in the same preference transaction as the credit and reported in order, one at a
// time, until the server has decided it; a refused one is kept marked. A server without the
// books (an old peer) answers no session, and the game goes on the old way with the host's
// account. The first login of a store to an account that holds money (a new device, a
// reinstall) brings the balance and the history from the server, beside the store's own.
class ServerBooks {
 public:
  static ServerBooks& of(engine::Engine& engine);
  explicit ServerBooks(engine::Engine& engine) : engine_(engine) {}

  struct Queued {
    std::string entryId;
    std::string type;
    int64_t mills = 0;
    int64_t timeMs = 0;
    int64_t level = 0;
    std::string receipt;
  };
  struct Refused {
    std::string entryId;
    std::string reason;
  };

  // Reads the session and the queue; a new store gets a queue of its own device id.
  void load();

  // The server's session, when the game logged in to a server that keeps the books.
  bool hasSession() const { return !openid_.empty() && !token_.empty(); }
  const std::string& token() const { return token_; }

  // Logs in to the server with the host's login; `hostAccount` is what the host answered. A
  // server that keeps the books makes or finds the account, whose openid then replaces the
  // host's; any other answer leaves the host's account, the old way.
  void login(const HostLogin& login, const AccountInfo& hostAccount);

  // Queues the credit and answers its entry id, which its history entry keeps; call inside the
  // preference transaction that writes it, and pump() after.
  std::string recordCredit(const WalletEntry& entry);
  // The game's progress that credits and cash-outs report, for the tiers that need it: the
  // newcomer points and the work level (from the work system, when it is loaded); -1: unknown.
  struct Progress {
    int64_t missionPoints = -1;
    int64_t workLevel = -1;
  };
  Progress progress() const;
  std::function<int()> workLevel;

  // The receipt of the rewarded video whose reward is being paid, while it is; a credit made
  // meanwhile names it.
  std::string videoReceipt;

  const std::vector<Queued>& queue() const { return queue_; }
  const std::vector<Refused>& refused() const { return refused_; }

  // Sends the oldest queued credit when there is a session and none is in flight.
  void pump();

  // Whether the server dropped the session since the last call: the host's login is then asked
  // again (by the bridge, which can reach the host).
  bool takeLostSession() { return std::exchange(lost_, false); }

 private:
  void save() const;
  void saveSession() const;
  void answered(const std::string& text);
  void unanswered();
  void restore(const std::string& answerData);

  engine::Engine& engine_;
  std::string openid_, token_;
  std::string device_;   // this store's prefix of its entry ids
  std::string account_;  // the account of the store's first login: restored once, into it
  int64_t next_ = 1;
  std::vector<Queued> queue_;
  std::vector<Refused> refused_;
  bool loaded_ = false;
  bool lost_ = false;
  bool inFlight_ = false;
  bool loggingIn_ = false;
  int failures_ = 0;
};
