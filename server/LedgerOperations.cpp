// userLogin and userCredit: accounts made by a login, and the ledger of the credits the game
// reports, each checked against the game's tables and the server's day.
#include <spdlog/spdlog.h>

#include "core/Names.h"
#include "core/VideoReceipt.h"
#include "engine/Digest.h"
#include "server/GameOperations.h"
#include "server/LedgerRequests.h"
#include "server/SecretCompare.h"

namespace {

namespace field = names::wire::field;
constexpr int64_t kDayMs = 24 * 3600 * 1000;

// The session token and the login secret are kept as their hashes only.
std::string hashOf(const std::string& secret) { return engine::sha256Hex(secret); }

nlohmann::ordered_json historyJson(const std::vector<LedgerEntry>& ledger) {
  nlohmann::ordered_json list = nlohmann::ordered_json::array();
  for (const LedgerEntry& e : ledger) {
    if (!e.accepted) continue;
    list.push_back({{field::kEntryId, e.entryId}, {field::kType, e.type}, {field::kMills, e.mills},
                    {field::kTimeMs, e.entryMs}});
  }
  return list;
}

}  // namespace

Reply GameOperations::userLogin(std::string_view body, const std::string&) {
  if (!books_.on) return Reply::bad(404, ReplyCode::UnknownOperation, "no such operation");
  const LoginRequest r = readLoginRequest(body);
  const int64_t now = nowMs_();
  const std::string token = engine::randomHex(32);
  return store_.write([&](GameStore::Tx& tx) -> Reply {
    if (!tx.servesGame(r.game)) return unknownGame(r.game);
    std::string openid;
    if (auto login = tx.findLogin(r.game, r.kind, r.loginId)) {
      if (!sameSecret(login->secretHash, hashOf(r.secret)))
        return Reply::refuse(ReplyCode::BadSignature, "the login does not match the account");
      openid = login->openid;
    } else {
      // The server makes the account: its id is the server's, not the host's.
      openid = engine::randomHex(16);
      tx.saveLogin(r.game, r.kind, r.loginId, hashOf(r.secret), openid, now);
      Account a;
      a.game = r.game;
      a.openid = openid;
      tx.saveAccount(a);
    }
    const std::optional<Account> account = tx.findAccount(r.game, openid);
    if (!account) return Reply::bad(500, ReplyCode::Internal, "the login's account is missing");
    if (account->blocked) return Reply::refuse(ReplyCode::Blocked, "this account is blocked");
    tx.saveSession(hashOf(token), r.game, openid, now);
    const std::vector<LedgerEntry> ledger = tx.ledger(r.game, openid);
    nlohmann::ordered_json data;
    data[field::kOpenid] = openid;
    data[field::kToken] = token;
    data[field::kBalance] = tx.balanceMills(r.game, openid);
    data[field::kHistory] = historyJson(ledger);
    return Reply::ok(std::move(data));
  });
}

std::optional<Reply> GameOperations::sessionRefusal(GameStore::Tx& tx, const std::string& game,
                                                    const std::string& openid,
                                                    const std::optional<std::string>& token) const {
  const std::optional<Account> account = tx.findAccount(game, openid);
  if (!account || !token || !tx.sessionOf(hashOf(*token), game, openid))
    return Reply::refuse(ReplyCode::NotLoggedIn, "log in again");
  if (account->blocked) return Reply::refuse(ReplyCode::Blocked, "this account is blocked");
  return std::nullopt;
}

Reply GameOperations::userCredit(std::string_view body, const std::string&) {
  if (!books_.on) return Reply::bad(404, ReplyCode::UnknownOperation, "no such operation");
  const CreditRequest r = readCreditRequest(body);
  const std::string& game = r.player.game;
  const std::string& openid = r.player.openid;
  const int64_t now = nowMs_();
  auto decided = [&](const LedgerEntry& e) {
    nlohmann::ordered_json data;
    data[field::kEntryId] = e.entryId;
    data[field::kAccepted] = e.accepted;
    if (!e.accepted) data[field::kReason] = e.reason;
    return Reply::ok(std::move(data));
  };
  // One transaction: the checks, the counts they rest on and the entry itself.
  Reply reply = store_.write([&](GameStore::Tx& tx) -> Reply {
    if (!tx.servesGame(game)) return unknownGame(game);
    if (auto refusal = sessionRefusal(tx, game, openid, r.token)) return *refusal;
    // The same entry again (a retry whose answer was lost): the decision made the first time.
    if (auto earlier = tx.findLedgerEntry(game, openid, r.entryId)) return decided(*earlier);

    LedgerEntry e;
    e.entryId = r.entryId;
    e.type = r.type;
    e.mills = r.mills;
    e.entryMs = r.timeMs;
    e.level = r.level;
    e.day = clockNowMs(tx) / kDayMs;
    e.countedMs = now;
    auto refuse = [&](std::string reason) {
      e.accepted = false;
      e.reason = std::move(reason);
    };
    const auto rule = books_.rules.credits.find(r.type);
    std::optional<VideoReceipt> receipt;
    if (!r.receipt.empty()) receipt = VideoReceipt::verify(r.receipt, game, secrets_.hostKey);
    if (r.mills <= 0) {
      // A debit the game made takes only from the account.
    } else if (rule == books_.rules.credits.end()) {
      refuse("unknown credit type");
    } else if (!r.receipt.empty() && !receipt) {
      refuse("the video receipt is not the host's");
    } else {
      const int64_t balance = tx.balanceMills(game, openid);
      const GameStore::Tx::DayCount today = tx.creditsOnDay(game, openid, r.type, e.day);
      if (r.mills > books_.rules.maxMills(rule->second, balance))
        refuse("more than this credit pays at the balance");
      else if ((receipt ? today.video >= rule->second.videoPerDay : today.free >= rule->second.perDay) ||
               (rule->second.mostPerDay > 0 && today.free + today.video >= rule->second.mostPerDay))
        refuse("no more of these credits today");
      else if (receipt && !tx.useReceipt(receipt->id, game, openid, now))
        refuse("the video receipt paid before");
      else if (receipt)
        e.receipt = receipt->id;
    }
    if (!tx.insertLedgerEntry(game, openid, e)) {
      // A copy of the request counted it in between; its decision stands.
      if (auto earlier = tx.findLedgerEntry(game, openid, r.entryId)) return decided(*earlier);
    }
    raiseReported(tx, game, openid, r.progress);
    return decided(e);
  });
  spdlog::debug("userCredit: {} {} {} mills -> {}", openid, r.type, r.mills, reply.body.dump());
  return reply;
}

void GameOperations::raiseReported(GameStore::Tx& tx, const std::string& game, const std::string& openid,
                                   const ProgressReport& r) const {
  if (r.missionPoints < 0 && r.workLevel < 0) return;
  // Taken as reported, within what the tables allow: the newcomer points of the server days
  // the account played (this credit's day counted once it is), and the highest work level.
  const CreditRules::Reported& most = books_.rules.reported;
  const int64_t playedDays = tx.ledgerFacts(game, openid, books_.rules.checkInType).playedDays;
  const int64_t points = r.missionPoints < 0 ? -1 : std::min(r.missionPoints, books_.rules.mostMissionPoints(playedDays));
  const int64_t level = r.workLevel < 0 ? -1 : std::min(r.workLevel, most.workLevel);
  if (points != r.missionPoints || level != r.workLevel)
    spdlog::debug("{} reported {} points and level {}; kept within the tables: {} and {}", openid,
                  r.missionPoints, r.workLevel, points, level);
  tx.raiseReported(game, openid, points, level);
}

namespace {

// A tier's text with its figure and the account's in place of "{need}" and "{now}".
std::string shortText(std::string text, int64_t need, int64_t now) {
  for (const auto& [mark, value] : {std::pair<std::string, int64_t>{"{need}", need}, {"{now}", now}})
    for (std::size_t at = text.find(mark); at != std::string::npos; at = text.find(mark, at))
      text.replace(at, mark.size(), std::to_string(value));
  return text;
}

}  // namespace

std::optional<Reply> GameOperations::booksRefusal(GameStore::Tx& tx, const std::string& game,
                                                  const std::string& openid, const std::string& op,
                                                  const std::string& tier, int64_t cents, bool fromBalance) const {
  const LedgerFacts facts = tx.ledgerFacts(game, openid, books_.rules.checkInType);
  if (fromBalance && facts.balanceMills < cents * 10)
    return Reply::refuse(ReplyCode::TierRefused, "The current balance is insufficient to cash out");
  if (const CreditRules::Tier* rule = books_.rules.tier(op, tier)) {
    if (facts.checkInDays < rule->checkInDays)
      return Reply::refuse(ReplyCode::TierRefused,
                           "Check in " + std::to_string(rule->checkInDays) + (rule->checkInDays == 1 ? " day" : " days"));
    if (facts.playedDays < rule->playedDays)
      return Reply::refuse(ReplyCode::TierRefused, "Come back tomorrow to cash out");
    // The game's progress as it reported it; an account whose game never reports it (built
    // before the report) is held to the balance and the days alone.
    if (facts.missionPoints >= 0 && facts.missionPoints < rule->missionPoints)
      return Reply::refuse(ReplyCode::TierRefused, shortText(rule->shortText, rule->missionPoints, facts.missionPoints));
    if (facts.workLevel >= 0 && facts.workLevel < rule->workLevel)
      return Reply::refuse(ReplyCode::TierRefused, shortText(rule->shortText, rule->workLevel, facts.workLevel));
  }
  return std::nullopt;
}

void GameOperations::debit(GameStore::Tx& tx, const std::string& game, const std::string& openid,
                           const std::string& type, int64_t id, int64_t cents, int64_t nowMs) {
  LedgerEntry e;
  e.entryId = type + ":" + std::to_string(id);
  e.type = type;
  e.mills = -cents * 10;
  e.entryMs = nowMs;
  e.day = clockNowMs(tx) / kDayMs;
  e.countedMs = nowMs;
  if (!tx.insertLedgerEntry(game, openid, e)) throw StoreError("the payment " + e.entryId + " was debited before");
}
