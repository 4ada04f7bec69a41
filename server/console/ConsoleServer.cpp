/*
 * Answers the requests of the operators' console with a page, a redirect or a refusal. Each
 * request goes through route, which screens posts by their origin and content type, serves the
 * sign-in page, looks up the session behind the cookie, and checks the form token before it hands
 * a post to change. The handlers of changes work through store transactions and answer success
 * with a redirect that carries a short message to the next page. They rely on the checks route
 * made before them, so they must not be reached any other way.
 */
#include "server/console/ConsoleServer.h"

#include <openssl/crypto.h>
#include <spdlog/spdlog.h>

#include <charconv>
#include <nlohmann/json.hpp>

#include "engine/Digest.h"
#include "server/GameOperations.h"
#include "server/GameStore.h"
#include "server/console/ConsoleHtml.h"
#include "server/console/ConsolePages.h"
#include "server/console/ConsoleStore.h"
#include "server/console/FormFields.h"
#include "server/console/PasswordHash.h"
#include "server/console/PayoutDecisions.h"

namespace {

using Json = nlohmann::ordered_json;

constexpr const char* kSessionCookie = "pellaro_console";
constexpr const char* kLoginCookie = "pellaro_login";
constexpr std::size_t kMaxNameBytes = 64;
constexpr std::size_t kMaxPasswordBytes = 1024;

// An empty token never matches, so a missing form field cannot pass against an empty cookie. The
// lengths must agree first because CRYPTO_memcmp reads a.size() bytes from both sides. Its time
// does not depend on where the bytes differ, so the timing does not show how much of a guess was
// right.
bool sameToken(const std::string& a, const std::string& b) {
  return !a.empty() && a.size() == b.size() && CRYPTO_memcmp(a.data(), b.data(), a.size()) == 0;
}

HttpAnswer html(int status, std::string body) {
  HttpAnswer a;
  a.status = status;
  a.body = std::move(body);
  a.contentType = "text/html; charset=utf-8";
  // No script, no frame, no other site's style or form target: a page shows what it was sent.
  a.headers = {{"Content-Security-Policy",
                "default-src 'none'; style-src 'self'; form-action 'self'; frame-ancestors 'none'; base-uri 'none'"},
               {"X-Frame-Options", "DENY"},
               {"X-Content-Type-Options", "nosniff"},
               // "no-referrer" would make the browser send "Origin: null" with the console's own posts.
               {"Referrer-Policy", "same-origin"},
               {"Cache-Control", "no-store"}};
  return a;
}

// Status 303 makes the browser follow with a GET, so reloading the page it lands on does not send
// the form again.
HttpAnswer redirect(const std::string& to) {
  HttpAnswer a = html(303, "");
  a.headers.emplace_back("Location", to);
  return a;
}

// Without clear the cookie has no lifetime of its own, and the expiry stored with the session
// decides how long a sign-in lasts. A browser drops a cookie only when name and path match the
// ones it was set with, so setting and clearing share this line.
std::string cookieLine(const std::string& name, const std::string& value, bool clear = false) {
  return name + "=" + value + "; Path=/; HttpOnly; SameSite=Strict" + (clear ? "; Max-Age=0" : "");
}

// Takes the text only when all of it is a number within min and max: "12" gives 12, but "12a"
// stops at the "a", "+5" and " 5" do not parse, and a value too large for int64_t sets ec.
std::optional<int64_t> wholeNumber(const std::string& text, int64_t min, int64_t max) {
  int64_t v = 0;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
  if (text.empty() || ec != std::errc() || end != text.data() + text.size() || v < min || v > max) return std::nullopt;
  return v;
}

// A missing field reads as an empty string, so callers cannot tell it from one sent empty.
std::string field(const std::map<std::string, std::string>& fields, const char* name) {
  const auto it = fields.find(name);
  return it == fields.end() ? std::string() : it->second;
}

// The level is written only for a friendship tier, the one kind whose level saveTier changes.
Json tierJson(const CashTier& t) {
  Json j{{"amount", t.amount}, {"need_videos", t.needVideos}};
  if (t.friendship) j["friend_level"] = t.friendLevel;
  return j;
}

// Writes the JSON on one line. Invalid UTF-8 is replaced, where the default handler would throw
// and break off the transaction that is writing the audit entry.
std::string dump(const Json& j) { return j.dump(-1, ' ', false, Json::error_handler_t::replace); }

// A few operators, not the players: a few threads are enough.
HttpServerOptions consoleHttpOptions() {
  HttpServerOptions o;
  o.threads = 4;
  o.maxConnections = 256;
  return o;
}

}  // namespace

// The references point at the arguments of route, so a Request must not outlive that call.
struct ConsoleServer::Request {
  const HttpRequest& http;
  const std::string& peer;
  std::map<std::string, std::string> cookies;
  std::map<std::string, std::string> form;  // the body of a post
  std::string flash;                        // from the query, after a change
};

// The order of the members in the class matters here: throttle_ reads options_, which must be
// built before it. http_ is declared last, so it is destroyed first, while the members its handler
// reaches through this still exist.
ConsoleServer::ConsoleServer(GameStore& store, GameOperations& ops, ConsoleOptions options)
    : store_(store),
      ops_(ops),
      options_(std::move(options)),
      throttle_(options_.throttle),
      http_(std::make_unique<HttpServer>(
          [this](const HttpRequest& r, const std::string& peer) { return route(r, peer); },
          [](int status, const std::string& reason) { return html(status, "<p>" + esc(reason) + "</p>\n"); },
          consoleHttpOptions())) {}

ConsoleServer::~ConsoleServer() = default;

bool ConsoleServer::loopbackHost(const std::string& host) {
  return host == "localhost" || host == "::1" || host.starts_with("127.");
}

int64_t ConsoleServer::now() const { return options_.nowMs ? options_.nowMs() : GameOperations::systemNowMs(); }

HttpAnswer ConsoleServer::route(const HttpRequest& http, const std::string& peer) {
  const QueryFields query = formFields(http.query);
  Request r{http, peer, cookies(http.header("cookie")), {}, field(query, "flash")};
  const bool post = http.method == "POST";
  if (!post && http.method != "GET") return html(405, "<p>Only GET and POST are served.</p>\n");
  // The stylesheet is served before the session check because the sign-in page is shown without a
  // session.
  if (http.path == "/console.css") {
    HttpAnswer a = html(200, consoleCss());
    a.contentType = "text/css; charset=utf-8";
    return a;
  }
  if (post) {
    // A post another site made the browser send is refused before anything else, whatever
    // cookie came with it; browsers name the site in Sec-Fetch-Site and Origin.
    const std::string site = http.header("sec-fetch-site"), origin = http.header("origin"), host = http.header("host");
    if ((!site.empty() && site != "same-origin" && site != "none") ||
        (!origin.empty() && origin != "http://" + host && origin != "https://" + host)) {
      spdlog::warn("console: refused a cross-site post to {} from {} (origin {})", http.path, peer, origin);
      return html(403, consolePage("Refused", "", "", "", "<p>A form of another site cannot change anything here.</p>\n"));
    }
    // A search rather than a comparison, since the header may carry a suffix such as ";
    // charset=UTF-8".
    if (http.header("content-type").find("application/x-www-form-urlencoded") == std::string::npos)
      return html(415, consolePage("Refused", "", "", "", "<p>Forms only.</p>\n"));
    r.form = formFields(http.body);
  }

  if (http.path == "/login") {
    if (post) return login(r);
    // There is no session yet to hold a form token, so the same token goes into the form and into
    // a cookie, and login checks that the two agree.
    const std::string token = engine::randomHex(16);
    // No flash here: a link from anywhere reaches this page, and its words would pass for ours.
    HttpAnswer a = html(200, consolePage("Sign in", "", "", "", loginBody(token)));
    a.headers.emplace_back("Set-Cookie", cookieLine(kLoginCookie, token));
    return a;
  }

  const auto cookie = r.cookies.find(kSessionCookie);
  // The store knows a session only by the hash of its token, so the cookie's value is hashed
  // before the lookup. Without a cookie the hash stays empty and the store is not asked.
  const std::string tokenHash = cookie == r.cookies.end() ? std::string() : engine::sha256Hex(cookie->second);
  const std::optional<ConsoleSession> session =
      tokenHash.empty() ? std::nullopt
                        : store_.read([&](GameStore::Tx& tx) { return ConsoleTx(tx).session(tokenHash, now()); });
  if (!session) {
    if (post) return html(403, consolePage("Refused", "", "", "", "<p>Sign in first.</p>\n"));
    return redirect("/login");
  }
  if (post) {
    // This check stands before both logout and change, so no post of a signed-in operator takes
    // effect without the session's token.
    if (!sameToken(field(r.form, "csrf"), session->csrf)) {
      spdlog::warn("console: refused a post to {} without its form token from {}", http.path, peer);
      return html(403, consolePage("Refused", session->operatorName, session->csrf, "",
                                   "<p>The form's token is missing or wrong: load the page again.</p>\n"));
    }
    // Signing out deletes the stored session as well as the cookie, so a kept copy of the cookie
    // stops working too. Only a post does it: a GET of this path ends in the 404 below.
    if (http.path == "/logout") {
      store_.write([&](GameStore::Tx& tx) { ConsoleTx(tx).closeSession(tokenHash); });
      HttpAnswer a = redirect("/login");
      a.headers.emplace_back("Set-Cookie", cookieLine(kSessionCookie, "", true));
      return a;
    }
    return change(r, *session);
  }

  const std::string& who = session->operatorName;
  const std::string& csrf = session->csrf;
  const std::string& path = http.path;
  if (path == "/") return html(200, consolePage("Payouts", who, csrf, r.flash, payoutsPage(store_, csrf)));
  if (path == "/accounts") return html(200, consolePage("Accounts", who, csrf, r.flash, accountsPage(store_, query)));
  if (path == "/account") return html(200, consolePage("Account", who, csrf, r.flash, accountPage(store_, query)));
  if (path == "/tiers") return html(200, consolePage("Tiers", who, csrf, r.flash, tiersPage(store_, csrf)));
  if (path == "/games") return html(200, consolePage("Games", who, csrf, r.flash, gamesPage(store_)));
  if (path == "/settings") return html(200, consolePage("Settings", who, csrf, r.flash, settingsPage(store_, ops_)));
  if (path == "/push") return html(200, consolePage("Push list", who, csrf, r.flash, pushPage(store_)));
  if (path == "/clock") return html(200, consolePage("Server clock", who, csrf, r.flash, clockPage(store_, now())));
  if (path == "/audit") return html(200, consolePage("Audit log", who, csrf, r.flash, auditPage(store_)));
  return html(404, consolePage("Not found", who, csrf, "", "<p>There is no such page.</p>\n"));
}

// The checks run from cheap to costly: form token, sizes, throttle, then the store and the
// password hash. Success opens a session and swaps the sign-in cookie for the session cookie.
HttpAnswer ConsoleServer::login(const Request& r) {
  const auto loginCookie = r.cookies.find(kLoginCookie);
  if (loginCookie == r.cookies.end() || !sameToken(field(r.form, "csrf"), loginCookie->second))
    return html(403, consolePage("Sign in", "", "", "", "<p>The form's token is missing or wrong: load the page again.</p>\n"));
  const std::string name = field(r.form, "name"), password = field(r.form, "password");
  const int64_t t = now();
  const std::string fresh = engine::randomHex(16);
  // Each failed attempt gets a new token in both the form and the cookie, so the page it shows can
  // be sent again at once.
  auto again = [&](int status, const std::string& why) {
    HttpAnswer a = html(status, consolePage("Sign in", "", "", why, loginBody(fresh)));
    a.headers.emplace_back("Set-Cookie", cookieLine(kLoginCookie, fresh));
    return a;
  };
  if (name.empty() || name.size() > kMaxNameBytes || password.size() > kMaxPasswordBytes)
    return again(400, "Give an operator name and a password.");
  // An attempt held back returns here, before any hashing, and is not itself reported to the
  // throttle as a failure.
  if (!throttle_.allowed(name, r.peer, t)) {
    spdlog::warn("console: sign-in of {} from {} held back after too many failures", name, r.peer);
    return again(429, "Too many failed sign-ins: try again later.");
  }
  const std::optional<Operator> op = store_.read([&](GameStore::Tx& tx) { return ConsoleTx(tx).findOperator(name); });
  // An unknown name costs the same hash as a known one, so the timing does not tell names.
  static const std::string decoy = hashPassword(engine::randomHex(16));
  // passwordMatches must stay on the left of &&: with op first, an unknown name would skip the
  // hash. The op on the right makes sure that a match with the decoy never signs anyone in.
  const bool match = passwordMatches(password, op ? op->passwordHash : decoy) && op;
  if (!match) {
    throttle_.failed(name, r.peer, t);
    spdlog::info("console: failed sign-in of {} from {}", name, r.peer);
    return again(401, "Wrong operator name or password.");
  }
  throttle_.succeeded(name);
  const std::string token = engine::randomHex(32);
  // The plain token goes only to the browser, and the store gets its hash. The session has a form
  // token of its own and a fixed end: with the default of 8 hours, t + 28,800,000 ms.
  store_.write([&](GameStore::Tx& tx) {
    ConsoleTx(tx).openSession(engine::sha256Hex(token), {name, engine::randomHex(32), t + options_.sessionMs}, t);
  });
  spdlog::info("console: {} signed in from {}", name, r.peer);
  HttpAnswer a = redirect("/");
  a.headers.emplace_back("Set-Cookie", cookieLine(kSessionCookie, token));
  a.headers.emplace_back("Set-Cookie", cookieLine(kLoginCookie, "", true));
  return a;
}

HttpAnswer ConsoleServer::change(const Request& r, const ConsoleSession& session) {
  if (r.http.path == "/payouts/decide") return decide(r, session);
  if (r.http.path == "/tiers/save") return saveTier(r, session, false);
  if (r.http.path == "/tiers/remove") return saveTier(r, session, true);
  return html(404, consolePage("Not found", session.operatorName, session.csrf, "", "<p>There is no such form.</p>\n"));
}

// An id must be at least 1, and any decision other than the two known words is refused, so a
// garbled form never counts as a refusal of the payout.
HttpAnswer ConsoleServer::decide(const Request& r, const ConsoleSession& session) {
  const std::optional<int64_t> id = wholeNumber(field(r.form, "id"), 1, INT64_MAX);
  const std::string decision = field(r.form, "decision");
  if (!id || (decision != "pay" && decision != "refuse"))
    return html(400, consolePage("Payouts", session.operatorName, session.csrf, "", "<p>That is not a decision.</p>\n"));
  const PayoutDecisionResult result =
      decidePayout(store_, {*id, decision == "pay", field(r.form, "note"), session.operatorName}, now());
  using Outcome = PayoutDecisionResult::Outcome;
  // The payouts page is read again after the failed decision, so the operator sees the current
  // state beside the message.
  if (result.outcome != Outcome::Decided)
    return html(result.outcome == Outcome::AlreadyDecided ? 409 : result.outcome == Outcome::NoSuchRequest ? 404 : 400,
                consolePage("Payouts", session.operatorName, session.csrf, result.message,
                                 payoutsPage(store_, session.csrf)));
  return redirect("/?flash=" + urlEncode(result.message));
}

HttpAnswer ConsoleServer::saveTier(const Request& r, const ConsoleSession& session, bool remove) {
  const std::string game = field(r.form, "game"), op = field(r.form, "op"), tier = field(r.form, "tier");
  std::optional<int64_t> videos, level;
  if (!remove) {
    videos = wholeNumber(field(r.form, "need_videos"), 0, 1000000);
    const std::string levelText = field(r.form, "friend_level");
    // An empty level counts as 0, because wholeNumber would reject it and a form without that
    // field could not be saved.
    level = levelText.empty() ? std::optional<int64_t>(0) : wholeNumber(levelText, 0, 1000000);
    if (!videos || !level)
      return html(400, consolePage("Tiers", session.operatorName, session.csrf, "Videos and levels are whole numbers from 0.",
                                   tiersPage(store_, session.csrf)));
  }
  const std::string subject = "tier " + game + " " + op + " " + tier;
  // The old value is read in the same transaction that changes the tier and writes the audit
  // entry, so either both are stored or neither is.
  const bool found = store_.write([&](GameStore::Tx& tx) {
    const std::optional<CashTier> before = tx.findTier(game, op, tier);
    if (!before) return false;
    // Starting from a copy keeps the fields the form does not carry, such as the amount.
    CashTier after = *before;
    if (remove) {
      tx.removeTier(game, op, tier);
    } else {
      after.needVideos = *videos;
      if (after.friendship) after.friendLevel = *level;
      tx.saveTier(after);
    }
    // The leading 0 is only a placeholder, since audit does not store the id. A removal records
    // the JSON word null as the value after.
    ConsoleTx(tx).audit({0, now(), session.operatorName, remove ? "tier.remove" : "tier.change", subject,
                         dump(tierJson(*before)), remove ? "null" : dump(tierJson(after))});
    return true;
  });
  if (!found)
    return html(404, consolePage("Tiers", session.operatorName, session.csrf, "There is no such tier.",
                                 tiersPage(store_, session.csrf)));
  return redirect("/tiers?flash=" + urlEncode(subject + (remove ? " removed" : " saved")));
}
