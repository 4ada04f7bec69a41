#include "server/GameStore.h"

namespace {

constexpr int kSchemaVersion = 1;

constexpr const char* kSchema = R"SQL(
CREATE TABLE IF NOT EXISTS accounts(
  game TEXT NOT NULL,
  openid TEXT NOT NULL,
  nickname TEXT NOT NULL DEFAULT '',
  headurl TEXT NOT NULL DEFAULT '',
  invite_code TEXT NOT NULL DEFAULT '',
  verified INTEGER NOT NULL DEFAULT 1,
  videos INTEGER NOT NULL DEFAULT 0,
  friend_level INTEGER NOT NULL DEFAULT 0,
  friend_exp INTEGER NOT NULL DEFAULT 0,
  next_exp INTEGER NOT NULL DEFAULT 0,
  PRIMARY KEY(game, openid));
CREATE TABLE IF NOT EXISTS invitations(
  game TEXT NOT NULL,
  inviter TEXT NOT NULL,
  uuid TEXT NOT NULL,
  nickname TEXT NOT NULL DEFAULT '',
  headurl TEXT NOT NULL DEFAULT '',
  status INTEGER NOT NULL CHECK(status IN (0, 1, 2)),
  position INTEGER NOT NULL,
  PRIMARY KEY(game, inviter, uuid));
CREATE TABLE IF NOT EXISTS cash_tiers(
  game TEXT NOT NULL,
  op TEXT NOT NULL CHECK(op IN ('gameCash', 'userCash')),
  tier TEXT NOT NULL,
  amount INTEGER NOT NULL CHECK(amount > 0),
  need_videos INTEGER NOT NULL DEFAULT 0 CHECK(need_videos >= 0),
  PRIMARY KEY(game, op, tier));
CREATE TABLE IF NOT EXISTS withdrawals(
  id INTEGER PRIMARY KEY,
  game TEXT NOT NULL,
  openid TEXT NOT NULL,
  op TEXT NOT NULL,
  tier TEXT NOT NULL,
  amount INTEGER NOT NULL,
  goods_id TEXT NOT NULL DEFAULT '',
  channel TEXT NOT NULL DEFAULT '',
  os INTEGER NOT NULL DEFAULT 0,
  created_ms INTEGER NOT NULL,
  UNIQUE(game, openid, op, tier));
CREATE TABLE IF NOT EXISTS email_requests(
  id INTEGER PRIMARY KEY,
  game TEXT NOT NULL,
  os INTEGER NOT NULL,
  email TEXT NOT NULL,
  created_ms INTEGER NOT NULL);
CREATE TABLE IF NOT EXISTS game_settings(
  game TEXT PRIMARY KEY,
  setting TEXT NOT NULL);
CREATE TABLE IF NOT EXISTS push_list(
  id INTEGER PRIMARY KEY,
  game_name TEXT NOT NULL,
  push_detailed TEXT NOT NULL,
  big_icon TEXT NOT NULL,
  icon_url TEXT NOT NULL,
  download_url TEXT NOT NULL);
)SQL";

Account readAccount(SqliteDb::Statement& s) {
  Account a;
  a.game = s.text(0);
  a.openid = s.text(1);
  a.nickname = s.text(2);
  a.headurl = s.text(3);
  a.inviteCode = s.text(4);
  a.verified = s.int64(5) != 0;
  a.videos = s.int64(6);
  a.friendLevel = s.int64(7);
  a.friendExp = s.int64(8);
  a.nextExp = s.int64(9);
  return a;
}

constexpr const char* kAccountColumns =
    "game, openid, nickname, headurl, invite_code, verified, videos, friend_level, friend_exp, next_exp";

Withdrawal readWithdrawal(SqliteDb::Statement& s) {
  Withdrawal w;
  w.id = s.int64(0);
  w.game = s.text(1);
  w.openid = s.text(2);
  w.op = s.text(3);
  w.tier = s.text(4);
  w.amount = s.int64(5);
  w.goodsId = s.text(6);
  w.channel = s.text(7);
  w.os = s.int64(8);
  w.createdMs = s.int64(9);
  return w;
}

}  // namespace

GameStore::GameStore(const std::filesystem::path& file) : db_(file) { createSchema(); }

void GameStore::createSchema() {
  std::lock_guard lock(mutex_);
  int version = 0;
  {
    auto s = db_.prepare("PRAGMA user_version");
    if (s.step()) version = int(s.int64(0));
  }
  if (version > kSchemaVersion)
    throw StoreError(db_.file().string() + " was written by a newer server (schema " + std::to_string(version) + ")");
  db_.exec("BEGIN IMMEDIATE");
  try {
    db_.exec(kSchema);
    db_.exec(("PRAGMA user_version=" + std::to_string(kSchemaVersion)).c_str());
    db_.exec("COMMIT");
  } catch (...) {
    rollback();
    throw;
  }
}

void GameStore::rollback() noexcept {
  try {
    db_.exec("ROLLBACK");
  } catch (...) {
    // The transaction is gone already (SQLite rolls back by itself after some errors).
  }
}

std::optional<Account> GameStore::Tx::findAccount(const std::string& game, const std::string& openid) {
  auto s = db_.prepare(std::string("SELECT ") + kAccountColumns + " FROM accounts WHERE game = ?1 AND openid = ?2");
  s.bind(1, game).bind(2, openid);
  if (!s.step()) return std::nullopt;
  return readAccount(s);
}

void GameStore::Tx::saveAccount(const Account& a) {
  auto s = db_.prepare(std::string("INSERT INTO accounts(") + kAccountColumns +
                       ") VALUES(?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9, ?10)"
                       " ON CONFLICT(game, openid) DO UPDATE SET nickname = ?3, headurl = ?4, invite_code = ?5,"
                       " verified = ?6, videos = ?7, friend_level = ?8, friend_exp = ?9, next_exp = ?10");
  s.bind(1, a.game).bind(2, a.openid).bind(3, a.nickname).bind(4, a.headurl).bind(5, a.inviteCode);
  s.bind(6, int64_t(a.verified ? 1 : 0)).bind(7, a.videos).bind(8, a.friendLevel).bind(9, a.friendExp);
  s.bind(10, a.nextExp);
  s.run();
}

std::vector<Account> GameStore::Tx::accounts(const std::string& game) {
  auto s = db_.prepare(std::string("SELECT ") + kAccountColumns + " FROM accounts WHERE game = ?1 ORDER BY openid");
  s.bind(1, game);
  std::vector<Account> out;
  while (s.step()) out.push_back(readAccount(s));
  return out;
}

std::vector<Invitation> GameStore::Tx::invitations(const std::string& game, const std::string& inviter) {
  auto s = db_.prepare(
      "SELECT uuid, nickname, headurl, status FROM invitations WHERE game = ?1 AND inviter = ?2 ORDER BY position");
  s.bind(1, game).bind(2, inviter);
  std::vector<Invitation> out;
  while (s.step()) out.push_back({s.text(0), s.text(1), s.text(2), s.int64(3)});
  return out;
}

void GameStore::Tx::saveInvitation(const std::string& game, const std::string& inviter, const Invitation& inv) {
  if (inv.status < 0 || inv.status > 2) throw StoreError("an invitation status is 0, 1 or 2");
  // A new invitation goes to the end of the list; an update keeps its place.
  auto s = db_.prepare(
      "INSERT INTO invitations(game, inviter, uuid, nickname, headurl, status, position)"
      " VALUES(?1, ?2, ?3, ?4, ?5, ?6,"
      "   (SELECT COALESCE(MAX(position), 0) + 1 FROM invitations WHERE game = ?1 AND inviter = ?2))"
      " ON CONFLICT(game, inviter, uuid) DO UPDATE SET nickname = ?4, headurl = ?5, status = ?6");
  s.bind(1, game).bind(2, inviter).bind(3, inv.uuid).bind(4, inv.nickname).bind(5, inv.headurl).bind(6, inv.status);
  s.run();
}

bool GameStore::Tx::removeInvitation(const std::string& game, const std::string& inviter, const std::string& uuid) {
  auto s = db_.prepare("DELETE FROM invitations WHERE game = ?1 AND inviter = ?2 AND uuid = ?3");
  s.bind(1, game).bind(2, inviter).bind(3, uuid);
  s.run();
  return db_.changes() > 0;
}

bool GameStore::Tx::hasTiers(const std::string& game, const std::string& op) {
  auto s = db_.prepare("SELECT 1 FROM cash_tiers WHERE game = ?1 AND op = ?2 LIMIT 1");
  s.bind(1, game).bind(2, op);
  return s.step();
}

std::optional<CashTier> GameStore::Tx::findTier(const std::string& game, const std::string& op,
                                                const std::string& tier) {
  auto s = db_.prepare("SELECT amount, need_videos FROM cash_tiers WHERE game = ?1 AND op = ?2 AND tier = ?3");
  s.bind(1, game).bind(2, op).bind(3, tier);
  if (!s.step()) return std::nullopt;
  return CashTier{game, op, tier, s.int64(0), s.int64(1)};
}

void GameStore::Tx::saveTier(const CashTier& t) {
  auto s = db_.prepare(
      "INSERT INTO cash_tiers(game, op, tier, amount, need_videos) VALUES(?1, ?2, ?3, ?4, ?5)"
      " ON CONFLICT(game, op, tier) DO UPDATE SET amount = ?4, need_videos = ?5");
  s.bind(1, t.game).bind(2, t.op).bind(3, t.tier).bind(4, t.amount).bind(5, t.needVideos);
  s.run();
}

bool GameStore::Tx::removeTier(const std::string& game, const std::string& op, const std::string& tier) {
  auto s = db_.prepare("DELETE FROM cash_tiers WHERE game = ?1 AND op = ?2 AND tier = ?3");
  s.bind(1, game).bind(2, op).bind(3, tier);
  s.run();
  return db_.changes() > 0;
}

std::vector<CashTier> GameStore::Tx::tiers(const std::string& game) {
  auto s = db_.prepare("SELECT op, tier, amount, need_videos FROM cash_tiers WHERE game = ?1 ORDER BY op, amount, tier");
  s.bind(1, game);
  std::vector<CashTier> out;
  while (s.step()) out.push_back({game, s.text(0), s.text(1), s.int64(2), s.int64(3)});
  return out;
}

bool GameStore::Tx::hasWithdrawal(const std::string& game, const std::string& openid, const std::string& op,
                                  const std::string& tier) {
  auto s = db_.prepare("SELECT 1 FROM withdrawals WHERE game = ?1 AND openid = ?2 AND op = ?3 AND tier = ?4");
  s.bind(1, game).bind(2, openid).bind(3, op).bind(4, tier);
  return s.step();
}

std::optional<int64_t> GameStore::Tx::insertWithdrawal(const Withdrawal& w) {
  auto s = db_.prepare(
      "INSERT INTO withdrawals(game, openid, op, tier, amount, goods_id, channel, os, created_ms)"
      " VALUES(?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9) ON CONFLICT(game, openid, op, tier) DO NOTHING");
  s.bind(1, w.game).bind(2, w.openid).bind(3, w.op).bind(4, w.tier).bind(5, w.amount).bind(6, w.goodsId);
  s.bind(7, w.channel).bind(8, w.os).bind(9, w.createdMs);
  s.run();
  if (db_.changes() == 0) return std::nullopt;
  return db_.lastInsertRowid();
}

std::vector<Withdrawal> GameStore::Tx::withdrawals(const std::string& game, const std::string& openid) {
  auto s = db_.prepare(
      "SELECT id, game, openid, op, tier, amount, goods_id, channel, os, created_ms FROM withdrawals"
      " WHERE game = ?1 AND (?2 = '' OR openid = ?2) ORDER BY id");
  s.bind(1, game).bind(2, openid);
  std::vector<Withdrawal> out;
  while (s.step()) out.push_back(readWithdrawal(s));
  return out;
}

int64_t GameStore::Tx::insertEmailRequest(const EmailRequest& r) {
  auto s = db_.prepare("INSERT INTO email_requests(game, os, email, created_ms) VALUES(?1, ?2, ?3, ?4)");
  s.bind(1, r.game).bind(2, r.os).bind(3, r.email).bind(4, r.createdMs);
  s.run();
  return db_.lastInsertRowid();
}

std::vector<EmailRequest> GameStore::Tx::emailRequests(const std::string& game) {
  auto s = db_.prepare("SELECT id, game, os, email, created_ms FROM email_requests WHERE game = ?1 ORDER BY id");
  s.bind(1, game);
  std::vector<EmailRequest> out;
  while (s.step()) out.push_back({s.int64(0), s.text(1), s.int64(2), s.text(3), s.int64(4)});
  return out;
}

std::optional<std::string> GameStore::Tx::gameSetting(const std::string& game) {
  auto s = db_.prepare("SELECT setting FROM game_settings WHERE game = ?1");
  s.bind(1, game);
  if (!s.step()) return std::nullopt;
  return s.text(0);
}

void GameStore::Tx::saveGameSetting(const std::string& game, const std::string& settingJson) {
  auto s = db_.prepare(
      "INSERT INTO game_settings(game, setting) VALUES(?1, ?2) ON CONFLICT(game) DO UPDATE SET setting = ?2");
  s.bind(1, game).bind(2, settingJson);
  s.run();
}

std::vector<PushEntry> GameStore::Tx::pushList() {
  auto s = db_.prepare("SELECT game_name, push_detailed, big_icon, icon_url, download_url FROM push_list ORDER BY id");
  std::vector<PushEntry> out;
  while (s.step()) out.push_back({s.text(0), s.text(1), s.text(2), s.text(3), s.text(4)});
  return out;
}

void GameStore::Tx::addPush(const PushEntry& e) {
  auto s = db_.prepare(
      "INSERT INTO push_list(game_name, push_detailed, big_icon, icon_url, download_url) VALUES(?1, ?2, ?3, ?4, ?5)");
  s.bind(1, e.name).bind(2, e.detailed).bind(3, e.bigIcon).bind(4, e.icon).bind(5, e.download);
  s.run();
}

void GameStore::Tx::clearPush() { db_.exec("DELETE FROM push_list"); }
