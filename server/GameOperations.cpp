#include "server/GameOperations.h"

#include <spdlog/spdlog.h>

#include <chrono>

#include "server/GameSettingRules.h"
#include "server/PlayerFields.h"
#include "server/RequestBody.h"
#include "server/SecretCompare.h"

int64_t GameOperations::systemNowMs() {
  using namespace std::chrono;
  return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

GameOperations::GameOperations(GameStore& store, ServerSecrets secrets, NowMs nowMs)
    : store_(store), secrets_(std::move(secrets)), nowMs_(std::move(nowMs)) {}

Reply GameOperations::handle(std::string_view code, std::string_view body) {
  using Op = Reply (GameOperations::*)(const RequestBody&);
  struct Entry {
    std::string_view code;
    Op op;
  };
  static constexpr Entry table[] = {
      {"gameSetting", &GameOperations::gameSetting}, {"gameCash", &GameOperations::gameCash},
      {"userCash", &GameOperations::userCash},       {"userEmail", &GameOperations::userEmail},
      {"userInvite", &GameOperations::userInvite},   {"userInfo", &GameOperations::userInfo},
  };
  for (const Entry& e : table)
    if (e.code == code) return guarded(e.code, body, e.op);
  return Reply::bad(404, ReplyCode::UnknownOperation, "no such operation");
}

Reply GameOperations::push(std::string_view body) { return guarded("push", body, &GameOperations::pushList); }

Reply GameOperations::guarded(std::string_view name, std::string_view body,
                              Reply (GameOperations::*op)(const RequestBody&)) {
  try {
    RequestBody b = RequestBody::parse(body);
    return (this->*op)(b);
  } catch (const BadRequest& e) {
    return Reply::bad(400, e.code(), e.what());
  } catch (const std::exception& e) {
    spdlog::error("{}: {}", name, e.what());
    return Reply::bad(500, ReplyCode::Internal, "internal error");
  }
}

Reply GameOperations::gameSetting(const RequestBody& b) {
  const std::string game = b.text("game", kMaxGameBytes);
  b.integer("os", INT32_MIN, INT32_MAX);
  b.text("channel", kMaxChannelBytes);
  std::optional<std::string> stored = store_.write([&](GameStore::Tx& tx) { return tx.gameSetting(game); });

  nlohmann::ordered_json data;
  data["timestemp"] = nowMs_();
  if (stored) {
    auto setting = nlohmann::ordered_json::parse(*stored, nullptr, false);
    if (setting.is_discarded() || gameSettingProblem(setting))
      spdlog::error("the stored game settings of {} are unusable; answering without them", game);
    else
      data["game_setting"] = std::move(setting);
  }
  return Reply::ok(std::move(data));
}

Reply GameOperations::pushList(const RequestBody& b) {
  b.text("game", kMaxGameBytes);
  const std::string given = b.text("screct", 256);
  if (secrets_.pushSecret.empty())
    return Reply::bad(503, ReplyCode::NotConfigured, "the push service has no secret configured");
  if (!sameSecret(secrets_.pushSecret, given))
    return Reply::refuse(ReplyCode::BadSignature, "the push secret does not match");

  std::vector<PushEntry> list = store_.write([](GameStore::Tx& tx) { return tx.pushList(); });
  nlohmann::ordered_json data = nlohmann::ordered_json::array();
  for (const PushEntry& e : list) {
    nlohmann::ordered_json item;
    item["game_name"] = e.name;
    item["push_detailed"] = e.detailed;
    item["big_icon"] = e.bigIcon;
    item["icon_url"] = e.icon;
    item["download_url"] = e.download;
    data.push_back(std::move(item));
  }
  return Reply::ok(std::move(data));
}
