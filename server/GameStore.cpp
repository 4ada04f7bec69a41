/*
 * Keeps the game server's data in SQL through an engine that a path or URL selects. Constructing a
 * store brings the schema up to date in one write transaction before anything else can use it.
 * After that, callers reach the tables through a Tx, which wraps the engine's open transaction and
 * holds no data of its own, so the methods called on one Tx commit or roll back together. Most
 * writes are single upserts or inserts that let a primary key or unique index decide about
 * duplicates, and the reads turn rows into plain structs by column position.
 */
#include "server/GameStore.h"

#include <string_view>

#include "core/EmailAddress.h"
#include "server/ForeignTables.h"

namespace {

// Each step takes the schema from its index to the next version; "{ID}" stands for the
// engine's generated row id.
constexpr std::string_view kSteps[] = {
    R"SQL(
CREATE TABLE IF NOT EXISTS accounts(
  game TEXT NOT NULL,
  openid TEXT NOT NULL,
  nickname TEXT NOT NULL DEFAULT '',
  headurl TEXT NOT NULL DEFAULT '',
  invite_code TEXT NOT NULL DEFAULT '',
  verified BIGINT NOT NULL DEFAULT 1,
  videos BIGINT NOT NULL DEFAULT 0,
  friend_level BIGINT NOT NULL DEFAULT 0,
  friend_exp BIGINT NOT NULL DEFAULT 0,
  next_exp BIGINT NOT NULL DEFAULT 0,
  PRIMARY KEY(game, openid));
CREATE TABLE IF NOT EXISTS invitations(
  game TEXT NOT NULL,
  inviter TEXT NOT NULL,
  uuid TEXT NOT NULL,
  nickname TEXT NOT NULL DEFAULT '',
  headurl TEXT NOT NULL DEFAULT '',
  status BIGINT NOT NULL CHECK(status IN (0, 1, 2)),
  position BIGINT NOT NULL,
  PRIMARY KEY(game, inviter, uuid));
CREATE TABLE IF NOT EXISTS cash_tiers(
  game TEXT NOT NULL,
  op TEXT NOT NULL CHECK(op IN ('gameCash', 'userCash')),
  tier TEXT NOT NULL,
  amount BIGINT NOT NULL CHECK(amount > 0),
  need_videos BIGINT NOT NULL DEFAULT 0 CHECK(need_videos >= 0),
  PRIMARY KEY(game, op, tier));
CREATE TABLE IF NOT EXISTS withdrawals(
  id {ID},
  game TEXT NOT NULL,
  openid TEXT NOT NULL,
  op TEXT NOT NULL,
  tier TEXT NOT NULL,
  amount BIGINT NOT NULL,
  goods_id TEXT NOT NULL DEFAULT '',
  channel TEXT NOT NULL DEFAULT '',
  os BIGINT NOT NULL DEFAULT 0,
  created_ms BIGINT NOT NULL,
  UNIQUE(game, openid, op, tier));
CREATE TABLE IF NOT EXISTS email_requests(
  id {ID},
  game TEXT NOT NULL,
  os BIGINT NOT NULL,
  email TEXT NOT NULL,
  created_ms BIGINT NOT NULL);
CREATE TABLE IF NOT EXISTS game_settings(
  game TEXT PRIMARY KEY,
  setting TEXT NOT NULL);
CREATE TABLE IF NOT EXISTS push_list(
  id {ID},
  game_name TEXT NOT NULL,
  push_detailed TEXT NOT NULL,
  big_icon TEXT NOT NULL,
  icon_url TEXT NOT NULL,
  download_url TEXT NOT NULL);
)SQL",
    // The server serves only the games listed; a database of the first version goes on
    // serving the games it has tiers or settings for.
    R"SQL(
CREATE TABLE games(name TEXT PRIMARY KEY);
INSERT INTO games(name) SELECT game FROM cash_tiers UNION SELECT game FROM game_settings;
ALTER TABLE email_requests ADD COLUMN remote TEXT NOT NULL DEFAULT '';
CREATE TABLE payout_limits(
  kind TEXT NOT NULL,
  subject TEXT NOT NULL,
  day BIGINT NOT NULL,
  requests BIGINT NOT NULL,
  PRIMARY KEY(kind, subject));
)SQL",
    // An e-mail payout request names the amount it asks for; an address asks for an amount
    // once, so a request sent again (a retry after a lost answer, a replay) is not kept twice.
    R"SQL(
ALTER TABLE email_requests ADD COLUMN amount BIGINT NOT NULL DEFAULT 0;
ALTER TABLE email_requests ADD COLUMN address TEXT NOT NULL DEFAULT '';
CREATE UNIQUE INDEX email_requests_once ON email_requests(game, address, amount) WHERE amount > 0;
)SQL",
    // The server's clock for the player's day, one row for every server on the database; no
    // row is the real time.
    R"SQL(
CREATE TABLE server_clock(
  id BIGINT PRIMARY KEY CHECK(id = 1),
  mode TEXT NOT NULL CHECK(mode IN ('real', 'fixed', 'offset')),
  value_ms BIGINT NOT NULL);
)SQL",
    // A friendship tier is paid from a friendship level on; the tiers there were are the wallet's.
    R"SQL(
ALTER TABLE cash_tiers ADD COLUMN tier_list TEXT NOT NULL DEFAULT 'wallet'
  CHECK(tier_list = 'wallet' OR (tier_list = 'friendship' AND op = 'gameCash'));
ALTER TABLE cash_tiers ADD COLUMN friend_level BIGINT NOT NULL DEFAULT 0 CHECK(friend_level >= 0);
)SQL",
    // An e-mail payout request names the client's order: two players asking one address for
    // one amount are two requests, and only the retry of one order is the same request.
    R"SQL(
ALTER TABLE email_requests ADD COLUMN order_id TEXT NOT NULL DEFAULT '';
DROP INDEX email_requests_once;
CREATE UNIQUE INDEX email_requests_once ON email_requests(game, address, amount, order_id) WHERE amount > 0;
)SQL",
    // The books: accounts made by a login, their sessions, and a ledger per account of every
    // credit the game reported (refused ones kept with their reason) and every payment, in
    // thousandths of a dollar; a video receipt pays once.
    R"SQL(
ALTER TABLE accounts ADD COLUMN blocked BIGINT NOT NULL DEFAULT 0;
ALTER TABLE accounts ADD COLUMN balance_mills BIGINT NOT NULL DEFAULT 0;
ALTER TABLE email_requests ADD COLUMN openid TEXT NOT NULL DEFAULT '';
CREATE TABLE logins(
  game TEXT NOT NULL,
  kind TEXT NOT NULL,
  login_id TEXT NOT NULL,
  secret_hash TEXT NOT NULL,
  openid TEXT NOT NULL,
  created_ms BIGINT NOT NULL,
  PRIMARY KEY(game, kind, login_id));
CREATE TABLE sessions(
  token_hash TEXT PRIMARY KEY,
  game TEXT NOT NULL,
  openid TEXT NOT NULL,
  created_ms BIGINT NOT NULL);
CREATE TABLE ledger(
  id {ID},
  game TEXT NOT NULL,
  openid TEXT NOT NULL,
  entry_id TEXT NOT NULL,
  type TEXT NOT NULL,
  mills BIGINT NOT NULL,
  entry_ms BIGINT NOT NULL,
  level BIGINT NOT NULL DEFAULT 0,
  receipt TEXT NOT NULL DEFAULT '',
  day BIGINT NOT NULL,
  status TEXT NOT NULL CHECK(status IN ('accepted', 'refused')),
  reason TEXT NOT NULL DEFAULT '',
  counted_ms BIGINT NOT NULL,
  UNIQUE(game, openid, entry_id));
CREATE INDEX ledger_day ON ledger(game, openid, type, day);
CREATE TABLE video_receipts(
  receipt_id TEXT PRIMARY KEY,
  game TEXT NOT NULL,
  openid TEXT NOT NULL,
  used_ms BIGINT NOT NULL);
)SQL",
    // An e-mail payout request is decided by an operator of the console, once: paid with the
    // operator's reference or refused with a reason. Operators sign in with a salted slow hash;
    // their sessions and every change they make are kept.
    R"SQL(
ALTER TABLE email_requests ADD COLUMN status TEXT NOT NULL DEFAULT 'filed'
  CHECK(status IN ('filed', 'paid', 'refused'));
ALTER TABLE email_requests ADD COLUMN decided_by TEXT NOT NULL DEFAULT '';
ALTER TABLE email_requests ADD COLUMN decided_ms BIGINT NOT NULL DEFAULT 0;
ALTER TABLE email_requests ADD COLUMN reference TEXT NOT NULL DEFAULT '';
ALTER TABLE email_requests ADD COLUMN reason TEXT NOT NULL DEFAULT '';
CREATE TABLE operators(
  name TEXT PRIMARY KEY,
  password_hash TEXT NOT NULL,
  created_ms BIGINT NOT NULL);
CREATE TABLE console_sessions(
  token_hash TEXT PRIMARY KEY,
  operator TEXT NOT NULL,
  csrf TEXT NOT NULL,
  expires_ms BIGINT NOT NULL);
CREATE TABLE audit_log(
  id {ID},
  at_ms BIGINT NOT NULL,
  operator TEXT NOT NULL,
  action TEXT NOT NULL,
  subject TEXT NOT NULL,
  before_value TEXT NOT NULL,
  after_value TEXT NOT NULL);
)SQL",
    // What the game reported of an account's progress, the most it reported within the tables'
    // bounds; -1: never reported (a game built before the report).
    R"SQL(
ALTER TABLE accounts ADD COLUMN mission_points BIGINT NOT NULL DEFAULT -1;
ALTER TABLE accounts ADD COLUMN work_level BIGINT NOT NULL DEFAULT -1;
)SQL",
};
// The number of steps is the schema version, 9 with the steps above, so appending a step raises it
// by itself. A step that databases have already run is not run on them again: a change to the
// schema goes into a new step at the end, and reordering or removing steps would make stored
// versions point at the wrong ones.
constexpr int64_t kSchemaVersion = std::size(kSteps);

// These two words are stored in cash_tiers.tier_list and also stand in the CHECK of the schema
// step that adds the column; changing one here alone would make writes fail and stored tiers be
// misread.
constexpr const char* kWalletList = "wallet";
constexpr const char* kFriendshipList = "friendship";

// The inverse is the comparison with kFriendshipList where tiers are read: any other stored word
// reads as a wallet tier. The table's CHECK refuses a friendship tier whose op is not "gameCash".
const char* listOf(const CashTier& t) { return t.friendship ? kFriendshipList : kWalletList; }

// The form of the address that duplicates are judged by, stored in the address column beside the
// e-mail as it was typed. Inserting and looking up must both go through emailKey, or a request
// filed before would not be found.
std::string addressOf(const EmailRequest& r) { return emailKey(r.email); }

// Fills in the engine's id column type wherever a step has the placeholder; a step without one
// comes back unchanged.
std::string withIdColumn(std::string_view step, const std::string& id) {
  std::string sql(step);
  // The search goes on behind the inserted text, not at its start, so an id definition is never
  // scanned again: with a 10-character id put in at position 30, the next search starts at 40. The
  // 4 below is the length of "{ID}".
  for (auto at = sql.find("{ID}"); at != std::string::npos; at = sql.find("{ID}", at + id.size()))
    sql.replace(at, 4, id);
  return sql;
}

// Reads by position, so the SELECT lists of findAccount and accounts must both keep this order,
// with blocked last. The flags are stored as integers, and anything but 0 is true.
Account accountFrom(const SqlRows& r, std::size_t i) {
  Account a;
  a.game = r.text(i, 0);
  a.openid = r.text(i, 1);
  a.nickname = r.text(i, 2);
  a.headurl = r.text(i, 3);
  a.inviteCode = r.text(i, 4);
  a.verified = r.int64(i, 5) != 0;
  a.videos = r.int64(i, 6);
  a.friendLevel = r.int64(i, 7);
  a.friendExp = r.int64(i, 8);
  a.nextExp = r.int64(i, 9);
  a.blocked = r.int64(i, 10) != 0;
  return a;
}

// The columns of the e-mail request queries, in their order.
// Reads the columns id, game, os, email, created_ms, remote, amount, order_id, openid, status,
// decided_by, decided_ms, reference, reason: EmailRequest's order.
EmailRequest emailRequestFrom(const SqlRows& r, std::size_t i) {
  // Fills the struct by position, so the SELECT lists of emailRequests, emailRequest and
  // findEmailRequest, this list and the fields of EmailRequest change together. Several neighbours
  // are all text, such as reference and reason: swapping them would still compile and load each
  // into the other's field.
  return {r.int64(i, 0), r.text(i, 1), r.int64(i, 2),  r.text(i, 3),   r.int64(i, 4),  r.text(i, 5),  r.int64(i, 6),
          r.text(i, 7),  r.text(i, 8), r.text(i, 9),   r.text(i, 10),  r.int64(i, 11), r.text(i, 12), r.text(i, 13)};
}

}  // namespace

// The upgrade runs inside the constructor, so when it throws there is no store, and a store that
// exists has the schema its queries expect.
GameStore::GameStore(std::unique_ptr<SqlEngine> engine) : engine_(std::move(engine)) { upgradeSchema(); }

GameStore::GameStore(const std::string& where, const SqlOptions& options) : GameStore(openSqlEngine(where, options)) {}

// Runs the missing steps and records the new version in one transaction, so a failure part way
// leaves the database at its old version. A database at version 7 runs kSteps[7] and kSteps[8] and
// is then marked 9; one at version 0 runs them all. The version is read inside the function, so a
// repeated run starts from what is stored then.
void GameStore::upgradeSchema() {
  engine_->transact(SqlEngine::Kind::Write, [&](SqlTx& tx) {
    const int64_t version = engine_->lockedSchemaVersion(tx);
    // Must come before the rest: with a stored version of 10 the loop below would do nothing, but
    // the line after it would mark the database as 9, and the newer server would run its last step
    // a second time.
    if (version > kSchemaVersion)
      throw StoreError(engine_->describe() + " was written by a newer server (schema " + std::to_string(version) + ")");
    // Comes before the first step, while the database still has only the tables it had before this
    // upgrade.
    refuseForeignTables(*engine_, tx, kSteps);
    for (int64_t v = version; v < kSchemaVersion; ++v) tx.script(withIdColumn(kSteps[v], engine_->idColumn()));
    // An up-to-date database is not written to here.
    if (version != kSchemaVersion) engine_->setSchemaVersion(tx, kSchemaVersion);
  });
}

bool GameStore::Tx::servesGame(const std::string& game) {
  return !sql_.query("SELECT 1 FROM games WHERE name = $1", {game}).empty();
}

std::vector<std::string> GameStore::Tx::games() {
  SqlRows r = sql_.query("SELECT name FROM games ORDER BY name");
  std::vector<std::string> out;
  for (std::size_t i = 0; i < r.size(); ++i) out.push_back(r.text(i, 0));
  return out;
}

// Adding a game that is already listed changes nothing.
void GameStore::Tx::addGame(const std::string& game) {
  sql_.run("INSERT INTO games(name) VALUES ($1) ON CONFLICT (name) DO NOTHING", {game});
}

// Takes only the name off the list. Accounts, tiers, withdrawals and settings of the game stay in
// their tables and count again if the game is added back. False means it was not listed.
bool GameStore::Tx::removeGame(const std::string& game) {
  return sql_.run("DELETE FROM games WHERE name = $1", {game}) > 0;
}

std::optional<Account> GameStore::Tx::findAccount(const std::string& game, const std::string& openid) {
  SqlRows r = sql_.query(
      "SELECT game, openid, nickname, headurl, invite_code, verified, videos, friend_level, friend_exp, next_exp,"
      " blocked FROM accounts WHERE game = $1 AND openid = $2",
      {game, openid});
  // The primary key is game and openid, so there is one row or none.
  if (r.empty()) return std::nullopt;
  return accountFrom(r, 0);
}

// Writes every field of the struct, so change an account by loading it first: a fresh Account with
// only its key set would clear the nickname and put the counters back to 0. The balance, mission
// points and work level are not named in the statement; an existing row keeps them, and a new row
// gets the table's defaults.
void GameStore::Tx::saveAccount(const Account& a) {
  sql_.run(
      "INSERT INTO accounts(game, openid, nickname, headurl, invite_code, verified, videos, friend_level, friend_exp,"
      " next_exp, blocked) VALUES ($1, $2, $3, $4, $5, $6, $7, $8, $9, $10, $11)"
      " ON CONFLICT (game, openid) DO UPDATE SET nickname = excluded.nickname, headurl = excluded.headurl,"
      " invite_code = excluded.invite_code, verified = excluded.verified, videos = excluded.videos,"
      " friend_level = excluded.friend_level, friend_exp = excluded.friend_exp, next_exp = excluded.next_exp,"
      " blocked = excluded.blocked",
      {a.game, a.openid, a.nickname, a.headurl, a.inviteCode, int64_t(a.verified ? 1 : 0), a.videos, a.friendLevel,
       a.friendExp, a.nextExp, int64_t(a.blocked ? 1 : 0)});
}

// The SELECT yields its row only when the game is listed, so one statement checks the game and
// inserts the account. Nothing tells the caller which case it was: an unserved game and an
// existing account both leave the table as it is. The columns not named take the table's defaults,
// such as verified 1.
void GameStore::Tx::ensureAccount(const std::string& game, const std::string& openid) {
  sql_.queue(
      "INSERT INTO accounts(game, openid) SELECT $1, $2 WHERE EXISTS (SELECT 1 FROM games WHERE name = $1)"
      " ON CONFLICT (game, openid) DO NOTHING",
      {game, openid});
}

std::vector<Account> GameStore::Tx::accounts(const std::string& game) {
  SqlRows r = sql_.query(
      "SELECT game, openid, nickname, headurl, invite_code, verified, videos, friend_level, friend_exp, next_exp,"
      " blocked FROM accounts WHERE game = $1 ORDER BY openid",
      {game});
  std::vector<Account> out;
  for (std::size_t i = 0; i < r.size(); ++i) out.push_back(accountFrom(r, i));
  return out;
}

// Position gives the order in which the invitations were first saved; it is used for sorting only
// and is not handed out.
std::vector<Invitation> GameStore::Tx::invitations(const std::string& game, const std::string& inviter) {
  SqlRows r = sql_.query(
      "SELECT uuid, nickname, headurl, status FROM invitations WHERE game = $1 AND inviter = $2 ORDER BY position",
      {game, inviter});
  std::vector<Invitation> out;
  for (std::size_t i = 0; i < r.size(); ++i) out.push_back({r.text(i, 0), r.text(i, 1), r.text(i, 2), r.int64(i, 3)});
  return out;
}

// Positions count per game and inviter from 1, which COALESCE supplies for an empty list. With
// positions 1, 2 and 3 stored, removing 2 leaves a gap and the next new invitation gets 4.
void GameStore::Tx::saveInvitation(const std::string& game, const std::string& inviter, const Invitation& inv) {
  // The same range as the table's CHECK, tested first so that the caller gets a StoreError that
  // names the rule.
  if (inv.status < 0 || inv.status > 2) throw StoreError("an invitation status is 0, 1 or 2");
  // A new invitation goes to the end of the list; an update keeps its place.
  sql_.run(
      "INSERT INTO invitations(game, inviter, uuid, nickname, headurl, status, position)"
      " VALUES ($1, $2, $3, $4, $5, $6,"
      "   (SELECT COALESCE(MAX(position), 0) + 1 FROM invitations WHERE game = $1 AND inviter = $2))"
      " ON CONFLICT (game, inviter, uuid) DO UPDATE SET nickname = excluded.nickname, headurl = excluded.headurl,"
      " status = excluded.status",
      {game, inviter, inv.uuid, inv.nickname, inv.headurl, inv.status});
}

// The other invitations keep their positions; a gap does not disturb the order.
bool GameStore::Tx::removeInvitation(const std::string& game, const std::string& inviter, const std::string& uuid) {
  return sql_.run("DELETE FROM invitations WHERE game = $1 AND inviter = $2 AND uuid = $3", {game, inviter, uuid}) > 0;
}

std::optional<CashTier> GameStore::Tx::findTier(const std::string& game, const std::string& op,
                                                const std::string& tier) {
  SqlRows r = sql_.query(
      "SELECT amount, need_videos, tier_list, friend_level FROM cash_tiers WHERE game = $1 AND op = $2 AND tier = $3",
      {game, op, tier});
  if (r.empty()) return std::nullopt;
  return CashTier{game, op, tier, r.int64(0, 0), r.int64(0, 1), r.text(0, 2) == kFriendshipList, r.int64(0, 3)};
}

// The list is not part of the key. Saving tier "500" of gameCash as a friendship tier when it is a
// wallet tier does not add a second one but moves it to the other list, with the new amount and
// conditions. This is what keeps a tier in one list only. The table refuses an amount of 0 or less
// and negative conditions.
void GameStore::Tx::saveTier(const CashTier& t) {
  sql_.run(
      "INSERT INTO cash_tiers(game, op, tier, amount, need_videos, tier_list, friend_level)"
      " VALUES ($1, $2, $3, $4, $5, $6, $7)"
      " ON CONFLICT (game, op, tier) DO UPDATE SET amount = excluded.amount, need_videos = excluded.need_videos,"
      " tier_list = excluded.tier_list, friend_level = excluded.friend_level",
      {t.game, t.op, t.tier, t.amount, t.needVideos, listOf(t), t.friendLevel});
}

// Withdrawals already made for the tier stay, so if it is saved again under the same name, the
// accounts paid before still count as paid.
bool GameStore::Tx::removeTier(const std::string& game, const std::string& op, const std::string& tier) {
  return sql_.run("DELETE FROM cash_tiers WHERE game = $1 AND op = $2 AND tier = $3", {game, op, tier}) > 0;
}

// Clears one list and leaves the other, so the wallet's tiers can be replaced without losing the
// friendship tiers of the same op.
void GameStore::Tx::removeTiers(const std::string& game, const std::string& op, bool friendship) {
  sql_.run("DELETE FROM cash_tiers WHERE game = $1 AND op = $2 AND tier_list = $3",
           {game, op, friendship ? kFriendshipList : kWalletList});
}

// Sorted by op, then by the numeric amount, so 1000 comes after 500, which sorting by the tier's
// text would reverse.
std::vector<CashTier> GameStore::Tx::tiers(const std::string& game) {
  SqlRows r = sql_.query(
      "SELECT op, tier, amount, need_videos, tier_list, friend_level FROM cash_tiers WHERE game = $1"
      " ORDER BY op, amount, tier",
      {game});
  std::vector<CashTier> out;
  for (std::size_t i = 0; i < r.size(); ++i)
    out.push_back({game, r.text(i, 0), r.text(i, 1), r.int64(i, 2), r.int64(i, 3), r.text(i, 4) == kFriendshipList,
                   r.int64(i, 5)});
  return out;
}

// Starts from the game's row and joins the account and the tier with LEFT JOIN, so a served game
// gives exactly one row even when either is missing, and the caller can tell the cases apart. The
// withdrawal count is a subquery and does not depend on those joins.
CashOutFacts GameStore::Tx::cashOutFacts(const std::string& game, const std::string& openid, const std::string& op,
                                         const std::string& tier) {
  SqlRows r = sql_.query(
      "SELECT a.openid, a.verified, a.videos, t.amount, t.need_videos,"
      "   (SELECT COUNT(*) FROM withdrawals w WHERE w.game = $1 AND w.openid = $2 AND w.op = $3 AND w.tier = $4),"
      "   a.friend_level, t.tier_list, t.friend_level"
      " FROM games g"
      " LEFT JOIN accounts a ON a.game = g.name AND a.openid = $2"
      " LEFT JOIN cash_tiers t ON t.game = g.name AND t.op = $3 AND t.tier = $4"
      " WHERE g.name = $1",
      {game, openid, op, tier});
  CashOutFacts f;
  // No row means the game is not served; the other facts then keep their defaults and say nothing.
  if (r.empty()) return f;
  f.gameServed = true;
  // An account's openid is NOT NULL in its table, so a null here can only come from a join that
  // found no account. The amount below tells a missing tier in the same way.
  f.accountExists = !r.isNull(0, 0);
  // Without an account these columns are null, so the defaults stay. Verified is true by default:
  // check accountExists before relying on it.
  if (f.accountExists) {
    f.verified = r.int64(0, 1) != 0;
    f.videos = r.int64(0, 2);
    f.friendLevel = r.int64(0, 6);
  }
  if (!r.isNull(0, 3))
    f.tier = CashTier{game, op, tier, r.int64(0, 3), r.int64(0, 4), r.text(0, 7) == kFriendshipList, r.int64(0, 8)};
  // Counted by account, op and tier, so it is true even when the tier has since been removed.
  f.paid = r.int64(0, 5) > 0;
  return f;
}

// The unique key on game, openid, op and tier makes the decision, not an earlier check of the
// facts: of two requests for one tier, the second conflicts, inserts nothing and returns no id.
// The id in the struct is ignored, as the database assigns it.
std::optional<int64_t> GameStore::Tx::insertWithdrawal(const Withdrawal& w) {
  SqlRows r = sql_.query(
      "INSERT INTO withdrawals(game, openid, op, tier, amount, goods_id, channel, os, created_ms)"
      " VALUES ($1, $2, $3, $4, $5, $6, $7, $8, $9) ON CONFLICT (game, openid, op, tier) DO NOTHING RETURNING id",
      {w.game, w.openid, w.op, w.tier, w.amount, w.goodsId, w.channel, w.os, w.createdMs});
  if (r.empty()) return std::nullopt;
  return r.int64(0, 0);
}

// An empty openid selects the withdrawals of every account of the game. The order is that of the
// ids.
std::vector<Withdrawal> GameStore::Tx::withdrawals(const std::string& game, const std::string& openid) {
  SqlRows r = sql_.query(
      "SELECT id, game, openid, op, tier, amount, goods_id, channel, os, created_ms FROM withdrawals"
      " WHERE game = $1 AND ($2 = '' OR openid = $2) ORDER BY id",
      {game, openid});
  std::vector<Withdrawal> out;
  for (std::size_t i = 0; i < r.size(); ++i)
    out.push_back({r.int64(i, 0), r.text(i, 1), r.text(i, 2), r.text(i, 3), r.text(i, 4), r.int64(i, 5), r.text(i, 6),
                   r.text(i, 7), r.int64(i, 8), r.int64(i, 9)});
  return out;
}

// The conflict clause repeats "WHERE amount > 0" because the unique index is partial and is
// matched only with its condition. Order "A" for 500 sent twice is kept once, order "B" for 500 is
// a second request, and requests with amount 0 are inserted each time. The id and decision fields
// of the struct are not written; a new row starts as filed by the table's default.
std::optional<int64_t> GameStore::Tx::insertEmailRequest(const EmailRequest& r) {
  SqlRows rows = sql_.query(
      "INSERT INTO email_requests(game, os, email, created_ms, remote, amount, address, order_id, openid)"
      " VALUES ($1, $2, $3, $4, $5, $6, $7, $8, $9)"
      " ON CONFLICT (game, address, amount, order_id) WHERE amount > 0 DO NOTHING RETURNING id",
      {r.game, r.os, r.email, r.createdMs, r.remote, r.amount, addressOf(r), r.orderId, r.openid});
  if (rows.empty()) return std::nullopt;
  return rows.int64(0, 0);
}

// Asks with the same four values as the unique index, so it agrees with what insertEmailRequest
// would find.
bool GameStore::Tx::emailRequestFiled(const EmailRequest& r) {
  // Requests without an amount are outside the index and may repeat, so none counts as filed
  // before.
  if (r.amount <= 0) return false;
  return !sql_
              .query("SELECT 1 FROM email_requests WHERE game = $1 AND address = $2 AND amount = $3 AND order_id = $4"
                     " AND amount > 0",
                     {r.game, addressOf(r), r.amount, r.orderId})
              .empty();
}

std::vector<EmailRequest> GameStore::Tx::emailRequests(const std::string& game) {
  SqlRows r = sql_.query(
      "SELECT id, game, os, email, created_ms, remote, amount, order_id, openid, status, decided_by, decided_ms,"
      " reference, reason FROM email_requests WHERE game = $1 ORDER BY id",
      {game});
  std::vector<EmailRequest> out;
  for (std::size_t i = 0; i < r.size(); ++i) out.push_back(emailRequestFrom(r, i));
  return out;
}

std::optional<EmailRequest> GameStore::Tx::emailRequest(int64_t id) {
  SqlRows r = sql_.query(
      "SELECT id, game, os, email, created_ms, remote, amount, order_id, openid, status, decided_by, decided_ms,"
      " reference, reason FROM email_requests WHERE id = $1",
      {id});
  if (r.empty()) return std::nullopt;
  return emailRequestFrom(r, 0);
}

// The amount is not part of the search, and an order id can occur with several amounts or
// repeatedly with amount 0. The lowest id wins, so the answer stays the same when more rows
// follow.
std::optional<EmailRequest> GameStore::Tx::findEmailRequest(const std::string& game, const std::string& email,
                                                           const std::string& orderId) {
  SqlRows r = sql_.query(
      "SELECT id, game, os, email, created_ms, remote, amount, order_id, openid, status, decided_by, decided_ms,"
      " reference, reason FROM email_requests WHERE game = $1 AND address = $2 AND order_id = $3 ORDER BY id LIMIT 1",
      {game, emailKey(email), orderId});
  if (r.empty()) return std::nullopt;
  return emailRequestFrom(r, 0);
}

// Keeps one row per kind and subject, not one per day, so the table does not grow with time. With
// 3 requests stored for day 20, another on day 20 answers 4, and the first on day 21 answers 1.
// The CASE sees the row as it was before the update, so setting day in the same statement does not
// affect the comparison. A different day restarts the count, an earlier one too.
int64_t GameStore::Tx::countPayoutRequest(const std::string& kind, const std::string& subject, int64_t day) {
  return sql_
      .query(
          "INSERT INTO payout_limits(kind, subject, day, requests) VALUES ($1, $2, $3, 1)"
          " ON CONFLICT (kind, subject) DO UPDATE SET"
          " requests = CASE WHEN payout_limits.day = excluded.day THEN payout_limits.requests + 1 ELSE 1 END,"
          " day = excluded.day RETURNING requests",
          {kind, subject, day})
      .int64(0, 0);
}

std::optional<std::string> GameStore::Tx::gameSetting(const std::string& game) {
  SqlRows r = sql_.query("SELECT setting FROM game_settings WHERE game = $1", {game});
  if (r.empty()) return std::nullopt;
  return r.text(0, 0);
}

// Replaces the whole setting and stores the text as given; nothing here checks that it is valid
// JSON.
void GameStore::Tx::saveGameSetting(const std::string& game, const std::string& settingJson) {
  sql_.run(
      "INSERT INTO game_settings(game, setting) VALUES ($1, $2) ON CONFLICT (game) DO UPDATE SET setting = excluded.setting",
      {game, settingJson});
}

// Ordered by id, so entries come out in the order they were added. The list is one for the whole
// database, not one per game.
std::vector<PushEntry> GameStore::Tx::pushList() {
  SqlRows r = sql_.query("SELECT game_name, push_detailed, big_icon, icon_url, download_url FROM push_list ORDER BY id");
  std::vector<PushEntry> out;
  for (std::size_t i = 0; i < r.size(); ++i) out.push_back({r.text(i, 0), r.text(i, 1), r.text(i, 2), r.text(i, 3), r.text(i, 4)});
  return out;
}

// Has no unique key to conflict with: adding the same entry twice lists it twice.
void GameStore::Tx::addPush(const PushEntry& e) {
  sql_.run("INSERT INTO push_list(game_name, push_detailed, big_icon, icon_url, download_url) VALUES ($1, $2, $3, $4, $5)",
           {e.name, e.detailed, e.bigIcon, e.icon, e.download});
}

void GameStore::Tx::clearPush() { sql_.run("DELETE FROM push_list"); }

// Without a stored row the answer is a default ServerClock.
ServerClock GameStore::Tx::serverClock() {
  SqlRows r = sql_.query("SELECT mode, value_ms FROM server_clock WHERE id = 1");
  if (r.empty()) return {};
  const std::optional<ServerClock::Mode> mode = ServerClock::modeNamed(r.text(0, 0));
  // An unknown mode is an error and does not fall back to the default, which would silently change
  // the day that players are counted on.
  if (!mode) throw StoreError("the stored server clock has the unknown mode \"" + r.text(0, 0) + "\"");
  return {*mode, r.int64(0, 1)};
}

// The id is fixed at 1, so a save replaces the one row; the table's CHECK allows no other. The
// mode is stored by name, and modeName must give one of the words the CHECK lists.
void GameStore::Tx::saveServerClock(const ServerClock& clock) {
  sql_.run(
      "INSERT INTO server_clock(id, mode, value_ms) VALUES (1, $1, $2)"
      " ON CONFLICT (id) DO UPDATE SET mode = excluded.mode, value_ms = excluded.value_ms",
      {ServerClock::modeName(clock.mode), clock.valueMs});
}
