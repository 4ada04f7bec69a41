#include "economy/ServerBooks.h"

#include <spdlog/spdlog.h>

#include <chrono>
#include <cmath>
#include <nlohmann/json.hpp>

#include "core/GameSettings.h"
#include "core/Names.h"
#include "economy/Player.h"
#include "economy/ServerAnswer.h"
#include "economy/ServerClient.h"
#include "economy/WalletHistory.h"
#include "engine/Clock.h"
#include "engine/Digest.h"
#include "engine/Engine.h"
#include "engine/Prefs.h"

namespace {

using Json = nlohmann::json;
namespace field = names::wire::field;
namespace ops = names::wire::op;
namespace stores = names::stores;

// The codes of the books' answers the game acts on (the server's NotLoggedIn and Blocked).
constexpr int64_t kNotLoggedIn = -20;
constexpr int64_t kBlocked = -21;
// A queue that cannot reach the server keeps this many credits; older ones are decided by
// nobody, so the oldest is dropped with a warning rather than letting the record grow without end.
constexpr std::size_t kMaxQueued = 20000;
constexpr const char* kPaymentLabel = "Cash out";

std::string text(const Json& j, const char* key) {
  auto it = j.find(key);
  return it != j.end() && it->is_string() ? it->get<std::string>() : std::string();
}

int64_t number(const Json& j, const char* key) {
  auto it = j.find(key);
  return it != j.end() && it->is_number_integer() ? it->get<int64_t>() : 0;
}

Json queuedJson(const ServerBooks::Queued& q) {
  Json j = {{field::kEntryId, q.entryId}, {field::kType, q.type}, {field::kMills, q.mills}, {field::kTimeMs, q.timeMs},
            {field::kLevel, q.level}};
  if (!q.receipt.empty()) j[field::kReceipt] = q.receipt;
  return j;
}

}  // namespace

ServerBooks& ServerBooks::of(engine::Engine& engine) { return engine.services().get<ServerBooks>(); }

void ServerBooks::load() {
  engine::Prefs& prefs = engine_.prefs();
  const Json session = Json::parse(prefs.getString(stores::kServerSession, "{}"), nullptr, false);
  if (session.is_object()) {
    openid_ = text(session, field::kOpenid);
    token_ = text(session, field::kToken);
  }
  const Json queue = Json::parse(prefs.getString(stores::kCreditQueue, "{}"), nullptr, false);
  if (!queue.is_object()) spdlog::error("the stored credit queue is unreadable; a new one is started");
  queue_.clear();
  refused_.clear();
  if (queue.is_object()) {
    device_ = text(queue, "device");
    account_ = text(queue, "account");
    next_ = std::max<int64_t>(1, number(queue, "next"));
    for (const Json& q : queue.value("queue", Json::array()))
      if (q.is_object() && !text(q, field::kEntryId).empty())
        queue_.push_back({text(q, field::kEntryId), text(q, field::kType), number(q, field::kMills),
                          number(q, field::kTimeMs), number(q, field::kLevel), text(q, field::kReceipt)});
    for (const Json& r : queue.value("refused", Json::array()))
      if (r.is_object()) refused_.push_back({text(r, field::kEntryId), text(r, field::kReason)});
  }
  loaded_ = true;
}

void ServerBooks::save() const {
  Json queue = Json::array();
  for (const Queued& q : queue_) queue.push_back(queuedJson(q));
  Json refused = Json::array();
  for (const Refused& r : refused_) refused.push_back({{field::kEntryId, r.entryId}, {field::kReason, r.reason}});
  engine_.prefs().setString(stores::kCreditQueue,
                            Json{{"device", device_},
                                 {"account", account_},
                                 {"next", next_},
                                 {"queue", queue},
                                 {"refused", refused}}
                                .dump());
}

void ServerBooks::saveSession() const {
  engine_.prefs().setString(stores::kServerSession, Json{{field::kOpenid, openid_}, {field::kToken, token_}}.dump());
}

std::string ServerBooks::recordCredit(const WalletEntry& entry) {
  if (!loaded_) load();
  // The entry ids of a store: its own prefix, made at its first credit, so two devices of one
  // account never share one.
  if (device_.size() != 16 || device_.find_first_not_of("0123456789abcdef") != std::string::npos) {
    device_ = engine::randomHex(8);
    next_ = 1;
  }
  Queued q;
  q.entryId = device_ + "-" + std::to_string(next_++);
  q.type = entry.label;
  q.mills = std::llround(double(entry.amount) * 1000.0);
  using namespace std::chrono;
  q.timeMs = duration_cast<milliseconds>(engine_.clock().now().time_since_epoch()).count();
  q.level = Player::of(engine_).showLevel;
  q.receipt = videoReceipt;
  std::string entryId = q.entryId;
  queue_.push_back(std::move(q));
  if (queue_.size() > kMaxQueued) {
    spdlog::warn("the credit queue is full; its oldest credit {} is dropped unreported", queue_.front().entryId);
    queue_.erase(queue_.begin());
  }
  save();
  return entryId;
}

void ServerBooks::login(const HostLogin& login, const AccountInfo& hostAccount) {
  if (login.empty() || loggingIn_) return;
  loggingIn_ = true;
  const GameSettings& common = GameSettings::of(engine_);
  Json body = {{field::kGame, common.myPlatformData.game}, {field::kOs, common.myPlatformData.os},
               {field::kChannel, names::wire::kChannel}, {field::kLoginKind, login.kind},
               {field::kLoginId, login.id}, {field::kLoginSecret, login.secret}};
  ServerClient::of(engine_).post(
      ops::kUserLogin, body.dump(),
      [this, hostAccount](const std::string& answerText) {
        loggingIn_ = false;
        auto read = readServerAnswer(answerText);
        auto* answer = std::get_if<ServerAnswer>(&read);
        if (!answer || answer->code != 0 || !answer->data.is_object() || text(answer->data, field::kOpenid).empty() ||
            text(answer->data, field::kToken).empty()) {
          if (answer && answer->code == kBlocked) spdlog::warn("the server says this account is blocked");
          return;  // the old way: the host's account stands
        }
        openid_ = text(answer->data, field::kOpenid);
        token_ = text(answer->data, field::kToken);
        AccountInfo account = hostAccount;
        account.openid = openid_;
        engine_.prefs().transaction([&] {
          saveSession();
          Player::of(engine_).saveUserInfo(account);
          // The store's first account: what the books hold comes to this device once.
          if (account_.empty()) {
            account_ = openid_;
            restore(answer->data.dump());
            save();
          }
        });
        failures_ = 0;
        pump();
      },
      // No answer, or a server without the operation (an old peer answers 404): the old way.
      [this] { loggingIn_ = false; });
}

void ServerBooks::restore(const std::string& answerData) {
  const Json data = Json::parse(answerData, nullptr, false);
  const Json history = data.value(field::kHistory, Json::array());
  WalletHistory& wallet = WalletHistory::of(engine_);
  Player& player = Player::of(engine_);
  // What this device credited before its first login waits in the queue and reaches the books
  // now, so it stays beside what the books held; the restored entries follow it in the history.
  if (!history.is_array() || history.empty()) return;
  for (const Json& e : history) {
    if (!e.is_object()) continue;
    const int64_t mills = number(e, field::kMills);
    std::string label = text(e, field::kType);
    if (text(e, field::kEntryId).find(':') != std::string::npos) label = kPaymentLabel;
    const auto at = std::chrono::sys_seconds(std::chrono::seconds(number(e, field::kTimeMs) / 1000));
    wallet.addWalletData({float(double(mills) / 1000.0), label, engine::Clock::dateTime(at)});
  }
  player.addCash(player.capBalance(float(double(number(data, field::kBalance)) / 1000.0)));
  spdlog::info("restored {} wallet entries and the balance from the server", history.size());
}

ServerBooks::Progress ServerBooks::progress() const {
  Progress now;
  const Player& player = Player::of(engine_);
  if (player.hasUserData()) now.missionPoints = std::max(0, player.record().missionProgress);
  if (workLevel) now.workLevel = std::max(0, workLevel());
  return now;
}

void ServerBooks::pump() {
  if (!hasSession() || inFlight_ || queue_.empty()) return;
  inFlight_ = true;
  const GameSettings& common = GameSettings::of(engine_);
  Json body = queuedJson(queue_.front());
  body[field::kOpenid] = openid_;
  body[field::kGame] = common.myPlatformData.game;
  body[field::kChannel] = names::wire::kChannel;
  body[field::kOs] = common.myPlatformData.os;
  body[field::kToken] = token_;
  const Progress now = progress();
  if (now.missionPoints >= 0) body[field::kMissionPoints] = now.missionPoints;
  if (now.workLevel >= 0) body[field::kWorkLevel] = now.workLevel;
  ServerClient::of(engine_).post(
      ops::kUserCredit, body.dump(), [this](const std::string& answerText) { answered(answerText); },
      [this] { unanswered(); });
}

void ServerBooks::answered(const std::string& answerText) {
  inFlight_ = false;
  auto read = readServerAnswer(answerText);
  auto* answer = std::get_if<ServerAnswer>(&read);
  if (!answer) return unanswered();
  if (answer->code == kNotLoggedIn || answer->code == kBlocked) {
    // The session is gone: the credits wait for the next login.
    spdlog::warn("the server no longer knows this session; credits wait for the next login");
    openid_.clear();
    token_.clear();
    saveSession();
    lost_ = answer->code == kNotLoggedIn;
    return;
  }
  const std::string entryId = answer->data.is_object() ? text(answer->data, field::kEntryId) : "";
  if (answer->code != 0 || queue_.empty() || entryId != queue_.front().entryId) return unanswered();
  const auto accepted = answer->data.find(field::kAccepted);
  const bool refused = accepted != answer->data.end() && accepted->is_boolean() && !accepted->get<bool>();
  if (refused) {
    refused_.push_back({entryId, text(answer->data, field::kReason)});
    spdlog::info("the server did not count the credit {}: {}", entryId, refused_.back().reason);
  }
  queue_.erase(queue_.begin());
  engine_.prefs().transaction([&] {
    // Kept, and marked on its history entry, shown there quietly: an honest player's credit
    // refused is a tables' mismatch, nothing to alarm them with.
    if (refused) WalletHistory::of(engine_).markNotCounted(entryId, refused_.back().reason);
    save();
  });
  failures_ = 0;
  pump();
}

void ServerBooks::unanswered() {
  inFlight_ = false;
  // Again later, waiting longer the more tries failed (at most a minute).
  const double wait = std::min(60.0, 2.0 * double(1 << std::min(failures_++, 5)));
  engine_.invoker().invoke(this, "credit", wait, 0, [this] { pump(); });
}
