/*
 * Routes an operation code to its handler and turns exceptions into replies, and holds the
 * handlers for game settings and the push list. Both public entries, handle and push, go through
 * guarded, so handlers can throw on a bad body or a failed store call. Handlers read the request
 * first, then fetch from the store in a transaction and build the JSON from the copied results.
 */
#include "server/GameOperations.h"

#include <spdlog/spdlog.h>

#include <chrono>

#include "core/Names.h"
#include "server/GameSettingRules.h"
#include "server/SecretCompare.h"

namespace {

namespace field = names::wire::field;
namespace ops = names::wire::op;

}  // namespace

int64_t GameOperations::systemNowMs() {
  using namespace std::chrono;
  return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

GameOperations::GameOperations(GameStore& store, ServerSecrets secrets, NowMs nowMs, PayoutLimits limits, Books books)
    : store_(store), secrets_(std::move(secrets)), nowMs_(std::move(nowMs)), limits_(limits), books_(std::move(books)) {}

Reply GameOperations::handle(std::string_view code, std::string_view body, const std::string& remote) {
  struct Entry {
    std::string_view code;
    Op op;
  };
  // An operation is reachable by code only if it is listed here. pushList is left out on purpose
  // of routing: push is its sole entry.
  static constexpr Entry table[] = {
      {ops::kGameSetting, &GameOperations::gameSetting}, {ops::kGameCash, &GameOperations::gameCash},
      {ops::kUserCash, &GameOperations::userCash},       {ops::kUserEmail, &GameOperations::userEmail},
      {ops::kUserInvite, &GameOperations::userInvite},   {ops::kUserInfo, &GameOperations::userInfo},
      {ops::kUserLogin, &GameOperations::userLogin},     {ops::kUserCredit, &GameOperations::userCredit},
      {ops::kUserEmailState, &GameOperations::userEmailState},
  };
  for (const Entry& e : table)
    if (e.code == code) return guarded(e.code, body, remote, e.op);
  return Reply::bad(404, ReplyCode::UnknownOperation, "no such operation");
}

Reply GameOperations::push(std::string_view body) { return guarded("push", body, "", &GameOperations::pushList); }

Reply GameOperations::guarded(std::string_view name, std::string_view body, const std::string& remote, Op op) {
  try {
    return (this->*op)(body, remote);
  } catch (const BadRequest& e) {
    // A BadRequest sends its own code and text to the client, while the text of other exceptions
    // goes to the log and the client sees a fixed message.
    return Reply::bad(400, e.code(), e.what());
  } catch (const std::exception& e) {
    spdlog::error("{}: {}", name, e.what());
    return Reply::bad(500, ReplyCode::Internal, "internal error");
  }
}

// Needs the caller's open transaction because the clock is kept in the store; nowMs_ supplies only
// the real time it is computed from.
int64_t GameOperations::clockNowMs(GameStore::Tx& tx) const { return tx.serverClock().nowMs(nowMs_()); }

Reply GameOperations::unknownGame(const std::string& game) {
  spdlog::debug("refused a request for the game \"{}\", which this server does not serve", game);
  return Reply::refuse(ReplyCode::UnknownGame, "this server does not serve the game");
}

Reply GameOperations::gameSetting(std::string_view body, const std::string&) {
  const GameSettingRequest r = readGameSettingRequest(body);
  struct Found {
    bool served = false;
    std::optional<std::string> setting;
    int64_t nowMs = 0;
  };
  // The three facts come from one transaction, so they describe the same moment, and they are
  // copied out so that parsing happens after it ends.
  const Found found = store_.read([&](GameStore::Tx& tx) {
    Found f;
    f.served = tx.servesGame(r.game);
    if (f.served) {
      f.setting = tx.gameSetting(r.game);
      f.nowMs = clockNowMs(tx);
    }
    return f;
  });
  if (!found.served) return unknownGame(r.game);

  nlohmann::ordered_json data;
  data[field::kTimestamp] = found.nowMs;
  if (found.setting) {
    auto setting = nlohmann::ordered_json::parse(*found.setting, nullptr, false);
    // Unusable stored settings do not fail the request: the reply still carries the timestamp and
    // merely lacks the settings field. The discarded test must come first, so that
    // gameSettingProblem sees only parsed JSON.
    if (setting.is_discarded() || gameSettingProblem(setting))
      spdlog::error("the stored game settings of {} are unusable; answering without them", r.game);
    else
      data[field::kGameSetting] = std::move(setting);
  }
  return Reply::ok(std::move(data));
}

Reply GameOperations::pushList(std::string_view body, const std::string&) {
  const PushRequest r = readPushRequest(body);
  // Tested before the comparison, so a server without a secret answers 503 and not a signature
  // mismatch.
  if (secrets_.pushSecret.empty())
    return Reply::bad(503, ReplyCode::NotConfigured, "the push service has no secret configured");
  if (!sameSecret(secrets_.pushSecret, r.secret))
    return Reply::refuse(ReplyCode::BadSignature, "the push secret does not match");

  std::vector<PushEntry> list = store_.read([](GameStore::Tx& tx) { return tx.pushList(); });
  nlohmann::ordered_json data = nlohmann::ordered_json::array();
  for (const PushEntry& e : list) {
    nlohmann::ordered_json item;
    item[field::kGameName] = e.name;
    item[field::kPushDetailed] = e.detailed;
    item[field::kBigIcon] = e.bigIcon;
    item[field::kIconUrl] = e.icon;
    item[field::kDownloadUrl] = e.download;
    data.push_back(std::move(item));
  }
  return Reply::ok(std::move(data));
}
