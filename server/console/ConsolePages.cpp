/*
 * Turns what the store holds into the HTML bodies of the console's pages. A page first copies what
 * it shows out of the store with store.read, then writes the text from the copies, so no read
 * stays open while the text is built. Small helpers make the table cells: those that take text
 * escape it, those that take numbers have nothing to escape. Changes leave through forms, which
 * post to paths of their own and carry the csrf field.
 */
#include "server/console/ConsolePages.h"

#include <nlohmann/json.hpp>

#include <map>

#include "core/Names.h"
#include "server/GameOperations.h"
#include "server/GameStore.h"
#include "server/console/ConsoleHtml.h"
#include "server/console/ConsoleStore.h"
#include "server/console/FormFields.h"

namespace {

std::string cell(const std::string& text) { return "<td>" + esc(text) + "</td>"; }
std::string num(int64_t v) { return "<td class=\"num\">" + std::to_string(v) + "</td>"; }
std::string cash(int64_t cents) { return "<td class=\"num\">" + money(cents) + "</td>"; }
// The books count thousandths of a dollar.
std::string millsText(int64_t m) {
  // Unsigned negation covers the lowest int64_t too. For -1250 v is 1250 and the result "-1.250";
  // for 7 the fraction "7" gets two zeros in front and the result is "0.007".
  const bool negative = m < 0;
  const uint64_t v = negative ? uint64_t(0) - uint64_t(m) : uint64_t(m);
  std::string frac = std::to_string(v % 1000);
  frac.insert(0, 3 - frac.size(), '0');
  return std::string(negative ? "-" : "") + std::to_string(v / 1000) + "." + frac;
}
std::string mills(int64_t m) { return "<td class=\"num\">" + millsText(m) + "</td>"; }

// The names go in as they are, without esc, so they must be literals of this code and not stored
// values.
std::string head(std::initializer_list<const char*> names) {
  std::string h = "<tr>";
  for (const char* n : names) h += std::string("<th>") + n + "</th>";
  return h + "</tr>\n";
}

// The status is also the class name, which gives paid, refused and filed their colours in the
// style sheet.
std::string statusCell(const std::string& status) {
  return "<td class=\"status-" + esc(status) + "\">" + esc(status) + "</td>";
}

std::string accountLink(const std::string& game, const std::string& openid) {
  // urlEncode comes first, for the query, and esc second, for the attribute around it; the other
  // way round the entities themselves would be encoded. The visible text needs esc alone.
  return "<a href=\"/account?game=" + esc(urlEncode(game)) + "&amp;openid=" + esc(urlEncode(openid)) + "\">" + esc(openid) +
         "</a>";
}

// A field that is absent and one sent empty look the same to the pages.
std::string valueOf(const QueryFields& q, const char* name) {
  const auto it = q.find(name);
  return it == q.end() ? std::string() : it->second;
}

// Both forms post to the same path and differ in the hidden decision field, pay or refuse; note
// carries the reference or the reason. The request's id within the element ids keeps the rows
// apart. required and maxlength bind the browser alone, so the handler of the post cannot rely on
// them.
std::string decisionForms(const EmailRequest& r, const std::string& csrf) {
  const std::string id = std::to_string(r.id);
  return "<td><form class=\"inline\" method=\"post\" action=\"/payouts/decide\">" + csrfField(csrf) +
         "<input type=\"hidden\" name=\"id\" value=\"" + id +
         "\"><input type=\"hidden\" name=\"decision\" value=\"pay\"><input type=\"text\" name=\"note\" id=\"ref-" + id +
         "\" placeholder=\"payment reference (the player sees it)\" required maxlength=\"200\"><button class=\"pay\" id=\"pay-" + id +
         "\">Mark paid</button></form><br><form class=\"inline\" method=\"post\" action=\"/payouts/decide\">" +
         csrfField(csrf) + "<input type=\"hidden\" name=\"id\" value=\"" + id +
         "\"><input type=\"hidden\" name=\"decision\" value=\"refuse\"><input type=\"text\" name=\"note\" id=\"reason-" +
         id + "\" placeholder=\"reason for the player\" required maxlength=\"200\"><button class=\"refuse\" id=\"refuse-" +
         id + "\">Refuse</button></form></td>";
}

}  // namespace

// Splits the requests of all games into waiting and decided ones in one pass, and counts and sums
// the waiting ones for the line on top. Requests and balances are fetched in the same store.read.
std::string payoutsPage(GameStore& store, const std::string& csrf) {
  struct Game {
    std::string name;
    std::vector<EmailRequest> requests;
    std::map<std::string, int64_t> balanceMills;  // of the accounts the requests name, by the books
  };
  const std::vector<Game> games = store.read([](GameStore::Tx& tx) {
    std::vector<Game> out;
    for (const std::string& g : tx.games()) {
      Game game{g, tx.emailRequests(g), {}};
      // An account with several requests has its balance looked up once; a request without an
      // account adds no entry.
      for (const EmailRequest& r : game.requests)
        if (!r.openid.empty() && !game.balanceMills.count(r.openid)) game.balanceMills[r.openid] = tx.balanceMills(g, r.openid);
      out.push_back(std::move(game));
    }
    return out;
  });
  std::string waiting, decided;
  int64_t waitingCount = 0, waitingCents = 0;
  for (const Game& g : games) {
    for (const EmailRequest& r : g.requests) {
      // The ten cells both tables share; the row is closed below, after the cells that differ. A
      // request without an account gets two empty cells in place of link and balance, so the
      // columns stay aligned. at() finds its key because the read above stored a balance for each
      // account named. The amount is in cents and the balance in thousandths: 1250 shows as 12.50,
      // 12500 as 12.500.
      std::string row = "<tr id=\"request-" + std::to_string(r.id) + "\">" + num(r.id) + cell(g.name) + cell(r.email) +
                        (r.openid.empty() ? cell("") + cell("") : "<td>" + accountLink(g.name, r.openid) + "</td>" +
                                                                      mills(g.balanceMills.at(r.openid))) +
                        cash(r.amount) + cell(r.orderId) + cell(utcTime(r.createdMs)) + cell(r.remote) + statusCell(r.status);
      // Any status but "filed" counts as decided.
      if (r.status == "filed") {
        ++waitingCount;
        waitingCents += r.amount;
        waiting += row + decisionForms(r, csrf) + "</tr>\n";
      } else {
        decided += row + cell(r.decidedBy) + cell(utcTime(r.decidedMs)) +
                   cell(r.status == "paid" ? r.reference : r.reason) + "</tr>\n";
      }
    }
  }
  std::string b = "<p>" + std::to_string(waitingCount) + (waitingCount == 1 ? " e-mail payout request" : " e-mail payout requests") +
                  " waiting, " + money(waitingCents) + " in all.</p>\n<h2>Waiting</h2>\n";
  if (waiting.empty()) {
    b += "<p>Nothing waits.</p>\n";
  } else {
    b += "<table id=\"waiting\">" + head({"Id", "Game", "E-mail address", "Account", "Ledger balance", "Amount", "Order", "Filed", "From", "Status",
                                      "Decide"}) +
         waiting + "</table>\n";
  }
  b += "<h2>Decided</h2>\n";
  if (decided.empty()) {
    b += "<p>None yet.</p>\n";
  } else {
    b += "<table id=\"decided\">" +
         head({"Id", "Game", "E-mail address", "Account", "Ledger balance", "Amount", "Order", "Filed", "From", "Status",
               "By", "When", "Reference or reason"}) +
         decided + "</table>\n";
  }
  return b;
}

std::string accountsPage(GameStore& store, const QueryFields& query) {
  struct Game {
    std::string name;
    std::vector<Account> accounts;
  };
  // Without a game in the query all games are listed; a name that is not among them leaves the
  // body empty.
  const std::string only = valueOf(query, "game");
  const std::vector<Game> games = store.read([&](GameStore::Tx& tx) {
    std::vector<Game> out;
    for (const std::string& g : tx.games())
      if (only.empty() || g == only) out.push_back({g, tx.accounts(g)});
    return out;
  });
  std::string b;
  for (const Game& g : games) {
    b += "<h2>" + esc(g.name) + "</h2>\n";
    if (g.accounts.empty()) {
      b += "<p>No accounts.</p>\n";
      continue;
    }
    b += "<table>" + head({"Account", "Name", "Verified", "Videos", "Friend level"});
    for (const Account& a : g.accounts)
      b += "<tr><td>" + accountLink(g.name, a.openid) + "</td>" + cell(a.nickname) + cell(a.verified ? "yes" : "no") +
           num(a.videos) + num(a.friendLevel) + "</tr>\n";
    b += "</table>\n";
  }
  return b;
}

// Shows one account with its withdrawals, books, payout requests and invitations. Game and openid
// come from the query and may name no account; that is answered after the read, which fetches the
// lists all the same.
std::string accountPage(GameStore& store, const QueryFields& query) {
  const std::string game = valueOf(query, "game"), openid = valueOf(query, "openid");
  struct Facts {
    std::optional<Account> account;
    std::vector<Withdrawal> withdrawals;
    std::vector<Invitation> invitations;
    std::vector<LedgerEntry> ledger;
    int64_t balanceMills = 0;
    std::vector<EmailRequest> emails;
  };
  const Facts f = store.read([&](GameStore::Tx& tx) {
    // The braces fill the fields in the order Facts declares them, so the two must change
    // together. The e-mail requests start empty, because the store gives them by game and the loop
    // picks out this account's.
    Facts facts{tx.findAccount(game, openid), tx.withdrawals(game, openid), tx.invitations(game, openid),
                tx.ledger(game, openid), tx.balanceMills(game, openid), {}};
    for (EmailRequest& r : tx.emailRequests(game))
      if (r.openid == openid) facts.emails.push_back(std::move(r));
    return facts;
  });
  if (!f.account) return "<p>There is no account " + esc(openid) + " of " + esc(game) + ".</p>\n";
  const Account& a = *f.account;
  std::string b = "<table id=\"account\">" + head({"Game", "Account", "Name", "Picture", "Invite code", "Verified", "Videos",
                                                  "Friend level", "Friend exp"}) +
                  "<tr>" + cell(a.game) + cell(a.openid) + cell(a.nickname) + cell(a.headurl) + cell(a.inviteCode) +
                  cell(a.verified ? "yes" : "no") + num(a.videos) + num(a.friendLevel) + num(a.friendExp) +
                  "</tr></table>\n<h2>Withdrawals paid</h2>\n";
  if (f.withdrawals.empty()) {
    b += "<p>None.</p>\n";
  } else {
    // total is in cents, like the amounts. The closing row spans 4 + 1 + 2 columns to match the
    // seven headings.
    int64_t total = 0;
    b += "<table>" + head({"Id", "When", "Operation", "Tier", "Amount", "Product", "Channel"});
    for (const Withdrawal& w : f.withdrawals) {
      total += w.amount;
      b += "<tr>" + num(w.id) + cell(utcTime(w.createdMs)) + cell(w.op) + cell(w.tier) + cash(w.amount) + cell(w.goodsId) +
           cell(w.channel) + "</tr>\n";
    }
    b += "<tr><th colspan=\"4\">In all</th>" + cash(total) + "<td colspan=\"2\"></td></tr></table>\n";
  }
  b += "<h2>Books</h2>\n";
  if (f.ledger.empty()) {
    b += "<p>No ledger entries (the server keeps no books for this account, or it has none yet).</p>\n";
  } else {
    // The balance is what tx.balanceMills returned, not a sum over the rows below, which list
    // refused entries as well.
    b += "<p>Ledger balance " + millsText(f.balanceMills) + " (accepted credits less payments).</p>\n";
    b += "<table id=\"ledger\">" + head({"Entry", "Type", "Amount", "Game's time", "Level", "Receipt", "Status", "Reason"});
    // A refused row takes the status-refused colour; the style sheet has no rule for
    // status-accepted, so accepted rows look plain.
    for (const LedgerEntry& e : f.ledger)
      b += "<tr class=\"status-" + std::string(e.accepted ? "accepted" : "refused") + "\">" + cell(e.entryId) + cell(e.type) +
           mills(e.mills) + cell(utcTime(e.entryMs)) + num(e.level) + cell(e.receipt) +
           cell(e.accepted ? "accepted" : "refused") + cell(e.reason) + "</tr>\n";
    b += "</table>\n";
  }
  b += "<h2>E-mail payout requests</h2>\n";
  if (f.emails.empty()) {
    b += "<p>None.</p>\n";
  } else {
    b += "<table>" + head({"Id", "E-mail address", "Amount", "Filed", "Status", "Reference or reason"});
    for (const EmailRequest& r : f.emails)
      b += "<tr>" + num(r.id) + cell(r.email) + cash(r.amount) + cell(utcTime(r.createdMs)) + statusCell(r.status) +
           cell(r.status == "paid" ? r.reference : r.reason) + "</tr>\n";
    b += "</table>\n";
  }
  b += "<h2>Invitations</h2>\n";
  if (f.invitations.empty()) {
    b += "<p>None.</p>\n";
  } else {
    b += "<table>" + head({"Invited", "Name", "Status"});
    // Status 2 is completed and 1 logged in; any other number shows as invited.
    for (const Invitation& i : f.invitations)
      b += "<tr>" + cell(i.uuid) + cell(i.nickname) + cell(i.status == 2 ? "completed" : i.status == 1 ? "logged in" : "invited") +
           "</tr>\n";
    b += "</table>\n";
  }
  return b;
}

// Lists the cash-out tiers of all games, each with a form to change its limits and one to remove
// it. The amount is shown but not sent: the save form carries the videos needed and, for a
// friendship tier alone, the friend level.
std::string tiersPage(GameStore& store, const std::string& csrf) {
  const std::vector<CashTier> tiers = store.read([](GameStore::Tx& tx) {
    std::vector<CashTier> out;
    for (const std::string& g : tx.games())
      for (CashTier& t : tx.tiers(g)) out.push_back(std::move(t));
    return out;
  });
  if (tiers.empty()) return "<p>No tiers: no cash-out is paid.</p>\n";
  std::string b = "<table id=\"tiers\">" +
                  head({"Game", "Operation", "Tier", "List", "Amount", "Videos needed", "Friend level", "Change", ""});
  for (const CashTier& t : tiers) {
    // Game, operation and tier together tell the receiver of either form which tier is meant.
    const std::string key = "<input type=\"hidden\" name=\"game\" value=\"" + esc(t.game) +
                            "\"><input type=\"hidden\" name=\"op\" value=\"" + esc(t.op) +
                            "\"><input type=\"hidden\" name=\"tier\" value=\"" + esc(t.tier) + "\">";
    const std::string id = esc(t.game + "-" + t.op + "-" + t.tier);
    b += "<tr>" + cell(t.game) + cell(t.op) + cell(t.tier) + cell(t.friendship ? "friendship" : "wallet") + cash(t.amount) +
         num(t.needVideos) + (t.friendship ? num(t.friendLevel) : cell("")) +
         "<td><form class=\"inline\" method=\"post\" action=\"/tiers/save\">" + csrfField(csrf) + key +
         "<input type=\"number\" min=\"0\" max=\"1000000\" name=\"need_videos\" id=\"videos-" + id + "\" value=\"" +
         std::to_string(t.needVideos) + "\" title=\"videos needed\">" +
         (t.friendship ? "<input type=\"number\" min=\"0\" max=\"1000000\" name=\"friend_level\" value=\"" +
                             std::to_string(t.friendLevel) + "\" title=\"friend level\">"
                       : std::string()) +
         "<button id=\"save-" + id + "\">Save</button></form></td><td><form class=\"inline\" method=\"post\" "
         "action=\"/tiers/remove\">" +
         csrfField(csrf) + key + "<button class=\"refuse\">Remove</button></form></td></tr>\n";
  }
  return b + "</table>\n<p>New tiers and tier tables come from <code>pellaro-server admin tier</code>.</p>\n";
}

std::string gamesPage(GameStore& store) {
  const std::vector<std::string> games = store.read([](GameStore::Tx& tx) { return tx.games(); });
  if (games.empty()) return "<p>No game is served.</p>\n";
  std::string b = "<table>" + head({"Game", ""});
  for (const std::string& g : games)
    b += "<tr>" + cell(g) + "<td><a href=\"/accounts?game=" + esc(urlEncode(g)) + "\">accounts</a></td></tr>\n";
  return b + "</table>\n";
}

// The settings are not read from the store here: for each game the page passes the game-setting
// operation to ops.handle, with os 0 and the channel from Names, and prints the reply's JSON. So
// it shows what ops.handle answers, not a second rendering that could drift from it.
std::string settingsPage(GameStore& store, GameOperations& ops) {
  namespace field = names::wire::field;
  std::string b;
  for (const std::string& game : store.read([](GameStore::Tx& tx) { return tx.games(); })) {
    const nlohmann::ordered_json ask = {{field::kGame, game}, {field::kOs, 0}, {field::kChannel, names::wire::kChannel}};
    const Reply reply = ops.handle(names::wire::op::kGameSetting, ask.dump());
    // Invalid UTF-8 becomes the replacement character, where dump would otherwise throw and lose
    // the page; esc comes last, over the finished JSON.
    b += "<h2>" + esc(game) + "</h2>\n<pre>" +
         esc(reply.body.dump(2, ' ', false, nlohmann::ordered_json::error_handler_t::replace)) + "</pre>\n";
  }
  return b.empty() ? "<p>No game is served.</p>\n" : b;
}

std::string pushPage(GameStore& store) {
  const std::vector<PushEntry> list = store.read([](GameStore::Tx& tx) { return tx.pushList(); });
  if (list.empty()) return "<p>The push list is empty.</p>\n";
  std::string b = "<table>" + head({"Name", "Text", "Large picture", "Picture", "Download"});
  for (const PushEntry& e : list)
    b += "<tr>" + cell(e.name) + cell(e.detailed) + cell(e.bigIcon) + cell(e.icon) + cell(e.download) + "</tr>\n";
  return b + "</table>\n";
}

// The caller passes the real time, so both time columns are worked out from one instant. The value
// column depends on the mode: a time for Fixed, whole seconds for Offset (90000 ms shows as "90
// s"), nothing otherwise.
std::string clockPage(GameStore& store, int64_t realNowMs) {
  const ServerClock clock = store.read([](GameStore::Tx& tx) { return tx.serverClock(); });
  std::string b = "<table id=\"clock\">" + head({"Mode", "Value", "The player's now", "The real now"}) + "<tr>" +
                  cell(std::string(ServerClock::modeName(clock.mode))) +
                  cell(clock.mode == ServerClock::Mode::Fixed    ? utcTime(clock.valueMs)
                       : clock.mode == ServerClock::Mode::Offset ? std::to_string(clock.valueMs / 1000) + " s"
                                                                 : "") +
                  cell(utcTime(clock.nowMs(realNowMs))) + cell(utcTime(realNowMs)) + "</tr></table>\n";
  return b + "<p>The clock is set with <code>pellaro-server admin clock</code>.</p>\n";
}

std::string auditPage(GameStore& store) {
  // The page asks for at most 500 entries; the admin audit command accepts a higher limit.
  const std::vector<AuditEntry> log = store.read([](GameStore::Tx& tx) { return ConsoleTx(tx).auditLog(500); });
  if (log.empty()) return "<p>No change yet.</p>\n";
  std::string b = "<table id=\"audit\">" + head({"Id", "When", "Who", "What", "Of", "Before", "After"});
  for (const AuditEntry& e : log)
    b += "<tr>" + num(e.id) + cell(utcTime(e.atMs)) + cell(e.operatorName) + cell(e.action) + cell(e.subject) +
         "<td><code>" + esc(e.before) + "</code></td><td><code>" + esc(e.after) + "</code></td></tr>\n";
  return b + "</table>\n";
}

// The body alone; consolePage adds the frame. The form carries a csrf value although nobody is
// signed in yet, so the caller must have one before it shows the page.
std::string loginBody(const std::string& csrf) {
  return "<form class=\"login\" method=\"post\" action=\"/login\">" + csrfField(csrf) +
         "<label for=\"name\">Operator</label><input type=\"text\" id=\"name\" name=\"name\" autocomplete=\"username\" "
         "required><label for=\"password\">Password</label><input type=\"password\" id=\"password\" name=\"password\" "
         "autocomplete=\"current-password\" required><button id=\"signin\">Sign in</button></form>\n";
}
