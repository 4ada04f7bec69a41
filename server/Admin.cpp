/*
 * Builds the admin command tree and runs the one verb that the command line names. While CLI11
 * parses, option values land in one shared AdminState and the chosen verb's callback stores a
 * closure in command.action; runAdmin then opens the store and calls that closure. The closures
 * read the state only when they run, reach the database through store.read or store.write, and
 * print their result, mostly as JSON. A refusal is a thrown exception, which runAdmin turns into a
 * message and an exit code. The tree must therefore be defined, then parsed, then run.
 */
#include "server/Admin.h"

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <stdexcept>

#include <nlohmann/json.hpp>

#include "core/CashCents.h"
#include "core/CashSignature.h"
#include "engine/Clock.h"
#include "server/AdminValues.h"
#include "server/GameOperations.h"
#include "server/GameSettingRules.h"
#include "server/GameStore.h"
#include "server/Requests.h"
#include "server/ServerClock.h"

namespace {

using Json = nlohmann::ordered_json;

// One set of option values for all verbs. A group accepts exactly one verb per run, so verbs can
// share a field: friendLevel serves both "account set" and "tier set". A value alone does not tell
// whether its option was given; a verb that needs to know asks the option's count().
struct AdminState {
  std::string game = "Pellaro";
  std::string openid, nickname, headurl, inviteCode, uuid, op, goodsId, jsonText, file;
  std::string name, detailed, bigIcon, icon, download;
  int64_t verified = 1, videos = 0, friendLevel = 0, friendExp = 0, nextExp = 0, status = 0, blocked = 0;
  bool keepTiers = false, friendshipTable = false, walletTable = false;
  int64_t amount = 0, needVideos = 0;
  std::string clockAt;
  int64_t clockOffset = 0;
};

// Text that is not valid UTF-8 is printed with replacement characters. The strict handler would
// throw instead, and since verbs print after their write, the run would then report an error for a
// change already made.
void print(std::ostream& out, const Json& j) {
  out << j.dump(2, ' ', false, Json::error_handler_t::replace) << "\n";
}

Json accountJson(const Account& a) {
  Json j;
  j["game"] = a.game;
  j["openid"] = a.openid;
  j["nickname"] = a.nickname;
  j["headurl"] = a.headurl;
  j["invite_code"] = a.inviteCode;
  // Flags are printed as 0 or 1, the same form in which --verified and --blocked take them.
  j["verified"] = a.verified ? 1 : 0;
  j["videos"] = a.videos;
  j["friend_level"] = a.friendLevel;
  j["friend_exp"] = a.friendExp;
  j["next_exp"] = a.nextExp;
  j["blocked"] = a.blocked ? 1 : 0;
  return j;
}

Json invitationJson(const Invitation& i) {
  Json j;
  j["uuid"] = i.uuid;
  j["nickname"] = i.nickname;
  j["headurl"] = i.headurl;
  j["status"] = i.status;
  return j;
}

Json tierJson(const CashTier& t) {
  Json j;
  j["game"] = t.game;
  j["op"] = t.op;
  j["tier"] = t.tier;
  j["amount"] = t.amount;
  j["need_videos"] = t.needVideos;
  j["list"] = t.friendship ? "friendship" : "wallet";
  // Only a friendship tier has a level to show, so scripts must expect the key to be missing on
  // wallet tiers.
  if (t.friendship) j["friend_level"] = t.friendLevel;
  return j;
}

Json withdrawalJson(const Withdrawal& w) {
  Json j;
  j["id"] = w.id;
  j["game"] = w.game;
  j["openid"] = w.openid;
  j["op"] = w.op;
  j["tier"] = w.tier;
  j["amount"] = w.amount;
  j["goods_id"] = w.goodsId;
  j["channel"] = w.channel;
  j["os"] = w.os;
  j["created_ms"] = w.createdMs;
  return j;
}

Json pushJson(const PushEntry& e) {
  Json j;
  j["game_name"] = e.name;
  j["push_detailed"] = e.detailed;
  j["big_icon"] = e.bigIcon;
  j["icon_url"] = e.icon;
  j["download_url"] = e.download;
  return j;
}

template <class T, class F>
Json listJson(const std::vector<T>& items, F toJson) {
  // Starting from an explicit array makes an empty list print as []; a default Json would print as
  // null.
  Json a = Json::array();
  for (const T& t : items) a.push_back(toJson(t));
  return a;
}

constexpr std::uintmax_t kMaxFileBytes = 1 << 20;

// A settings or table file: a regular file of at most a mebibyte (a device or a pipe could
// never end).
std::string readFile(const std::string& path) {
  std::error_code ec;
  const auto status = std::filesystem::status(path, ec);
  // status() follows symbolic links, so a link to a regular file passes these checks and a link to
  // a device does not.
  if (ec || !std::filesystem::exists(status)) throw std::runtime_error(path + ": no such file");
  if (!std::filesystem::is_regular_file(status)) throw std::runtime_error(path + ": not a regular file");
  // When the size cannot be read, file_size returns the largest uintmax_t, so that case is refused
  // here as well.
  if (std::filesystem::file_size(path, ec) > kMaxFileBytes || ec)
    throw std::runtime_error(path + ": larger than " + std::to_string(kMaxFileBytes) + " bytes");
  std::ifstream in(path, std::ios::binary);
  if (!in) throw std::runtime_error(path + ": cannot be read");
  // The buffer is one byte longer than the limit so that a file which grew after the size check is
  // still noticed: 1048577 bytes read means too large, while 1048576 is the most that passes.
  std::string text(kMaxFileBytes + 1, '\0');
  in.read(text.data(), std::streamsize(text.size()));
  // A file shorter than the buffer ends the read early, which is the normal case; gcount() tells
  // how many bytes really came, and the padding after them is cut off.
  text.resize(std::size_t(in.gcount()));
  if (text.size() > kMaxFileBytes) throw std::runtime_error(path + ": larger than " + std::to_string(kMaxFileBytes) + " bytes");
  return text;
}

// Makes an option check that works on the typed text, before CLI11 converts it to a number. CLI11
// takes an empty answer as valid and any other text as the error message. The lambda holds its own
// copies of the limits and the range text because it lives on inside the option after this
// function returns.
CLI::Validator wholeNumber(int64_t min, int64_t max) {
  const std::string range = "a whole number from " + std::to_string(min) + " to " + std::to_string(max);
  return CLI::Validator(
      [min, max, range](std::string& text) -> std::string {
        return readWholeNumber(text, min, max) ? "" : "\"" + text + "\" is not " + range;
      },
      "INT " + std::to_string(min) + ".." + std::to_string(max));
}

const CLI::Validator kCount = wholeNumber(0, INT32_MAX);

// The game must be one this server serves, so that what is set up here is ever used.
void requireServed(GameStore::Tx& tx, const std::string& game) {
  // Callers run this first inside their write callback, so the throw comes before that callback
  // has saved anything.
  if (!tx.servesGame(game))
    throw std::runtime_error("this server does not serve the game \"" + game + "\"; add it first with: admin game add --game " + game);
}

// Adds a subcommand whose parse callback merely stores the action; nothing touches the database
// until runAdmin calls it. The action is copied into the callback, but command is held by
// reference and must still exist when the line is parsed. Verbs that have to ask whether an option
// was given set up their callback by hand, since they need the option pointers first.
CLI::App* verb(CLI::App& group, const char* name, const char* help, AdminCommand& command,
               std::function<int(GameStore&, std::ostream&)> action) {
  CLI::App* v = group.add_subcommand(name, help);
  v->callback([&command, action] { command.action = action; });
  return v;
}

// Gives every verb that uses it the same --game with the same default; capture_default_str makes
// the help text show that default.
void gameOption(CLI::App* v, AdminState& s) {
  v->add_option("--game", s.game, "Game name as the client sends it")->capture_default_str();
}

void defineGame(CLI::App& admin, AdminCommand& command, AdminState& s) {
  CLI::App* group = admin.add_subcommand("game", "The games this server serves; requests for any other are refused");
  group->require_subcommand(1);

  CLI::App* add = verb(*group, "add", "Serve a game", command, [&s](GameStore& store, std::ostream& out) {
    // The limit counts bytes, not characters, so a name in a multi-byte script reaches it with
    // fewer letters. The check stands before the write, so a refused name never reaches the store.
    if (s.game.empty() || s.game.size() > kMaxGameBytes || !CashSignature::fieldFits(s.game))
      throw std::runtime_error("a game name has 1 to " + std::to_string(kMaxGameBytes) +
                               " bytes and no \"&\", \"=\" or control characters");
    store.write([&](GameStore::Tx& tx) { tx.addGame(s.game); });
    out << "serving " << s.game << "\n";
    return 0;
  });
  gameOption(add, s);

  CLI::App* remove = verb(*group, "remove", "Stop serving a game (its data stays)", command,
                          [&s](GameStore& store, std::ostream& out) {
                            // removeGame answers whether there was such a game; a mistyped name
                            // therefore ends in an error and not in a false "removed".
                            if (!store.write([&](GameStore::Tx& tx) { return tx.removeGame(s.game); }))
                              throw std::runtime_error("the game " + s.game + " is not served");
                            out << "removed\n";
                            return 0;
                          });
  gameOption(remove, s);

  verb(*group, "list", "Print the games served", command, [](GameStore& store, std::ostream& out) {
    Json names = Json::array();
    for (const std::string& g : store.read([](GameStore::Tx& tx) { return tx.games(); })) names.push_back(g);
    print(out, names);
    return 0;
  });
}

// "set" creates or updates: it loads the account if there is one, overwrites only the fields whose
// options were given, and saves the whole record. "show" and "list" only read.
void defineAccount(CLI::App& admin, AdminCommand& command, AdminState& s) {
  CLI::App* group = admin.add_subcommand("account", "Player accounts: verification, watched videos, friendship");
  group->require_subcommand(1);

  CLI::App* set = group->add_subcommand("set", "Create an account or change the fields given");
  gameOption(set, s);
  set->add_option("--openid", s.openid, "Account id")->required();
  auto* nickname = set->add_option("--nickname", s.nickname, "Shown name");
  auto* headurl = set->add_option("--headurl", s.headurl, "Head picture URL");
  auto* invite = set->add_option("--invite-code", s.inviteCode, "Invite code");
  auto* verified = set->add_option("--verified", s.verified, "Identity verified (1) or not (0)")->check(wholeNumber(0, 1));
  auto* videos = set->add_option("--videos", s.videos, "Rewarded videos watched")->check(kCount);
  auto* level = set->add_option("--friend-level", s.friendLevel, "Friendship level")->check(kCount);
  auto* exp = set->add_option("--friend-exp", s.friendExp, "Friendship points")->check(kCount);
  auto* next = set->add_option("--next-exp", s.nextExp, "Points of the next level")->check(kCount);
  auto* blocked = set->add_option("--blocked", s.blocked, "Blocked (1): no login, credit or payment; or not (0)")
                      ->check(wholeNumber(0, 1));
  // Two nested lambdas: the outer one runs at parse time and stores the inner one, which runAdmin
  // calls later. The option pointers are copied into both, but the options belong to the CLI::App,
  // so the app must outlive the run.
  set->callback([&command, &s, nickname, headurl, invite, verified, videos, level, exp, next, blocked] {
    command.action = [&s, nickname, headurl, invite, verified, videos, level, exp, next, blocked](GameStore& store,
                                                                                                 std::ostream& out) {
      // Finding, changing and saving happen in one write callback on the same Tx, so the fields
      // that are kept come from the record this write itself read.
      Account a = store.write([&](GameStore::Tx& tx) {
        std::optional<Account> found = tx.findAccount(s.game, s.openid);
        // A new account starts from Account's own defaults, not from those in AdminState: without
        // --verified it gets what Account{} holds, whatever s.verified says.
        Account acc = found.value_or(Account{});
        acc.game = s.game;
        acc.openid = s.openid;
        // count() is zero for an option left out. With "--openid a --videos 5" only videos
        // changes; the nickname stays, although s.nickname is empty. Testing the values instead
        // would make it impossible to set a field back to 0 or to empty text.
        if (nickname->count()) acc.nickname = s.nickname;
        if (headurl->count()) acc.headurl = s.headurl;
        if (invite->count()) acc.inviteCode = s.inviteCode;
        if (verified->count()) acc.verified = s.verified != 0;
        if (videos->count()) acc.videos = s.videos;
        if (level->count()) acc.friendLevel = s.friendLevel;
        if (exp->count()) acc.friendExp = s.friendExp;
        if (next->count()) acc.nextExp = s.nextExp;
        if (blocked->count()) acc.blocked = s.blocked != 0;
        tx.saveAccount(acc);
        // Blocking also ends the account's sessions, in the same write as the flag. The test is on
        // the saved account, so it also holds when an already blocked account is changed without
        // --blocked.
        if (acc.blocked) tx.endSessions(acc.game, acc.openid);
        return acc;
      });
      print(out, accountJson(a));
      return 0;
    };
  });

  CLI::App* show = verb(*group, "show", "Print one account", command, [&s](GameStore& store, std::ostream& out) {
    auto a = store.read([&](GameStore::Tx& tx) { return tx.findAccount(s.game, s.openid); });
    if (!a) throw std::runtime_error("no account " + s.openid + " in game " + s.game);
    print(out, accountJson(*a));
    return 0;
  });
  gameOption(show, s);
  show->add_option("--openid", s.openid, "Account id")->required();

  CLI::App* list = verb(*group, "list", "Print every account of a game", command, [&s](GameStore& store, std::ostream& out) {
    print(out, listJson(store.read([&](GameStore::Tx& tx) { return tx.accounts(s.game); }), accountJson));
    return 0;
  });
  gameOption(list, s);
}

void defineInvite(CLI::App& admin, AdminCommand& command, AdminState& s) {
  CLI::App* group = admin.add_subcommand("invite", "Invitations an account sent (status 0, 1 or 2)");
  group->require_subcommand(1);

  CLI::App* set = verb(*group, "set", "Add an invitation or change its status", command,
                       [&s](GameStore& store, std::ostream& out) {
                         // The braces fill the fields by position: uuid, nickname, headurl,
                         // status. Unlike "account set", this does not read the old record first,
                         // so a --nickname or --headurl left out is handed to saveInvitation as
                         // empty text.
                         Invitation inv{s.uuid, s.nickname, s.headurl, s.status};
                         store.write([&](GameStore::Tx& tx) { tx.saveInvitation(s.game, s.openid, inv); });
                         print(out, invitationJson(inv));
                         return 0;
                       });
  gameOption(set, s);
  set->add_option("--openid", s.openid, "The inviting account")->required();
  set->add_option("--uuid", s.uuid, "The invited friend's id")->required();
  set->add_option("--status", s.status, "0 not authorised, 1 logged in, 2 completed")->required()->check(wholeNumber(0, 2));
  set->add_option("--nickname", s.nickname, "The friend's name");
  set->add_option("--headurl", s.headurl, "The friend's head picture URL");

  CLI::App* remove = verb(*group, "remove", "Remove an invitation", command, [&s](GameStore& store, std::ostream& out) {
    // The answer tells whether an invitation was there to remove; none is an error, so a wrong id
    // does not look like success.
    if (!store.write([&](GameStore::Tx& tx) { return tx.removeInvitation(s.game, s.openid, s.uuid); }))
      throw std::runtime_error("no invitation " + s.uuid + " from " + s.openid);
    out << "removed\n";
    return 0;
  });
  gameOption(remove, s);
  remove->add_option("--openid", s.openid, "The inviting account")->required();
  remove->add_option("--uuid", s.uuid, "The invited friend's id")->required();

  CLI::App* list = verb(*group, "list", "Print the invitations of an account", command,
                        [&s](GameStore& store, std::ostream& out) {
                          print(out, listJson(store.read([&](GameStore::Tx& tx) { return tx.invitations(s.game, s.openid); }),
                                              invitationJson));
                          return 0;
                        });
  gameOption(list, s);
  list->add_option("--openid", s.openid, "The inviting account")->required();
}

// A gameCash request names only its amount: a wallet tier and a friendship tier of one amount
// would be one tier, paid once, and its friendship level would hold for the wallet's too.
void saveTierOfItsList(GameStore::Tx& tx, const CashTier& t) {
  // The lookup uses the tier key within one game and op. With a wallet tier "500" in place, a
  // friendship tier of 500 cents is refused, while another wallet tier of 500 goes on to saveTier,
  // which is how a change to an existing tier gets through.
  const std::optional<CashTier> there = tx.findTier(t.game, t.op, t.tier);
  if (there && there->friendship != t.friendship) {
    const char* list = there->friendship ? "friendship" : "wallet";
    throw std::runtime_error("the " + t.op + " tier of " + std::to_string(t.amount) + " cents is already a " + list +
                             " tier; a wallet tier and a friendship tier cannot have the same amount (remove it first)");
  }
  tx.saveTier(t);
}

// The text that identifies a tier within its game and op: the product number for userCash, the
// amount in cents for gameCash, so 5 dollars is "500". "set" and "remove" both take it from here
// and must agree on it, or a saved tier could not be found again.
std::string tierKey(const AdminState& s) {
  if (s.op == "userCash") {
    if (s.goodsId.empty() || s.goodsId.find_first_not_of("0123456789") != std::string::npos)
      throw std::runtime_error("a userCash tier needs --goods-id with a product number in digits");
    return s.goodsId;
  }
  // Only gameCash gets this far, because --op accepts just the two names. "remove" does not
  // require --amount; without it the key is "0", an amount that "tier set" does not accept.
  return std::to_string(s.amount);
}

void defineTier(CLI::App& admin, AdminCommand& command, AdminState& s) {
  CLI::App* group = admin.add_subcommand(
      "tier", "Cash-out tiers; a game pays only the tiers it lists");
  group->require_subcommand(1);
  // Shared by "set" and "remove", so both know the same two ops. The membership check is what lets
  // tierKey treat everything other than userCash as gameCash.
  auto opOption = [&s](CLI::App* v) {
    v->add_option("--op", s.op, "gameCash (a tier is its amount) or userCash (a tier is its product number)")
        ->required()
        ->check(CLI::IsMember({"gameCash", "userCash"}));
  };

  CLI::App* set = group->add_subcommand("set", "Add or change a tier");
  gameOption(set, s);
  opOption(set);
  set->add_option("--amount", s.amount, "Amount in cents")->required()->check(wholeNumber(1, INT32_MAX));
  set->add_option("--goods-id", s.goodsId, "Product number (userCash)");
  set->add_option("--need-videos", s.needVideos, "Videos the account must have watched")->check(kCount);
  auto* friendLevel = set->add_option("--friend-level", s.friendLevel, "A friendship tier (gameCash) from this friendship level")
                          ->check(kCount);
  set->callback([&command, &s, friendLevel] {
    command.action = [&s, friendLevel](GameStore& store, std::ostream& out) {
      // Giving --friend-level at all makes this a friendship tier, even with level 0. A test on
      // the value would turn "--friend-level 0" into a wallet tier.
      const bool friendship = friendLevel->count() > 0;
      if (friendship && s.op != "gameCash") throw std::runtime_error("a friendship tier is a gameCash tier");
      // For userCash the key is the product number, and the amount is stored beside it as plain
      // data; for gameCash the key is the amount itself.
      CashTier t{s.game, s.op, tierKey(s), s.amount, s.needVideos, friendship, friendship ? s.friendLevel : 0};
      store.write([&](GameStore::Tx& tx) {
        requireServed(tx, s.game);
        saveTierOfItsList(tx, t);
      });
      print(out, tierJson(t));
      return 0;
    };
  });

  CLI::App* remove = verb(*group, "remove", "Remove a tier", command, [&s](GameStore& store, std::ostream& out) {
    const std::string key = tierKey(s);
    // The key alone selects the tier, with no word on its list: a gameCash amount belongs to
    // either the wallet or the friendship list, as saveTierOfItsList keeps them apart.
    if (!store.write([&](GameStore::Tx& tx) { return tx.removeTier(s.game, s.op, key); }))
      throw std::runtime_error("no " + s.op + " tier " + key);
    out << "removed\n";
    return 0;
  });
  gameOption(remove, s);
  opOption(remove);
  remove->add_option("--amount", s.amount, "Amount in cents (gameCash)")->check(wholeNumber(1, INT32_MAX));
  remove->add_option("--goods-id", s.goodsId, "Product number (userCash)");

  CLI::App* list = verb(*group, "list", "Print the tiers of a game", command, [&s](GameStore& store, std::ostream& out) {
    print(out, listJson(store.read([&](GameStore::Tx& tx) { return tx.tiers(s.game); }), tierJson));
    return 0;
  });
  gameOption(list, s);

  // Replaces one list of tiers from a table file. The flags choose both the reader for the table
  // and which old tiers make way; with neither flag the file is read as a wallet level table.
  CLI::App* import = verb(
      *group, "import",
      "Serve the game and replace its wallet (or friendship) tiers with the cash-outs of a table", command,
      [&s](GameStore& store, std::ostream& out) {
        // Reading and converting come before the write, so a missing file or a bad row stops the
        // verb while the old tiers are still in place.
        const std::string text = readFile(s.file);
        // Without this check the choice below would quietly take the friendship table when both
        // flags are given.
        if (s.friendshipTable && s.walletTable) throw std::runtime_error("--friendship and --wallet are two tables");
        const std::vector<CashTier> tiers = s.friendshipTable ? friendshipTiers(s.game, text, s.file)
                                            : s.walletTable   ? walletVariantTiers(s.game, text, s.file)
                                                              : walletLevelTiers(s.game, text, s.file);
        store.write([&](GameStore::Tx& tx) {
          // The import starts serving the game itself, whereas "tier set" demands that it is
          // served already.
          tx.addGame(s.game);
          // Only the list being imported is emptied: the flag passes on whether that is the
          // friendship or the wallet list, so importing one leaves the other alone.
          if (!s.keepTiers) tx.removeTiers(s.game, "gameCash", s.friendshipTable);
          // The wallet's tier table holds userCash tiers too, so those are replaced as well. The
          // other two tables have none and leave them untouched.
          if (!s.keepTiers && s.walletTable) tx.removeTiers(s.game, "userCash");
          // This comes after the removal, so old tiers of the same list cannot get in the way. An
          // amount that the other list already uses still throws.
          for (const CashTier& t : tiers) saveTierOfItsList(tx, t);
        });
        // Prints everything the game now lists, read back from the store, and not just the tiers
        // of this table.
        print(out, listJson(store.read([&](GameStore::Tx& tx) { return tx.tiers(s.game); }), tierJson));
        return 0;
      });
  gameOption(import, s);
  import->add_option("--file", s.file, R"(The game's table, e.g. resources/WorkSys/json/walletLevel.json: rows with "tixian" in dollars)")
      ->required();
  import->add_flag("--friendship", s.friendshipTable,
                   R"(A friendship table, e.g. resources/Social/shareTixian.json: each row's "level" is the friendship level its tier needs)");
  import->add_flag("--wallet", s.walletTable,
                   R"(The wallet's tier table, resources/Wallet/cashOutTiers.json: the gameCash and userCash tiers its variants ask for)");
  import->add_flag("--add", s.keepTiers, "Keep the other tiers of the list");
}

void defineSettings(CLI::App& admin, AdminCommand& command, AdminState& s) {
  CLI::App* group = admin.add_subcommand("settings", "The remote game settings sent with the server time");
  group->require_subcommand(1);

  CLI::App* set = verb(*group, "set", "Replace a game's settings with a JSON object", command,
                       [&s](GameStore& store, std::ostream& out) {
                         const std::string text = s.file.empty() ? s.jsonText : readFile(s.file);
                         // Exceptions are off, so bad text gives a discarded value; the next line
                         // turns it into a plain message.
                         Json setting = Json::parse(text, nullptr, false);
                         if (setting.is_discarded()) throw std::runtime_error("the settings are not JSON");
                         // The rules are checked before the write, so settings that break them
                         // never replace the ones in use.
                         if (auto problem = gameSettingProblem(setting)) throw std::runtime_error(*problem);
                         store.write([&](GameStore::Tx& tx) {
                           requireServed(tx, s.game);
                           // What is stored is the parsed value written out again without spacing,
                           // not the typed text. The ordered Json type keeps the keys in the order
                           // given.
                           tx.saveGameSetting(s.game, setting.dump());
                         });
                         print(out, setting);
                         return 0;
                       });
  gameOption(set, s);
  auto* json = set->add_option("--json", s.jsonText,
                               R"(Settings text, e.g. {"click_reward":3,"video_switch":[1,1,0]})");
  auto* file = set->add_option("--file", s.file, "Settings file (JSON)");
  json->excludes(file);
  set->require_option(1);

  CLI::App* show = verb(*group, "show", "Print a game's settings", command, [&s](GameStore& store, std::ostream& out) {
    auto text = store.read([&](GameStore::Tx& tx) { return tx.gameSetting(s.game); });
    if (!text) throw std::runtime_error("no settings for game " + s.game);
    // The stored text is parsed again only so that it prints indented like the other results.
    print(out, Json::parse(*text, nullptr, false));
    return 0;
  });
  gameOption(show, s);
}

// The clock as the server tells it now: its mode, and the time in local text and as the settings
// answer's "timestemp".
Json clockJson(const ServerClock& clock) {
  Json j;
  j["mode"] = ServerClock::modeName(clock.mode);
  // Saved in milliseconds but shown in seconds, the unit "clock offset" takes: 86400000 prints as
  // 86400.
  if (clock.mode == ServerClock::Mode::Offset) j["offset_s"] = clock.valueMs / 1000;
  const int64_t now = clock.nowMs(GameOperations::systemNowMs());
  j["now"] = engine::Clock::dateTime(engine::Clock::Seconds(std::chrono::seconds(now / 1000)));
  j["timestemp"] = now;
  return j;
}

// A local date-time the clients can take (years 1970 to 9999).
const CLI::Validator kClockTime(
    [](std::string& text) -> std::string {
      const auto at = engine::Clock::parseDateTime(text);
      // The limits apply to the parsed time in seconds since the epoch, so anything before its
      // start is negative and refused; kLastClockMs is in milliseconds, hence the division.
      if (!at || at->time_since_epoch().count() < 0 || at->time_since_epoch().count() > kLastClockMs / 1000)
        return "\"" + text + "\" is not a local date-time \"yyyy-MM-dd HH:mm:ss\" from 1970 to 9999";
      return "";
    },
    "\"yyyy-MM-dd HH:mm:ss\"");

void defineClock(CLI::App& admin, AdminCommand& command, AdminState& s) {
  CLI::App* group = admin.add_subcommand(
      "clock", "The server's time for the player's day (the settings answer's time, the daily payout limits)");
  group->require_subcommand(1);
  // Common end of the three verbs that change the clock: store it, then print the time it now
  // tells. They capture this lambda by value because it is a local that is gone by the time an
  // action runs.
  auto save = [](GameStore& store, std::ostream& out, const ServerClock& clock) {
    store.write([&](GameStore::Tx& tx) { tx.saveServerClock(clock); });
    print(out, clockJson(clock));
    return 0;
  };

  CLI::App* set = verb(*group, "set", "Stop the clock at a local date-time", command, [&s, save](GameStore& store, std::ostream& out) {
    // Used without a test because kClockTime has already parsed this same text. If that check is
    // ever taken off the option, a bad date would dereference an empty value here.
    const auto at = engine::Clock::parseDateTime(s.clockAt);
    // The parsed time counts seconds, and ServerClock holds milliseconds.
    return save(store, out, {ServerClock::Mode::Fixed, at->time_since_epoch().count() * 1000});
  });
  set->add_option("TIME", s.clockAt, "Local date-time, e.g. \"2027-01-02 10:00:00\"")->required()->check(kClockTime);

  CLI::App* offset = verb(*group, "offset", "Run the clock ahead of (or behind) the real time", command,
                          [&s, save](GameStore& store, std::ostream& out) {
                            return save(store, out, {ServerClock::Mode::Offset, s.clockOffset * 1000});
                          });
  offset->add_option("SECONDS", s.clockOffset, "Seconds added to the real time, e.g. 86400 for a day ahead")
      ->required()
      ->check(wholeNumber(-kMaxClockOffsetSeconds, kMaxClockOffsetSeconds));

  // A default ServerClock stands for the real time, so its default mode must keep that meaning.
  verb(*group, "real", "Tell the real time again", command,
       [save](GameStore& store, std::ostream& out) { return save(store, out, ServerClock{}); });
  verb(*group, "show", "Print the clock and the time it tells now", command, [](GameStore& store, std::ostream& out) {
    print(out, clockJson(store.read([](GameStore::Tx& tx) { return tx.serverClock(); })));
    return 0;
  });
}

// Entries can be added, listed or cleared all together. No verb changes a single one; that takes a
// clear and adding the list again.
void definePush(CLI::App& admin, AdminCommand& command, AdminState& s) {
  CLI::App* group = admin.add_subcommand("push", "The cross-promotion list of the push service");
  group->require_subcommand(1);

  CLI::App* add = verb(*group, "add", "Append a promoted game", command, [&s](GameStore& store, std::ostream& out) {
    PushEntry e{s.name, s.detailed, s.bigIcon, s.icon, s.download};
    store.write([&](GameStore::Tx& tx) { tx.addPush(e); });
    print(out, pushJson(e));
    return 0;
  });
  add->add_option("--name", s.name, "Game title")->required();
  add->add_option("--detailed", s.detailed, "Description");
  add->add_option("--big-icon", s.bigIcon, "Large picture URL");
  add->add_option("--icon", s.icon, "Small picture URL");
  add->add_option("--download", s.download, "Download link");

  verb(*group, "clear", "Empty the list", command, [](GameStore& store, std::ostream& out) {
    store.write([](GameStore::Tx& tx) { tx.clearPush(); });
    out << "cleared\n";
    return 0;
  });
  verb(*group, "list", "Print the list", command, [](GameStore& store, std::ostream& out) {
    print(out, listJson(store.read([](GameStore::Tx& tx) { return tx.pushList(); }), pushJson));
    return 0;
  });
}

Json ledgerEntryJson(const LedgerEntry& e) {
  Json j;
  j["entry_id"] = e.entryId;
  j["type"] = e.type;
  // Thousandths of a dollar: 1500 is 1.50 dollars.
  j["mills"] = e.mills;
  j["status"] = e.accepted ? "accepted" : "refused";
  // The reason appears only on refused entries, and the receipt below only when there is one, so
  // readers must not count on either key.
  if (!e.accepted) j["reason"] = e.reason;
  j["level"] = e.level;
  if (!e.receipt.empty()) j["receipt"] = e.receipt;
  j["entry_ms"] = e.entryMs;
  j["day"] = e.day;
  j["counted_ms"] = e.countedMs;
  return j;
}

void defineLedger(CLI::App& admin, AdminCommand& command, AdminState& s) {
  CLI::App* ledger = admin.add_subcommand(
      "ledger", "Print an account's books: every entry, accepted or refused with its reason, and the balance");
  gameOption(ledger, s);
  ledger->add_option("--openid", s.openid, "Account id")->required();
  ledger->callback([&command, &s] {
    command.action = [&s](GameStore& store, std::ostream& out) {
      Json j = store.read([&](GameStore::Tx& tx) {
        // An unknown account is an error, so that a mistyped id is not taken for an account with
        // empty books. The balance and the entries are read in this same callback, to belong
        // together.
        if (!tx.findAccount(s.game, s.openid)) throw std::runtime_error("no account " + s.openid + " in game " + s.game);
        Json books;
        books["game"] = s.game;
        books["openid"] = s.openid;
        // In thousandths of a dollar, as the entries are: a script adds them up exactly.
        books["balance_mills"] = tx.balanceMills(s.game, s.openid);
        books["entries"] = listJson(tx.ledger(s.game, s.openid), ledgerEntryJson);
        return books;
      });
      print(out, j);
      return 0;
    };
  });
}

void defineRecords(CLI::App& admin, AdminCommand& command, AdminState& s) {
  CLI::App* w = admin.add_subcommand("withdrawals", "Print the recorded withdrawals");
  gameOption(w, s);
  // Not required here, unlike in the ledger; left out, the store gets an empty account id.
  w->add_option("--openid", s.openid, "Only this account");
  w->callback([&command, &s] {
    command.action = [&s](GameStore& store, std::ostream& out) {
      print(out, listJson(store.read([&](GameStore::Tx& tx) { return tx.withdrawals(s.game, s.openid); }),
                          withdrawalJson));
      return 0;
    };
  });

  CLI::App* e = admin.add_subcommand("emails", "Print the e-mail payout requests");
  gameOption(e, s);
  e->callback([&command, &s] {
    command.action = [&s](GameStore& store, std::ostream& out) {
      auto list = store.read([&](GameStore::Tx& tx) { return tx.emailRequests(s.game); });
      print(out, listJson(list, [](const EmailRequest& r) {
              Json j;
              j["id"] = r.id;
              j["game"] = r.game;
              j["os"] = r.os;
              j["email"] = r.email;
              j["created_ms"] = r.createdMs;
              j["remote"] = r.remote;
              j["amount"] = r.amount;
              j["order_id"] = r.orderId;
              j["status"] = r.status;
              // A request still "filed" has no decision, so who decided and when are left out.
              if (r.status != "filed") {
                j["decided_by"] = r.decidedBy;
                j["decided_ms"] = r.decidedMs;
                // A paid request shows its payment reference, any other decided one its reason.
                // Both conditions must stay the same, or a value would appear under the wrong key.
                j[r.status == "paid" ? "reference" : "reason"] = r.status == "paid" ? r.reference : r.reason;
              }
              return j;
            }));
      return 0;
    };
  });
}

}  // namespace

// Must run before the parse, and command must stay where it is until the parse is over, because
// the verbs' callbacks write to it by reference.
void defineAdminCommands(CLI::App& admin, AdminCommand& command) {
  auto state = std::make_shared<AdminState>();
  // Keeps the option values alive for the stored action, which refers to them after this function
  // has returned. The shared_ptr<void> still deletes them as an AdminState, so the header need not
  // know that type.
  command.state = state;
  AdminState& s = *state;
  admin.add_option("--db", command.db, "Server database: an SQLite file, or a postgresql:// URL")->required();
  admin.require_subcommand(1);
  defineGame(admin, command, s);
  defineAccount(admin, command, s);
  defineInvite(admin, command, s);
  defineTier(admin, command, s);
  defineSettings(admin, command, s);
  defineClock(admin, command, s);
  definePush(admin, command, s);
  defineRecords(admin, command, s);
  defineLedger(admin, command, s);
}

int runAdmin(const AdminCommand& command, std::ostream& out, std::ostream& err) {
  // No action means that no verb's callback ran. Exit code 2 keeps this apart from a verb that
  // failed, which gives 1.
  if (!command.action) {
    err << "admin: no verb given (see admin --help)\n";
    return 2;
  }
  try {
    // Opened inside the try block, so a database that cannot be opened is reported in the same way
    // as a verb's own error.
    GameStore store(command.db, SqlOptions{1});
    return command.action(store, out);
  } catch (const std::exception& e) {
    err << "admin: " << e.what() << "\n";
    return 1;
  }
}
