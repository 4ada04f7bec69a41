// The operators' console of the real server process: signing in, deciding payouts once (also
// from two servers on one PostgreSQL database), the audit log, and what it refuses.
#include <gtest/gtest.h>
#include <httplib.h>

#include <fstream>
#include <latch>
#include <thread>

#include "tests/server/ConsoleClient.h"
#include "tests/server/Engines.h"
#include "tests/server/ServerProcess.h"
#include "tests/support/TempDir.h"

namespace {

using Json = nlohmann::json;

const std::string kPassword = "correct horse battery staple";

ServerSetup withConsole(ServerSetup setup, const std::string& address = "127.0.0.1:0") {
  setup.args.insert(setup.args.end(), {"--console", address});
  return setup;
}

// A server with its console and the operator "alice".
struct ConsoleLaunch {
  ServerProcess server;
  TempDir dir;
  explicit ConsoleLaunch(ServerSetup setup = {}, bool withOperator = true) : server(withConsole(std::move(setup))) {
    if (withOperator) addOperator("alice", kPassword);
  }
  void addOperator(const std::string& name, const std::string& password) const {
    const auto file = dir.path() / ("pw-" + name);
    std::ofstream(file) << password << "\n";
    const ToolRun r = server.admin({"operator", "add", "--name", name, "--password-file", file.string()});
    ASSERT_EQ(r.exitCode, 0) << r.err;
  }
  // Files an e-mail payout request as the game does; answers its id.
  int64_t file(const std::string& email, int64_t cents, const std::string& orderId) const {
    httplib::Client c("127.0.0.1", server.port());
    const Json body = {{"game", "Pellaro"}, {"os", 0}, {"email", email}, {"amount", cents}, {"order_id", orderId}};
    auto r = c.Post("/api/game/userEmail", body.dump(), "application/json");
    if (!r) return 0;
    return Json::parse(r->body)["data"].value("id", int64_t(0));
  }
  Json state(const std::string& email, const std::string& orderId) const {
    httplib::Client c("127.0.0.1", server.port());
    const Json body = {{"game", "Pellaro"}, {"os", 0}, {"email", email}, {"order_id", orderId}};
    auto r = c.Post("/api/game/userEmailState", body.dump(), "application/json");
    return r ? Json::parse(r->body) : Json();
  }
  Json emails() const { return Json::parse(server.admin({"emails"}).out); }
  Json audit() const { return Json::parse(server.admin({"audit"}).out); }
  ConsoleClient client() const { return ConsoleClient(server.consolePort()); }
};

int status(const httplib::Result& r) { return r ? r->status : 0; }

}  // namespace

// Sign in, pay one request and refuse another: each is decided once, the game's question
// answers the decision, the audit log holds who changed what from what to what, and the
// console and the admin command refuse a second decision alike.
TEST(Console, AnOperatorPaysOneRequestAndRefusesAnotherOnce) {
  ConsoleLaunch c;
  const int64_t first = c.file("ana@example.com", 53, "order1"), second = c.file("bea@example.com", 120, "order2");
  ASSERT_EQ(first, 1);
  ASSERT_EQ(second, 2);
  EXPECT_EQ(c.state("ana@example.com", "order1")["data"]["status"], "filed");

  ConsoleClient op = c.client();
  EXPECT_EQ(status(op.get("/")), 303) << "signed out, the console sends to the sign-in";
  ASSERT_EQ(op.signIn("alice", kPassword), 303);
  ASSERT_EQ(op.setCookies.size(), 2u);
  EXPECT_NE(op.setCookies[0].find("pellaro_console="), std::string::npos);
  EXPECT_NE(op.setCookies[0].find("; HttpOnly"), std::string::npos);
  EXPECT_NE(op.setCookies[0].find("; SameSite=Strict"), std::string::npos);
  const httplib::Result page = op.get("/");
  ASSERT_EQ(status(page), 200);
  EXPECT_NE(page->body.find("2 e-mail payout requests waiting, 1.73 in all"), std::string::npos);

  EXPECT_EQ(status(op.post("/payouts/decide", {{"id", "1"}, {"decision", "pay"}, {"note", ""}})), 400)
      << "a payment without its reference";
  EXPECT_EQ(status(op.post("/payouts/decide", {{"id", "9"}, {"decision", "pay"}, {"note", "x"}})), 404);
  EXPECT_EQ(status(op.post("/payouts/decide", {{"id", "1"}, {"decision", "pay"}, {"note", "PP-4711"}})), 303);
  const httplib::Result again = op.post("/payouts/decide", {{"id", "1"}, {"decision", "refuse"}, {"note", "late"}});
  EXPECT_EQ(status(again), 409);
  EXPECT_NE(again->body.find("was already paid by alice"), std::string::npos);
  EXPECT_EQ(status(op.post("/payouts/decide", {{"id", "2"}, {"decision", "refuse"}, {"note", "the address bounced"}})), 303);
  const ToolRun late = c.server.admin({"payout", "pay", "--id", "2", "--reference", "x"});
  EXPECT_EQ(late.exitCode, 1);
  EXPECT_NE(late.err.find("already refused by alice"), std::string::npos);

  const Json emails = c.emails();
  EXPECT_EQ(emails[0]["status"], "paid");
  EXPECT_EQ(emails[0]["reference"], "PP-4711");
  EXPECT_EQ(emails[0]["decided_by"], "alice");
  EXPECT_EQ(emails[1]["status"], "refused");
  EXPECT_EQ(emails[1]["reason"], "the address bounced");
  const Json paid = c.state("ANA@example.com", "order1");
  EXPECT_EQ(paid["data"]["status"], "paid");
  EXPECT_EQ(paid["data"]["reference"], "PP-4711");
  EXPECT_EQ(c.state("bea@example.com", "order2")["data"]["reason"], "the address bounced");
  EXPECT_EQ(c.state("bea@example.com", "order1")["code"], -22) << "an order id is asked about with its own address";

  const Json audit = c.audit();  // newest first; the operator's creation is the oldest
  ASSERT_EQ(audit.size(), 3u);
  EXPECT_EQ(audit[0]["action"], "payout.refuse");
  EXPECT_EQ(audit[1]["action"], "payout.pay");
  EXPECT_EQ(audit[1]["operator"], "alice");
  EXPECT_EQ(audit[1]["subject"], "email_request 1");
  EXPECT_EQ(Json::parse(audit[1]["before"].get<std::string>())["status"], "filed");
  EXPECT_EQ(Json::parse(audit[1]["after"].get<std::string>())["reference"], "PP-4711");
  EXPECT_EQ(audit[2]["action"], "operator.add");
  const httplib::Result log = op.get("/audit");
  EXPECT_NE(log->body.find("payout.refuse"), std::string::npos);

  // Signed out, the cookie opens nothing any more.
  const std::string cookie = op.cookies.at("pellaro_console");
  EXPECT_EQ(status(op.post("/logout", {})), 303);
  ConsoleClient stolen = c.client();
  stolen.cookies["pellaro_console"] = cookie;
  EXPECT_EQ(status(stolen.get("/")), 303);
}

// Posts that do not come from the console's own page change nothing, whatever they carry.
TEST(Console, ForgedAndCrossSitePostsChangeNothing) {
  ConsoleLaunch c;
  ASSERT_EQ(c.file("ana@example.com", 53, "order1"), 1);
  ConsoleClient op = c.client(), other = c.client();
  ASSERT_EQ(op.signIn("alice", kPassword), 303);
  ASSERT_EQ(other.signIn("alice", kPassword), 303);
  op.get("/");
  other.get("/");
  ASSERT_FALSE(op.csrf.empty());
  ASSERT_NE(op.csrf, other.csrf);

  const std::map<std::string, std::string> pay = {{"id", "1"}, {"decision", "pay"}, {"note", "forged"}};
  auto with = [&](std::map<std::string, std::string> fields, const std::string& csrf) {
    fields["csrf"] = csrf;
    return fields;
  };
  struct Case {
    const char* what;
    std::map<std::string, std::string> fields;
    httplib::Headers headers;
    bool cookies;
    int status;
  } cases[] = {
      {"no token", with(pay, ""), {}, true, 403},
      {"a made-up token", with(pay, std::string(64, '0')), {}, true, 403},
      {"another session's token", with(pay, other.csrf), {}, true, 403},
      {"the cookie and token from another site's page", with(pay, op.csrf), {{"Origin", "http://evil.example"}}, true, 403},
      {"a browser's cross-site post", with(pay, op.csrf), {{"Sec-Fetch-Site", "cross-site"}}, true, 403},
      {"a sibling site's post", with(pay, op.csrf), {{"Sec-Fetch-Site", "same-site"}}, true, 403},
      {"the token without the cookie", with(pay, op.csrf), {}, false, 403},
  };
  for (const Case& k : cases) EXPECT_EQ(status(op.post("/payouts/decide", k.fields, k.headers, k.cookies)), k.status) << k.what;
  // The sign-in form is held to its token too.
  ConsoleClient stranger = c.client();
  EXPECT_EQ(status(stranger.post("/login", {{"name", "alice"}, {"password", kPassword}, {"csrf", "x"}})), 403);

  EXPECT_EQ(c.emails()[0]["status"], "filed");
  EXPECT_EQ(c.audit().size(), 1u) << "only the operator's creation";
  // The same post from the page itself goes through.
  EXPECT_EQ(status(op.post("/payouts/decide", pay, {{"Origin", "http://127.0.0.1:" + std::to_string(c.server.consolePort())},
                                                   {"Sec-Fetch-Site", "same-origin"}})),
            303);
}

// A thousand wrong passwords: five are checked, the rest are held back unchecked, and for the
// rest of the window so is the right one, from that address and for that name.
TEST(Console, AThousandWrongPasswordsAreHeldBack) {
  ConsoleLaunch c;
  c.addOperator("bob", kPassword);
  ConsoleClient op = c.client();
  op.get("/login");
  std::map<int, int> statuses;
  const auto start = std::chrono::steady_clock::now();
  for (int i = 0; i < 1000; ++i)
    ++statuses[status(op.post("/login", {{"name", "alice"}, {"password", "guess" + std::to_string(i)}}))];
  const auto took = std::chrono::steady_clock::now() - start;
  EXPECT_EQ(statuses[401], 5);
  EXPECT_EQ(statuses[429], 995);
  EXPECT_LT(took, std::chrono::seconds(20)) << "held-back attempts cost no hash";
  EXPECT_EQ(op.signIn("alice", kPassword), 429);
  EXPECT_EQ(op.signIn("bob", kPassword), 429) << "the address is held back for every name";
  EXPECT_EQ(op.signIn("nobody", "x"), 429);
  EXPECT_EQ(c.audit().size(), 2u);
}

// Names, addresses and texts written as HTML show as their characters on every page.
TEST(Console, HtmlFromPlayersAndOperatorsShowsAsText) {
  ConsoleLaunch c;
  const std::string evilMail = "<img/src=x/onerror=alert(1)>@example.com";
  ASSERT_EQ(c.file(evilMail, 53, "o1"), 1);
  ASSERT_EQ(c.file("bea@example.com", 53, "o2"), 2);
  ASSERT_EQ(c.server.admin({"account", "set", "--openid", "p\"><script>x()</script>", "--nickname", "<script>alert(2)</script>"}).exitCode, 0);
  ConsoleClient op = c.client();
  ASSERT_EQ(op.signIn("alice", kPassword), 303);
  op.get("/");
  ASSERT_EQ(status(op.post("/payouts/decide", {{"id", "2"}, {"decision", "refuse"}, {"note", "<b>no</b> & 'never'"}})), 303);
  for (const char* path : {"/", "/accounts", "/audit", "/account?game=Pellaro&openid=p%22%3E%3Cscript%3Ex()%3C%2Fscript%3E"}) {
    const httplib::Result r = op.get(path);
    ASSERT_EQ(status(r), 200) << path;
    EXPECT_EQ(r->body.find("<script"), std::string::npos) << path;
    EXPECT_EQ(r->body.find("<img"), std::string::npos) << path;
    EXPECT_EQ(r->body.find("<b>no"), std::string::npos) << path;
    EXPECT_EQ(r->get_header_value("Content-Security-Policy").find("script-src"), std::string::npos) << "no script at all";
  }
  EXPECT_NE(op.get("/")->body.find("&lt;img/src=x/onerror=alert(1)&gt;@example.com"), std::string::npos);
  EXPECT_NE(op.get("/")->body.find("&lt;b&gt;no&lt;/b&gt; &amp; &#39;never&#39;"), std::string::npos);
  EXPECT_NE(op.get("/accounts")->body.find("&lt;script&gt;alert(2)&lt;/script&gt;"), std::string::npos);
}

// A tier's videos are changed from the tiers page, and the change is in the audit log.
TEST(Console, ATierChangeIsSavedAndAudited) {
  ConsoleLaunch c;
  ASSERT_EQ(c.server.admin({"tier", "set", "--op", "gameCash", "--amount", "500", "--need-videos", "2"}).exitCode, 0);
  ConsoleClient op = c.client();
  ASSERT_EQ(op.signIn("alice", kPassword), 303);
  op.get("/tiers");
  const std::map<std::string, std::string> key = {{"game", "Pellaro"}, {"op", "gameCash"}, {"tier", "500"}};
  auto with = [&](std::map<std::string, std::string> f) {
    f.insert(key.begin(), key.end());
    return f;
  };
  EXPECT_EQ(status(op.post("/tiers/save", with({{"need_videos", "-1"}}))), 400);
  EXPECT_EQ(status(op.post("/tiers/save", {{"game", "Pellaro"}, {"op", "gameCash"}, {"tier", "700"}, {"need_videos", "1"}})), 404);
  EXPECT_EQ(status(op.post("/tiers/save", with({{"need_videos", "7"}}))), 303);
  const Json tiers = Json::parse(c.server.admin({"tier", "list"}).out);
  ASSERT_EQ(tiers.size(), 1u);
  EXPECT_EQ(tiers[0]["need_videos"], 7);
  const Json audit = c.audit();
  EXPECT_EQ(audit[0]["action"], "tier.change");
  EXPECT_EQ(Json::parse(audit[0]["before"].get<std::string>())["need_videos"], 2);
  EXPECT_EQ(Json::parse(audit[0]["after"].get<std::string>())["need_videos"], 7);
}

// Every page answers a signed-in operator, escaped and framed alike.
TEST(Console, EveryPageAnswers) {
  ConsoleLaunch c;
  ConsoleClient op = c.client();
  ASSERT_EQ(op.signIn("alice", kPassword), 303);
  for (const char* path : {"/", "/accounts", "/account?game=Pellaro&openid=none", "/tiers", "/games", "/settings", "/push",
                           "/clock", "/audit", "/console.css"})
    EXPECT_EQ(status(op.get(path)), 200) << path;
  EXPECT_EQ(status(op.get("/nothing")), 404);
  // The settings page shows what the game is answered, the server clock's time with it.
  const httplib::Result settings = op.get("/settings");
  EXPECT_NE(settings->body.find("&quot;timestemp&quot;"), std::string::npos) << settings->body;
}

// Beyond loopback the console warns that it needs TLS in front.
TEST(Console, AConsoleBeyondLoopbackWarns) {
  ConsoleLaunch loopback;
  EXPECT_EQ(loopback.server.log().find("TLS"), std::string::npos);
  ServerProcess open(withConsole({}, "0.0.0.0:0"));
  EXPECT_GT(open.consolePort(), 0);
  EXPECT_NE(open.log().find("put a TLS proxy in front of it"), std::string::npos);
}

// Two servers on one PostgreSQL database, an operator on each, deciding the same requests at
// the same moment: each request is decided once, by one of them, with one audit entry.
TEST(Console, TwoServersDecideTheSameRequestOnce) {
  TempDir dir;
  const TestDatabase db = testDatabase(Engine::Postgres, dir.path());
  if (db.where.empty()) GTEST_SKIP() << db.skipReason;
  ServerSetup shared;
  shared.db = db.where;
  ConsoleLaunch a(shared);
  ConsoleLaunch b(shared, false);
  constexpr int kRequests = 8;  // within the e-mail requests one address may file a day
  for (int i = 0; i < kRequests; ++i) ASSERT_EQ(a.file("p" + std::to_string(i) + "@example.com", 100, "o"), i + 1);
  ConsoleClient opA = a.client(), opB = b.client();
  ASSERT_EQ(opA.signIn("alice", kPassword), 303);
  ASSERT_EQ(opB.signIn("alice", kPassword), 303);
  opA.get("/");
  opB.get("/");
  std::map<int, int> statuses;  // 303 decided, 409 found decided
  for (int id = 1; id <= kRequests; ++id) {
    std::latch go(2);
    int s[2] = {0, 0};
    auto decide = [&](ConsoleClient& op, const char* how, int& out) {
      go.arrive_and_wait();
      out = status(op.post("/payouts/decide", {{"id", std::to_string(id)}, {"decision", how}, {"note", how}}));
    };
    std::thread one([&] { decide(opA, "pay", s[0]); }), two([&] { decide(opB, "refuse", s[1]); });
    one.join();
    two.join();
    ++statuses[s[0]];
    ++statuses[s[1]];
  }
  EXPECT_EQ(statuses[303], kRequests);
  EXPECT_EQ(statuses[409], kRequests);
  const Json emails = a.emails();
  for (const Json& e : emails) {
    EXPECT_NE(e["status"], "filed");
    EXPECT_EQ(e["status"] == "paid" ? e["reference"] : e["reason"], e["status"] == "paid" ? "pay" : "refuse");
  }
  EXPECT_EQ(a.audit().size(), std::size_t(kRequests) + 1);
}
