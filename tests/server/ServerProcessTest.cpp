#include <gtest/gtest.h>
#include <httplib.h>
#include <sqlite3.h>
#include <sys/resource.h>

#include <atomic>
#include <condition_variable>
#include <cstdio>
#include <fstream>
#include <map>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/CashSignature.h"
#include "engine/Clock.h"
#include "server/GameStore.h"
#include "tests/server/Engines.h"
#include "tests/server/RawHttpClient.h"
#include "tests/server/ServerProcess.h"

namespace {

using Json = nlohmann::json;

// A status of 0 means that no HTTP answer came at all.
struct HttpAnswer {
  int status = 0;
  Json body;
};

// Opens a new connection for each call, so calls from several threads share nothing. A body that
// is not JSON comes back as a discarded value and throws nothing here.
HttpAnswer postTo(int port, const std::string& path, const std::string& body) {
  httplib::Client c("127.0.0.1", port);
  c.set_connection_timeout(5, 0);
  c.set_read_timeout(10, 0);
  auto res = c.Post(path.c_str(), body, "application/json");
  if (!res) return {};
  return {res->status, Json::parse(res->body, nullptr, false)};
}

HttpAnswer postTo(const ServerProcess& s, const std::string& path, const std::string& body) {
  return postTo(s.port(), path, body);
}

// Builds a cash-out body whose signature covers the same amount, game and openid that the body
// states; changing one without the other makes the signature wrong. The amount is in cents, so 100
// is one dollar.
std::string signedCash(const ServerSecretsForTest& secrets, const std::string& openid, int amount) {
  Json b = {{"openid", openid}, {"game", "Pellaro"}, {"channel", "tt"}, {"os", 0}, {"amount", amount}};
  b["sign"] = CashSignature::sign(amount, "Pellaro", openid, std::nullopt, secrets.signingKey);
  return b.dump();
}

// Writes the request as raw text with a matching Content-Length. Each extra header must bring its
// own line end, as it is placed directly before that header.
std::string request(const std::string& path, const std::string& body, const std::string& extraHeaders = "") {
  return "POST " + path + " HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Type: application/json\r\n" + extraHeaders +
         "Content-Length: " + std::to_string(body.size()) + "\r\n\r\n" + body;
}

// The server keeps its own SQLite file and the game Pellaro; just the options differ.
ServerSetup withArgs(std::vector<std::string> args) {
  ServerSetup setup;
  setup.args = std::move(args);
  return setup;
}

// An empty game list leaves the database untouched until the server itself opens it, and an empty
// location means the server's own SQLite file.
ServerSetup onDatabase(const std::string& where, std::vector<std::string> games = {"Pellaro"}) {
  ServerSetup setup;
  setup.db = where;
  setup.games = std::move(games);
  return setup;
}

const std::string kSettingBody = R"({"game":"Pellaro","os":0,"channel":"tt"})";

TEST(ServerProcess, MalformedRequestsGetEnvelopesAndTheServerKeepsServing) {
  ServerProcess s;
  struct Case {
    std::string path;
    std::string body;
    int status;
    int code;
  } cases[] = {
      {"/api/game/gameSetting", "{not json", 400, -1},
      {"/api/game/gameCash", R"({"openid":"o1"})", 400, -2},
      {"/api/game/gameCash", std::string(200 * 1024, '{'), 413, -5},
      {"/api/game/noSuchThing", "{}", 404, -3},
      {"/elsewhere/entirely", "{}", 404, -3},
      {"/server/public/push/data", R"({"game":"velko","screct":12})", 400, -2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path + " " + c.body.substr(0, 40));
    HttpAnswer a = postTo(s, c.path, c.body);
    EXPECT_EQ(a.status, c.status);
    EXPECT_EQ(a.body.value("code", 0), c.code);
    // The envelope must also carry a reason in words, not just its code.
    EXPECT_FALSE(a.body.value("msg", "").empty());
  }
  httplib::Client c("127.0.0.1", s.port());
  auto get = c.Get("/api/game/gameCash");
  ASSERT_TRUE(get);
  // The path exists but takes POST, so the answer is 405 with -4 and not the 404 with -3 of an
  // unknown path.
  EXPECT_EQ(get->status, 405);
  EXPECT_EQ(Json::parse(get->body)["code"], -4);
  // What cannot be read as HTTP gets an envelope too, and the connection is closed.
  RawHttpClient garbage(s.port());
  // Two words and no HTTP version cannot be a request line, so this goes through a raw socket; an
  // HTTP client would not send it.
  garbage.send("HELLO THERE\r\n\r\n");
  auto refused = garbage.answer();
  ASSERT_TRUE(refused);
  EXPECT_EQ(refused->status, 400);
  EXPECT_EQ(Json::parse(refused->body)["code"], -1);
  // After bytes that cannot be read as a request, the server cannot tell where the next one
  // starts, so it has to give up the connection.
  EXPECT_TRUE(garbage.closedWithin(10000));
  // Still up, and a base URL without the "/api/game/" path reaches the same operations.
  HttpAnswer ok = postTo(s, "/gameSetting", kSettingBody);
  EXPECT_EQ(ok.status, 200);
  EXPECT_EQ(ok.body["code"], 0);
  EXPECT_TRUE(s.running());
  // Status 0 shows that the server handled SIGTERM and left by itself; death by the signal would
  // give -1.
  EXPECT_EQ(s.stop(), 0);
}

// Sends 20 requests one after the other on one socket, then two in a single write. The client
// keeps bytes beyond the first answer in its buffer, so the second call to answer() finds what
// arrived together with the first.
TEST(ServerProcess, AKeptAliveConnectionServesManyRequests) {
  ServerProcess s;
  RawHttpClient c(s.port());
  for (int i = 0; i < 20; ++i) {
    SCOPED_TRACE(i);
    ASSERT_TRUE(c.send(request("/api/game/gameSetting", kSettingBody)));
    auto a = c.answer();
    ASSERT_TRUE(a);
    EXPECT_EQ(a->status, 200);
    // HTTP/1.1 connections stay open by default, so a "Connection: close" here would announce the
    // end of the reuse this test is about.
    EXPECT_EQ(a->head.find("Connection: close"), std::string::npos);
  }
  // Requests sent back to back are answered in order.
  std::string both = request("/api/game/gameSetting", kSettingBody) + request("/api/game/nothing", "{}");
  ASSERT_TRUE(c.send(both));
  EXPECT_EQ(c.answer()->status, 200);
  // The two requests have different outcomes on purpose: 200 and then 404 proves the order, which
  // two equal answers could not.
  EXPECT_EQ(c.answer()->status, 404);
}

// However a body is framed it stops at the limit: a chunked upload without end is refused once it
// passes 64 KiB, and the server does not keep what it refused.
TEST(ServerProcess, BodiesStopAtTheLimitHoweverFramed) {
  ServerProcess s;
  RawHttpClient declared(s.port());
  // No body byte follows this head, so the 413 has to come from the declared length alone.
  ASSERT_TRUE(declared.send("POST /api/game/gameSetting HTTP/1.1\r\nContent-Length: 1073741824\r\n\r\n"));
  auto tooLarge = declared.answer();
  ASSERT_TRUE(tooLarge);
  EXPECT_EQ(tooLarge->status, 413);

  RawHttpClient chunked(s.port());
  ASSERT_TRUE(chunked.send("POST /api/game/gameSetting HTTP/1.1\r\nTransfer-Encoding: chunked\r\n\r\n"));
  // 10000 is hexadecimal for 65536, the same as the 0x10000 spaces that follow it.
  const std::string chunk = "10000\r\n" + std::string(0x10000, ' ') + "\r\n";  // 64 KiB each
  std::size_t sent = 0;
  // Far above the limit, to leave room for chunks that sit in socket buffers while the refusal is
  // on its way. It also ends the loop should no refusal come.
  constexpr std::size_t kGiveUp = 64u << 20;
  while (sent < kGiveUp && !chunked.readable(0) && chunked.send(chunk)) sent += chunk.size();
  EXPECT_LT(sent, kGiveUp) << "the server took 64 MiB of a chunked body without refusing it";
  // The loop ends when something can be read or a send fails; in both cases the refusal must still
  // reach the client.
  auto answer = chunked.answer();
  ASSERT_TRUE(answer);
  EXPECT_EQ(answer->status, 413);
  EXPECT_EQ(Json::parse(answer->body)["code"], -5);
  EXPECT_TRUE(chunked.closedWithin(10000));

  // Within the limit, chunked bodies are read like any other.
  RawHttpClient small(s.port());
  char rest[16];
  // The first chunk holds 10 bytes, written as "a". The setting body is 40 bytes long, so the rest
  // is 30, which is written as "1e".
  std::snprintf(rest, sizeof rest, "%zx", kSettingBody.size() - 10);
  ASSERT_TRUE(small.send("POST /api/game/gameSetting HTTP/1.1\r\nTransfer-Encoding: chunked\r\n\r\na\r\n" +
                         kSettingBody.substr(0, 10) + "\r\n" + rest + "\r\n" + kSettingBody.substr(10) + "\r\n0\r\n\r\n"));
  auto read = small.answer();
  ASSERT_TRUE(read);
  EXPECT_EQ(read->status, 200);
  EXPECT_TRUE(s.running());
}

// Clients that send their heads a byte at a time hold no thread of the server: with 500 of
// them connected, ordinary requests are still answered.
// Each connection of a test is a descriptor here and one in the server.
void raiseFileLimit() {
  rlimit r{};
  getrlimit(RLIMIT_NOFILE, &r);
  r.rlim_cur = std::max<rlim_t>(r.rlim_cur, std::min<rlim_t>(r.rlim_max, 4096));
  setrlimit(RLIMIT_NOFILE, &r);
}

TEST(ServerProcess, TricklingClientsDoNotStarveTheOthers) {
  raiseFileLimit();
  ServerProcess s(withArgs({"--threads", "8"}));
  constexpr int kTricklers = 500;
  std::vector<std::unique_ptr<RawHttpClient>> tricklers;
  for (int i = 0; i < kTricklers; ++i) tricklers.push_back(std::make_unique<RawHttpClient>(s.port()));
  const std::string head = "POST /api/game/gameSetting HTTP/1.1\r\nHost: 127.0.0.1\r\nX-Slow: ";
  std::atomic<bool> done{false};
  std::thread trickle([&] {
    for (std::size_t i = 0; !done; ++i) {
      for (auto& t : tricklers) t->send(std::string(1, i < head.size() ? head[i] : 'a'));
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
  });
  int answered = 0;
  for (int i = 0; i < 20; ++i) {
    HttpAnswer a = postTo(s, "/api/game/gameSetting", kSettingBody);
    if (a.status == 200 && a.body.value("code", -1) == 0) ++answered;
  }
  done = true;
  trickle.join();
  EXPECT_EQ(answered, 20);
  // The tricklers were still connected meanwhile: nothing was cut to make room.
  int open = 0;
  for (auto& t : tricklers) open += t->readable(0) ? 0 : 1;
  EXPECT_EQ(open, kTricklers);
}

TEST(ServerProcess, SlowAndIdleClientsAreCutAtTheirDeadlines) {
  // Half a second for each deadline: one limits how long a request may take to arrive, the other
  // how long a connection may stay quiet.
  ServerProcess s(withArgs({"--request-timeout", "0.5", "--idle-timeout", "0.5"}));
  RawHttpClient slow(s.port());
  RawHttpClient idle(s.port());
  // This connection completes a request first, so what ends it later is the wait between requests
  // and not an unfinished head.
  ASSERT_TRUE(idle.send(request("/api/game/gameSetting", kSettingBody)));
  ASSERT_TRUE(idle.answer());
  // Never sends a byte, so it must be cut without any request having begun.
  RawHttpClient silent(s.port());
  // A head that is still arriving after its deadline ends the connection.
  const auto start = std::chrono::steady_clock::now();
  bool cut = false;
  // The text has no empty line at its end. At up to 50 ms for each of its 254 bytes it would last
  // about 12.7 seconds, far beyond the deadline of half a second.
  for (char c : std::string("POST /api/game/gameSetting HTTP/1.1\r\nHost: 127.0.0.1\r\n") + std::string(200, 'x')) {
    // closedWithin also paces the loop: while the connection stays open it waits the 50 ms before
    // the next byte.
    if (!slow.send(std::string(1, c)) || slow.closedWithin(50)) {
      cut = true;
      break;
    }
  }
  EXPECT_TRUE(cut);
  // A cut long before the deadline would be wrong too. The bound is 400 and not 500 ms because the
  // clock is read here after the connection was opened, when part of its time may be gone.
  EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(400));
  EXPECT_TRUE(idle.closedWithin(10000));
  EXPECT_TRUE(silent.closedWithin(10000));
  EXPECT_EQ(postTo(s, "/api/game/gameSetting", kSettingBody).status, 200);
}

// Connections that send nothing but empty lines fill every slot of the server, from several
// addresses, each up to its own limit: a fresh client is answered at once all the same, the
// connection idle longest making room for it; with no connection idle, a new one is answered 503.
TEST(ServerProcess, AFloodOfEmptyLinesLeavesAFreshClientAnswered) {
  raiseFileLimit();
  constexpr int kPerAddress = 100;
  const char* flooders[] = {"127.0.0.2", "127.0.0.3", "127.0.0.4", "127.0.0.5"};
  ServerProcess s(withArgs({"--max-connections", std::to_string(kPerAddress * 4), "--max-connections-per-address",
                            std::to_string(kPerAddress)}));
  std::vector<std::unique_ptr<RawHttpClient>> flood;
  for (const char* from : flooders)
    for (int i = 0; i < kPerAddress; ++i) {
      flood.push_back(std::make_unique<RawHttpClient>(s.port(), from));
      ASSERT_TRUE(flood.back()->send("\r\n"));
      // The first is idle longest.
      if (flood.size() == 1) std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
  // An address past its limit is told so (which also shows that the server took the flood).
  RawHttpClient oneTooMany(s.port(), flooders[3]);
  auto full = oneTooMany.answer();
  ASSERT_TRUE(full);
  EXPECT_EQ(full->status, 503);
  EXPECT_EQ(Json::parse(full->body)["code"], -10);
  EXPECT_TRUE(oneTooMany.closedWithin(10000));

  const auto start = std::chrono::steady_clock::now();
  RawHttpClient fresh(s.port());
  ASSERT_TRUE(fresh.send(request("/api/game/gameSetting", kSettingBody)));
  auto answered = fresh.answer();
  const auto took = std::chrono::steady_clock::now() - start;
  ASSERT_TRUE(answered);
  EXPECT_EQ(answered->status, 200);
  EXPECT_LT(took, std::chrono::milliseconds(100));
  EXPECT_TRUE(flood.front()->closedWithin(10000));
  int open = 0;
  for (auto& f : flood) open += f->readable(0) ? 0 : 1;
  EXPECT_EQ(open, kPerAddress * 4 - 1);

  // Once every connection has a request under way none is idle, and there is no room.
  for (auto& f : flood) f->send("POST /api/game/gameSetting HTTP/1.1\r\n");
  fresh.send("POST /api/game/gameSetting HTTP/1.1\r\n");
  std::this_thread::sleep_for(std::chrono::milliseconds(200));
  RawHttpClient late(s.port(), "127.0.0.6");
  auto refused = late.answer();
  ASSERT_TRUE(refused);
  EXPECT_EQ(refused->status, 503);
  EXPECT_TRUE(late.closedWithin(10000));
  EXPECT_TRUE(s.running());
}

// Empty lines before a request are few and count toward its deadline: a kept-alive connection
// that sends one is cut at the request's deadline, not kept for the idle one.
TEST(ServerProcess, EmptyLinesNeitherHoldAConnectionNorPutOffItsDeadline) {
  ServerProcess s(withArgs({"--request-timeout", "0.5", "--idle-timeout", "60"}));
  RawHttpClient many(s.port());
  ASSERT_TRUE(many.send(std::string(64, '\n')));
  auto refused = many.answer();
  ASSERT_TRUE(refused);
  EXPECT_EQ(refused->status, 400);

  RawHttpClient kept(s.port());
  ASSERT_TRUE(kept.send(request("/api/game/gameSetting", kSettingBody)));
  ASSERT_TRUE(kept.answer());
  const auto start = std::chrono::steady_clock::now();
  ASSERT_TRUE(kept.send("\r\n"));
  EXPECT_TRUE(kept.closedWithin(20000));
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(5));
}

// A file the server may not write, for the length of a test: read-only by its mode and, for
// root (whom modes do not stop), immutable.
class ReadOnlyFile {
 public:
  explicit ReadOnlyFile(std::filesystem::path file) : file_(std::move(file)) {
    std::filesystem::permissions(file_, std::filesystem::perms::owner_read | std::filesystem::perms::group_read);
    if (geteuid() == 0) immutable_ = runProgram("/usr/bin/chattr", {"+i", file_.string()}).exitCode == 0;
  }
  ~ReadOnlyFile() {
    if (immutable_) runProgram("/usr/bin/chattr", {"-i", file_.string()});
    std::filesystem::permissions(file_, std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
  }
  bool readOnly() const { return geteuid() != 0 || immutable_; }

 private:
  std::filesystem::path file_;
  bool immutable_ = false;
};

std::vector<std::string> sqliteTables(const std::string& file) {
  sqlite3* raw = nullptr;
  std::vector<std::string> names;
  if (sqlite3_open_v2(file.c_str(), &raw, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK)
    sqlite3_exec(
        raw, "SELECT name FROM sqlite_schema WHERE type = 'table' ORDER BY name",
        [](void* out, int, char** values, char**) {
          static_cast<std::vector<std::string>*>(out)->push_back(values[0]);
          return 0;
        },
        &names, nullptr);
  sqlite3_close(raw);
  return names;
}

// A database the server cannot keep its books in is refused at start with the reason, and left
// as it was: another program's, whose tables have other names, or a file it may not write.
TEST(ServerProcess, AnotherProgramsOrAReadOnlyDatabaseIsRefusedAtStart) {
  TempDir dir;
  const std::string config = (dir.path() / "config.json").string();
  std::ofstream(config) << R"({"signing_key":"0F1E2D3C4B5A69788796A5B4C3D2E1F0","push_secret":"x"})";
  auto serve = [&](const std::string& db) { return runServerTool({"--listen", "127.0.0.1:0", "--db", db, "--config", config}); };

  const std::string other = (dir.path() / "photos.sqlite").string();
  sqlite3* raw = nullptr;
  ASSERT_EQ(sqlite3_open(other.c_str(), &raw), SQLITE_OK);
  ASSERT_EQ(sqlite3_exec(raw, "CREATE TABLE photos(id INTEGER PRIMARY KEY, path TEXT); CREATE TABLE accounts(x TEXT)",
                         nullptr, nullptr, nullptr),
            SQLITE_OK);
  sqlite3_close(raw);
  for (const ToolRun& r : {serve(other), runServerTool({"admin", "--db", other, "game", "add", "--game", "Pellaro"})}) {
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_NE(r.err.find("(photos)"), std::string::npos) << r.err;
    EXPECT_NE(r.err.find("another program"), std::string::npos) << r.err;
  }
  EXPECT_EQ(sqliteTables(other), (std::vector<std::string>{"accounts", "photos"}));

  // The server's own database, at any version of its schema, is taken.
  const std::string own = (dir.path() / "server.sqlite").string();
  ASSERT_EQ(runServerTool({"admin", "--db", own, "game", "add", "--game", "Pellaro"}).exitCode, 0);
  {
    ReadOnlyFile readOnly(own);
    if (!readOnly.readOnly()) GTEST_SKIP() << "root here cannot make a file read-only (chattr)";
    ToolRun r = serve(own);
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_NE(r.err.find("is read-only"), std::string::npos) << r.err;
  }
  ToolRun games = runServerTool({"admin", "--db", own, "game", "list"});
  EXPECT_EQ(games.exitCode, 0) << games.err;
  EXPECT_EQ(Json::parse(games.out), Json::parse(R"(["Pellaro"])"));
}

// After PostgreSQL restarts, the connections the server keeps are gone: every request after the
// restart is answered as before, none with an error.
TEST(ServerProcess, APostgresRestartFailsNoRequest) {
  const std::optional<std::string> url = PgCluster::freshDatabase();
  if (!url) GTEST_SKIP() << PgCluster::unavailableReason();
  ServerProcess s(onDatabase(*url));
  ASSERT_EQ(s.admin({"tier", "set", "--op", "gameCash", "--amount", "100"}).exitCode, 0);
  constexpr int kClients = 8;
  auto payAll = [&](const std::string& round) {
    std::atomic<int> paid{0};
    std::vector<std::thread> clients;
    for (int i = 0; i < kClients; ++i)
      clients.emplace_back([&, i] {
        HttpAnswer a = postTo(s, "/api/game/gameCash", signedCash(s.secrets(), round + std::to_string(i), 100));
        if (a.status == 200 && a.body.value("code", -1) == 0) ++paid;
      });
    for (auto& c : clients) c.join();
    return paid.load();
  };
  ASSERT_EQ(payAll("before"), kClients);  // as many connections in the pool
  PgCluster::crashAndRestart();
  EXPECT_EQ(payAll("after"), kClients) << s.log();
  EXPECT_EQ(payAll("later"), kClients) << s.log();
}

// Tests that run the server on each storage engine.
class ServerOnEngine : public ::testing::TestWithParam<Engine> {
 protected:
  // An engine that is not available gives an empty location; skipping in SetUp keeps the test body
  // from running.
  void SetUp() override {
    db = testDatabase(GetParam(), dir.path());
    if (db.where.empty()) GTEST_SKIP() << db.skipReason;
  }
  TempDir dir;
  TestDatabase db;
};
PELLARO_ENGINES(ServerOnEngine);

// Every copy of a cash-out sent at the same moment, on PostgreSQL to two server processes on one
// database: one copy is paid, every other is refused as paid.
TEST_P(ServerOnEngine, ACashOutSentToEveryServerAtOnceIsPaidOnce) {
  // On SQLite one server takes all copies; on PostgreSQL two share them, so a lock inside one
  // process would not be enough to pass.
  const int instances = GetParam() == Engine::Postgres ? 2 : 1;
  // The servers start together on a new database and set up its schema between them.
  std::vector<std::unique_ptr<ServerProcess>> servers;
  // The slots exist before the threads start: each thread fills its own, and the vector does not
  // move while they run.
  servers.resize(std::size_t(instances));
  {
    std::vector<std::thread> starting;
    for (auto& server : servers)
      starting.emplace_back([&] { server = std::make_unique<ServerProcess>(onDatabase(db.where, {})); });
    for (auto& t : starting) t.join();
  }
  // The servers were started with no games, so no admin command had prepared the database ahead of
  // them. The game and its tier are added now, and both servers must see them.
  ASSERT_EQ(servers[0]->admin({"game", "add", "--game", "Pellaro"}).exitCode, 0);
  ASSERT_EQ(servers[0]->admin({"tier", "set", "--op", "gameCash", "--amount", "100"}).exitCode, 0);
  constexpr int kCopies = 12;
  constexpr int kRequests = 8;
  std::atomic<int> paid{0}, refused{0}, other{0};
  for (int r = 0; r < kRequests; ++r) {
    // One body for all copies of a round, so they agree in each field and in the signature; a new
    // openid for the next round makes that a separate payment.
    const std::string body = signedCash(servers[0]->secrets(), "dup" + std::to_string(r), 100);
    // A starting gate: each thread counts itself in and spins until all 12 are there, so the
    // requests leave as close together as possible.
    std::atomic<int> ready{0};
    std::vector<std::thread> threads;
    for (int i = 0; i < kCopies; ++i)
      threads.emplace_back([&, i] {
        ++ready;
        while (ready.load() < kCopies) std::this_thread::yield();
        // Copies go to the servers in turn. An answer without a code counts as 99 and so lands in
        // other, which must end at 0.
        const int code = postTo(*servers[std::size_t(i % instances)], "/api/game/gameCash", body).body.value("code", 99);
        (code == 0 ? paid : code == -15 ? refused : other)++;
      });
    for (auto& t : threads) t.join();
  }
  EXPECT_EQ(paid.load(), kRequests);
  // Eight rounds with eleven refusals each make 88; together with the 8 payments that accounts for
  // all 96 requests.
  EXPECT_EQ(refused.load(), kRequests * (kCopies - 1));
  EXPECT_EQ(other.load(), 0);
  ToolRun list = servers[0]->admin({"withdrawals"});
  ASSERT_EQ(list.exitCode, 0) << list.err;
  // The stored list must agree with the answers: 8 rows, so no refused copy left a withdrawal
  // behind.
  EXPECT_EQ(Json::parse(list.out).size(), std::size_t(kRequests));
}

int64_t wallMs() {
  using namespace std::chrono;
  return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

// The parsed time counts seconds, and the factor 1000 turns it into the milliseconds the server
// tells. The text must be a valid date and time, as the result is used unchecked.
int64_t localMs(const char* dateTime) {
  return int64_t(engine::Clock::parseDateTime(dateTime)->time_since_epoch().count()) * 1000;
}

// The clock the operator sets is the time of every running server on the database (two on
// PostgreSQL), from their next request on; a value it cannot take ends with exit code 2 and
// leaves the clock as it was.
TEST_P(ServerOnEngine, TheClockSetByAdminIsTheTimeOfEveryServer) {
  std::vector<std::unique_ptr<ServerProcess>> servers;
  servers.push_back(std::make_unique<ServerProcess>(onDatabase(db.where)));
  // The second server gets an empty game list because the first has already registered Pellaro in
  // the shared database.
  if (GetParam() == Engine::Postgres) servers.push_back(std::make_unique<ServerProcess>(onDatabase(db.where, {})));
  // The commands act on the database and not on this process, so which server object issues them
  // makes no difference.
  ServerProcess& admin = *servers[0];
  auto told = [&](std::size_t i) { return postTo(*servers[i], "/api/game/gameSetting", kSettingBody).body["data"]["timestemp"].get<int64_t>(); };
  // The time every server tells lies within [low, high] of the wall clock moved by shift.
  auto expectTold = [&](int64_t shift) {
    for (std::size_t i = 0; i < servers.size(); ++i) {
      // The wall clock is read before the request and again after it. The server's time must lie
      // between the two, so the check needs no fixed tolerance however slow the request is.
      const int64_t low = wallMs() + shift;
      const int64_t t = told(i);
      EXPECT_GE(t, low) << i;
      EXPECT_LE(t, wallMs() + shift) << i;
    }
  };

  expectTold(0);
  ToolRun set = admin.admin({"clock", "set", "2027-03-04 10:00:00"});
  ASSERT_EQ(set.exitCode, 0) << set.err;
  EXPECT_EQ(Json::parse(set.out)["mode"], "fixed");
  EXPECT_EQ(Json::parse(set.out)["now"], "2027-03-04 10:00:00");
  // A fixed clock does not run, so the time must match exactly, unlike the range used for a
  // running one.
  for (std::size_t i = 0; i < servers.size(); ++i) EXPECT_EQ(told(i), localMs("2027-03-04 10:00:00")) << i;

  // Covers a day that does not exist, a date without a time, plain words, a year that is too
  // early, offsets that are fractional, in exponent form, too large or empty, missing arguments
  // and an unknown verb.
  const std::vector<std::vector<std::string>> bad = {
      {"clock", "set", "2027-02-30 10:00:00"}, {"clock", "set", "2027-03-05"},     {"clock", "set", "tomorrow"},
      {"clock", "set", "1960-01-01 00:00:00"}, {"clock", "set"},                   {"clock", "offset", "1e5"},
      {"clock", "offset", "86400.5"},          {"clock", "offset", "99999999999"}, {"clock", "offset", ""},
      {"clock", "offset"},                     {"clock", "stop"},
  };
  for (const auto& args : bad) {
    SCOPED_TRACE(args.back());
    ToolRun r = admin.admin(args);
    EXPECT_EQ(r.exitCode, 2);
    EXPECT_FALSE(r.err.empty());
    // In a build with the leak checker, its report would appear in this output, so a refusal also
    // has to release what it took.
    EXPECT_EQ(r.err.find("LeakSanitizer"), std::string::npos) << r.err;
  }
  EXPECT_EQ(Json::parse(admin.admin({"clock", "show"}).out)["now"], "2027-03-04 10:00:00");
  // Asked again after all refusals, of the servers and not just of the stored setting.
  for (std::size_t i = 0; i < servers.size(); ++i) EXPECT_EQ(told(i), localMs("2027-03-04 10:00:00")) << i;

  constexpr int64_t kDay = 86400000;
  // The offset counts seconds, so 86400 is one day, which kDay holds in milliseconds. It applies
  // to the real time and ends the fixed mode: the expected range is the wall clock plus a day.
  ASSERT_EQ(admin.admin({"clock", "offset", "86400"}).exitCode, 0);
  expectTold(kDay);
  ToolRun back = admin.admin({"clock", "offset", "-172800"});
  ASSERT_EQ(back.exitCode, 0) << back.err;
  EXPECT_EQ(Json::parse(back.out)["offset_s"], -172800);
  // An offset replaces the one before it and does not add to it: the result is two days back, not
  // one.
  expectTold(-2 * kDay);
  ASSERT_EQ(admin.admin({"clock", "real"}).exitCode, 0);
  expectTold(0);
  EXPECT_EQ(Json::parse(admin.admin({"clock", "show"}).out)["mode"], "real");
}

// The share window's tiers are gameCash tiers, told apart from the wallet's by amount alone: a
// friendship table is imported with its levels, and no amount is a tier of both lists.
TEST(ServerProcess, FriendshipTiersKeepTheirLevelsAndNeverShareAnAmountWithTheWallet) {
  ServerProcess s;
  TempDir dir;
  const std::string resources = PELLARO_SOURCE_RESOURCES;
  ASSERT_EQ(s.admin({"tier", "import", "--file", resources + "/WorkSys/json/walletLevel.json"}).exitCode, 0);
  ToolRun share = s.admin({"tier", "import", "--friendship", "--file", resources + "/Social/shareTixian.json"});
  ASSERT_EQ(share.exitCode, 0) << share.err;
  // Asks for the list anew at each call, so it shows the effect of the command just run. An amount
  // without a tier gives a null value.
  auto tierOf = [&](int amount) {
    for (const Json& t : Json::parse(s.admin({"tier", "list"}).out))
      if (t["amount"] == amount) return t;
    return Json();
  };
  EXPECT_EQ(tierOf(1500)["list"], "friendship");
  EXPECT_EQ(tierOf(1500)["friend_level"], 3);
  EXPECT_EQ(tierOf(100)["list"], "wallet");
  // A new wallet table leaves the friendship tiers.
  ASSERT_EQ(s.admin({"tier", "import", "--file", resources + "/WorkSys/json/walletLevel.json"}).exitCode, 0);
  EXPECT_EQ(tierOf(1500)["friend_level"], 3);
  // The text of the whole list serves as a snapshot: each refused command below must leave it the
  // same to the byte.
  const std::string before = s.admin({"tier", "list"}).out;

  // One path is used by all cases, which write their own table to it.
  const std::string table = (dir.path() / "share.json").string();
  struct Case {
    std::string table;  // empty: no file
    std::vector<std::string> args;
    // Part of the message expected on the error output, so a case cannot pass by being refused for
    // a different reason.
    const char* mentions;
  } cases[] = {
      {R"([{"level":1,"tixian":5},{"level":2,"tixian":1}])", {"tier", "import", "--friendship", "--add", "--file", table}, "same amount"},
      {R"([{"level":1,"tixian":2},{"level":4,"tixian":2}])", {"tier", "import", "--friendship", "--file", table}, "both cash out"},
      {R"([{"level":-1,"tixian":2}])", {"tier", "import", "--friendship", "--file", table}, "level"},
      {R"([{"tixian":2}])", {"tier", "import", "--friendship", "--file", table}, "level"},
      {R"([{"level":1,"tixian":15}])", {"tier", "import", "--add", "--file", table}, "same amount"},
      {"", {"tier", "set", "--op", "gameCash", "--amount", "500"}, "same amount"},
      {"", {"tier", "set", "--op", "gameCash", "--amount", "100", "--friend-level", "2"}, "same amount"},
      {"", {"tier", "set", "--op", "userCash", "--goods-id", "83002", "--amount", "30", "--friend-level", "1"}, "gameCash"},
  };
  // Tables count in whole money and tiers in cents: "tixian" 1 is the amount 100, which the wallet
  // has, and 15 is 1500, which the friendship list has. That is why these tables are refused.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.table + " " + c.args[1]);
    // The unnamed stream is destroyed at the end of the statement, so the file is complete and
    // closed before the command reads it.
    if (!c.table.empty()) std::ofstream(table) << c.table;
    ToolRun r = s.admin(c.args);
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_NE(r.err.find(c.mentions), std::string::npos) << r.err;
    // Since no case changes the list, the cases do not depend on their order.
    EXPECT_EQ(s.admin({"tier", "list"}).out, before);
  }
  // A friendship tier set by hand.
  ASSERT_EQ(s.admin({"tier", "set", "--op", "gameCash", "--amount", "700", "--friend-level", "6"}).exitCode, 0);
  // 700 was free in both lists, so the same command that failed for 100 succeeds here.
  EXPECT_EQ(tierOf(700)["friend_level"], 6);
}

// The wallet's tier table lists every tier a wallet variant can ask for: the first variant's by
// amount (its $0.5 newcomer tier among them), the second's check-in and wallet-level tiers by
// product number; and no amount of it is a friendship tier's, so both tables go in together, as
// `./run play` imports them.
TEST(ServerProcess, TheWalletTableListsEveryTierTheWalletsAskForBesideTheFriendshipTiers) {
  ServerProcess s;
  TempDir dir;
  const std::string resources = PELLARO_SOURCE_RESOURCES;
  ToolRun wallet = s.admin({"tier", "import", "--wallet", "--file", resources + "/Wallet/cashOutTiers.json"});
  ASSERT_EQ(wallet.exitCode, 0) << wallet.err;
  ToolRun share = s.admin({"tier", "import", "--friendship", "--file", resources + "/Social/shareTixian.json"});
  ASSERT_EQ(share.exitCode, 0) << share.err;
  std::map<std::string, Json> listed;
  for (const Json& t : Json::parse(s.admin({"tier", "list"}).out))
    listed[t["op"].get<std::string>() + " " + t["tier"].get<std::string>()] = t;
  const std::pair<const char*, int> expected[] = {
      {"gameCash 30", 30},       {"gameCash 50", 50},         {"gameCash 100", 100},       {"gameCash 300", 300},
      {"gameCash 1000", 1000},   {"gameCash 2000", 2000},     {"gameCash 3000", 3000},     {"gameCash 8000", 8000},
      {"userCash 83002", 30},    {"userCash 83003", 50},      {"userCash 83004", 1500},    {"userCash 53001", 53},
      {"userCash 83009", 100},   {"userCash 83010", 200},
  };
  for (const auto& [key, cents] : expected) {
    ASSERT_TRUE(listed.count(key)) << key;
    EXPECT_EQ(listed[key]["amount"], cents) << key;
    EXPECT_EQ(listed[key]["list"], "wallet") << key;
  }
  // Besides them only the four friendship tiers; a basic tier of the second variant is never
  // asked for and not listed.
  EXPECT_EQ(listed.size(), std::size(expected) + 4);
  EXPECT_FALSE(listed.count("userCash 83005"));

  const std::string table = (dir.path() / "tiers.json").string();
  const std::string before = s.admin({"tier", "list"}).out;
  struct Case {
    const char* table;
    const char* mentions;
  } cases[] = {
      // The friendship tiers stay, and a wallet tier of their amount is refused.
      {R"({"WalletWindowMenu":[0.3,50],"WalletWindowMenu2":{"signin":[],"basic":[],"work":[]},"WalletWindow_ie":[]})", "same amount"},
      {R"({"WalletWindowMenu":[0.3,0.3],"WalletWindowMenu2":{"signin":[],"basic":[],"work":[]},"WalletWindow_ie":[]})", "same amount"},
      {R"({"WalletWindowMenu":[0.3],"WalletWindowMenu2":{"signin":[0.3],"basic":[]},"WalletWindow_ie":[]})", "work"},
      {R"({"WalletWindowMenu":[-1],"WalletWindowMenu2":{"signin":[],"basic":[],"work":[]},"WalletWindow_ie":[]})", "from 0.01"},
      {R"({"WalletWindowMenu":[0.004],"WalletWindowMenu2":{"signin":[],"basic":[],"work":[]},"WalletWindow_ie":[]})", "from 0.01"},
      {R"([0.3, 0.5])", "object"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.table);
    std::ofstream(table) << c.table;
    ToolRun r = s.admin({"tier", "import", "--wallet", "--file", table});
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_NE(r.err.find(c.mentions), std::string::npos) << r.err;
    EXPECT_EQ(s.admin({"tier", "list"}).out, before);
  }
}

// kill -9 in the middle of a stream of payments: every payment that was answered as paid is in
// the database once, none is paid twice, and the database is sound.
TEST_P(ServerOnEngine, KilledUnderLoadLosesNoAnsweredPayment) {
  auto server = std::make_unique<ServerProcess>(onDatabase(db.where));
  ASSERT_EQ(server->admin({"tier", "set", "--op", "gameCash", "--amount", "100"}).exitCode, 0);
  constexpr int kClients = 8;
  // Enough answered payments for the kill to come in the middle of a steady load and not at its
  // start.
  constexpr int kPaidBeforeKill = 400;
  // Each client appends to its own list, so the lists need no lock; they are read by the main
  // thread after the clients have been joined.
  std::vector<std::vector<std::string>> answeredPaid(kClients);
  std::atomic<int> paidTotal{0}, paidTwice{0}, running{kClients};
  std::mutex m;
  std::condition_variable progress;
  std::vector<std::thread> clients;
  // Read once before the clients start. They also use the server object for its secrets, so it has
  // to outlive them.
  const int port = server->port();
  for (int t = 0; t < kClients; ++t)
    clients.emplace_back([&, t] {
      httplib::Client c("127.0.0.1", port);
      c.set_keep_alive(true);
      c.set_read_timeout(10, 0);
      for (int i = 0;; ++i) {
        // Unique for each client and round, such as "k3-7", so in the database a second row for
        // one name can only be a double payment.
        const std::string openid = "k" + std::to_string(t) + "-" + std::to_string(i);
        auto res = c.Post("/api/game/gameCash", signedCash(server->secrets(), openid, 100), "application/json");
        // Without an answer nobody can tell whether the payment was made, so it is not recorded
        // and not required later.
        if (!res) break;  // the server is gone
        if (Json::parse(res->body, nullptr, false).value("code", 99) == 0) {
          answeredPaid[std::size_t(t)].push_back(openid);
          ++paidTotal;
          progress.notify_all();
        }
        // In rounds 3, 7, 11 and so on the client sends its latest paid cash-out again; the code 0
        // for that would mean it was paid twice.
        if (i % 4 == 3 && !answeredPaid[std::size_t(t)].empty()) {
          auto again = c.Post("/api/game/gameCash", signedCash(server->secrets(), answeredPaid[std::size_t(t)].back(), 100),
                              "application/json");
          if (!again) break;
          if (Json::parse(again->body, nullptr, false).value("code", 99) == 0) ++paidTwice;
        }
      }
      // If all clients stop early, this ends the wait below without its full two minutes.
      --running;
      progress.notify_all();
    });
  {
    std::unique_lock lock(m);
    progress.wait_for(lock, std::chrono::seconds(120), [&] { return paidTotal >= kPaidBeforeKill || running == 0; });
  }
  // The clients are still sending, so the signal hits requests at whatever stage they are. Their
  // next calls then fail, which ends their loops.
  server->kill9();
  for (auto& c : clients) c.join();
  // Without enough recorded payments the checks below would pass on next to nothing.
  ASSERT_GE(paidTotal.load(), kPaidBeforeKill);
  // Killing the server leaves the database's own processes running. Crashing the cluster as well
  // makes PostgreSQL recover from what it had put on disk.
  if (GetParam() == Engine::Postgres) PgCluster::crashAndRestart();

  std::map<std::string, int> stored;
  {
    // Opens the database directly, with the server gone, so the check rests on the stored data and
    // not on what a new server would answer.
    GameStore store(db.where);
    for (const Withdrawal& w : store.read([](GameStore::Tx& tx) { return tx.withdrawals("Pellaro", ""); }))
      ++stored[w.openid];
  }
  // Counted in one direction: a payment that is stored but was not answered is allowed, since the
  // kill can fall between the commit and the answer.
  int missing = 0, doubled = 0;
  for (const auto& list : answeredPaid)
    for (const std::string& openid : list) missing += stored.count(openid) ? 0 : 1;
  for (const auto& [openid, n] : stored) doubled += n > 1 ? 1 : 0;
  EXPECT_EQ(missing, 0);
  EXPECT_EQ(doubled, 0);
  EXPECT_EQ(paidTwice.load(), 0);

  if (GetParam() == Engine::Sqlite) {
    sqlite3* raw = nullptr;
    ASSERT_EQ(sqlite3_open(db.where.c_str(), &raw), SQLITE_OK);
    // SQLite answers with the single row "ok" for a sound database and with a row for each problem
    // otherwise. The rows are joined, so any problem makes the text differ.
    std::string verdict;
    sqlite3_exec(
        raw, "PRAGMA integrity_check",
        [](void* out, int, char** values, char**) {
          *static_cast<std::string*>(out) += values[0] ? values[0] : "";
          return 0;
        },
        &verdict, nullptr);
    sqlite3_close(raw);
    EXPECT_EQ(verdict, "ok");
  } else {
    ToolRun check = PgCluster::check(db.where);
    EXPECT_EQ(check.exitCode, 0) << check.out << check.err;
  }
}

// Goes through the admin commands once each and reads their effect back through the operation that
// uses it, all on a server that is already running.
TEST(ServerProcess, AdminSetsUpWhatTheOperationsAnswer) {
  ServerProcess s;
  ToolRun help = s.admin({"--help"});
  EXPECT_EQ(help.exitCode, 0);
  for (const char* verb : {"game", "account", "invite", "tier", "settings", "clock", "push", "withdrawals", "emails"})
    EXPECT_NE(help.out.find(verb), std::string::npos) << verb;

  EXPECT_EQ(Json::parse(s.admin({"game", "list"}).out), Json::parse(R"(["Pellaro"])"));
  // Two videos here against the five the tier below asks for give the "finish":2 and "need":5
  // expected later.
  ASSERT_EQ(s.admin({"account", "set", "--openid", "p1", "--videos", "2", "--friend-level", "3", "--friend-exp", "4",
                     "--next-exp", "9"}).exitCode, 0);
  // An account marked as not verified; its cash-out is refused with a message that names V2.
  ASSERT_EQ(s.admin({"account", "set", "--openid", "p2", "--verified", "0"}).exitCode, 0);
  ASSERT_EQ(s.admin({"tier", "set", "--op", "gameCash", "--amount", "100", "--need-videos", "5"}).exitCode, 0);
  ASSERT_EQ(s.admin({"invite", "set", "--openid", "p1", "--uuid", "f1", "--status", "1", "--nickname", "Lia"}).exitCode, 0);
  ASSERT_EQ(s.admin({"settings", "set", "--json", R"({"click_reward":4,"video_switch":[1,0]})"}).exitCode, 0);
  ASSERT_EQ(s.admin({"push", "add", "--name", "Gamma", "--download", "http://127.0.0.1/g.apk"}).exitCode, 0);

  const std::string p1 = R"({"openid":"p1","game":"Pellaro","channel":"tt","os":0})";
  EXPECT_EQ(postTo(s, "/api/game/userInfo", p1).body["data"], Json::parse(R"({"friend_level":3,"friend_exp":4,"next_exp":9})"));
  EXPECT_EQ(postTo(s, "/api/game/userInvite", p1).body["data"]["list"][0]["nickname"], "Lia");
  EXPECT_EQ(postTo(s, "/api/game/gameSetting", kSettingBody).body["data"]["game_setting"],
            Json::parse(R"({"click_reward":4,"video_switch":[1,0]})"));
  // The refusal carries data, so that the client can show how far the player has come.
  Json need = postTo(s, "/api/game/gameCash", signedCash(s.secrets(), "p1", 100)).body;
  EXPECT_EQ(need["code"], -19);
  EXPECT_EQ(need["data"], Json::parse(R"({"finish":2,"need":5})"));
  EXPECT_NE(postTo(s, "/api/game/gameCash", signedCash(s.secrets(), "p2", 100)).body["msg"].get<std::string>().find("V2"),
            std::string::npos);
  // "screct" is the spelling the request really uses; the malformed-request test sends the same
  // key.
  Json push = postTo(s, "/server/public/push/data", Json{{"game", "velko"}, {"screct", s.secrets().pushSecret}}.dump()).body;
  EXPECT_EQ(push["data"][0]["game_name"], "Gamma");

  // A game stops being served, and its requests are refused.
  ASSERT_EQ(s.admin({"game", "remove", "--game", "Pellaro"}).exitCode, 0);
  EXPECT_EQ(postTo(s, "/api/game/userInfo", p1).body["code"], -7);

  // The secrets never reach the log.
  const std::string log = s.log();
  // The requests above used both values, one to check signatures and the other inside a request
  // body, so the log had occasion to show them.
  EXPECT_EQ(log.find(s.secrets().signingKey), std::string::npos);
  EXPECT_EQ(log.find(s.secrets().pushSecret), std::string::npos);
}

// What admin is given is taken whole or refused with the reason; a refusal changes nothing.
TEST(ServerProcess, AdminRefusesValuesFilesAndNamesItCannotTake) {
  ServerProcess s;
  TempDir dir;
  const std::string big = (dir.path() / "big.json").string();
  // Two MiB of spaces and then valid JSON: the content would be accepted, so the refusal can come
  // from the size alone.
  std::ofstream(big) << std::string(2 << 20, ' ') << "{}";
  const std::string notADatabase = (dir.path() / "notes.txt").string();
  // Plain text of a fair length, to be passed as a database further down.
  std::ofstream(notADatabase) << std::string(4096, 'x');
  struct Case {
    std::vector<std::string> args;
    const char* mentions;
  } cases[] = {
      {{"account", "set", "--openid", "p", "--videos", "99999999999999999999"}, "whole number"},
      {{"account", "set", "--openid", "p", "--videos", "-1"}, "whole number"},
      {{"account", "set", "--openid", "p", "--videos", "0x10"}, "whole number"},
      {{"account", "set", "--openid", "p", "--friend-level", "2147483648"}, "whole number"},
      {{"account", "set", "--openid", "p", "--verified", "2"}, "whole number"},
      {{"tier", "set", "--op", "gameCash", "--amount", "0"}, "whole number"},
      {{"tier", "set", "--op", "gameCash", "--amount", "100", "--need-videos", "1e3"}, "whole number"},
      {{"tier", "set", "--op", "userCash", "--amount", "30"}, "goods-id"},
      {{"tier", "set", "--game", "Other", "--op", "gameCash", "--amount", "30"}, "game add"},
      {{"settings", "set", "--file", "/dev/zero"}, "not a regular file"},
      {{"settings", "set", "--file", dir.path().string()}, "not a regular file"},
      {{"settings", "set", "--file", big}, "larger than"},
      {{"settings", "set", "--file", (dir.path() / "missing.json").string()}, "no such file"},
      {{"settings", "set", "--json", R"({"video_switch":"1,0"})"}, "video_switch"},
      {{"settings", "set", "--json", R"({"click_reward":-1})"}, "click_reward"},
      {{"settings", "set", "--json", R"({"video_switch":[1,-1]})"}, "video_switch"},
      {{"settings", "set", "--json", R"({"video_switch":["1","-1"]})"}, "video_switch"},
      {{"invite", "set", "--openid", "p1", "--uuid", "f2", "--status", "7"}, "whole number"},
      {{"game", "add", "--game", "Pellaro&goods_id=1"}, "game name"},
      {{"game", "add", "--game", ""}, "game name"},
  };
  // All cases run on one server in sequence, and what they left behind is checked once after the
  // loop.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.args[0] + " " + c.args[1] + " " + c.args.back());
    ToolRun r = s.admin(c.args);
    EXPECT_NE(r.exitCode, 0);
    EXPECT_NE(r.err.find(c.mentions), std::string::npos) << r.err;
  }
  // The refused commands named the account "p", yet none may have created it; likewise there are
  // no tiers and no settings.
  EXPECT_NE(s.admin({"account", "show", "--openid", "p"}).exitCode, 0);
  EXPECT_EQ(Json::parse(s.admin({"tier", "list"}).out), Json::array());
  EXPECT_NE(s.admin({"settings", "show"}).exitCode, 0);

  // A file that is not a database is named as such, and nothing of the attempt is left behind.
  ToolRun r = runServerTool({"admin", "--db", notADatabase, "game", "list"});
  EXPECT_EQ(r.exitCode, 1);
  EXPECT_NE(r.err.find("not an SQLite database"), std::string::npos) << r.err;
  EXPECT_EQ(r.err.find("LeakSanitizer"), std::string::npos) << r.err;
}

// `./run play` sets the local server up from the game's own wallet-level table.
TEST(ServerProcess, TierImportServesTheGameWithItsWalletLevelCashOuts) {
  // Starts without any game, so the import must also register Pellaro: the cash-out below is
  // answered with 0.
  ServerProcess s(onDatabase("", {}));
  const std::string table = std::string(PELLARO_SOURCE_RESOURCES) + "/WorkSys/json/walletLevel.json";
  ToolRun imported = s.admin({"tier", "import", "--file", table});
  ASSERT_EQ(imported.exitCode, 0) << imported.err;
  Json tiers = Json::parse(imported.out);
  std::vector<int> amounts;
  // The order counts as well: the list is compared with the expected amounts as printed, from the
  // smallest up.
  for (const Json& t : tiers) {
    EXPECT_EQ(t["op"], "gameCash");
    amounts.push_back(t["amount"]);
  }
  EXPECT_EQ(amounts, (std::vector<int>{30, 100, 300, 1000, 2000}));  // $0.3, $1, $3, $10, $20
  EXPECT_EQ(postTo(s, "/api/game/gameCash", signedCash(s.secrets(), "o1", 30)).body["code"], 0);
  // One cent beside a tier is no tier, so the amount has to match exactly.
  EXPECT_EQ(postTo(s, "/api/game/gameCash", signedCash(s.secrets(), "o1", 31)).body["code"], -14);

  // A second import replaces the tiers; a bad table changes nothing.
  TempDir dir;
  const std::string other = (dir.path() / "levels.json").string();
  // The level with "tixian" 0 gives no tier, which is why the list has one entry at the end and
  // not two.
  std::ofstream(other) << R"([{"level":1,"tixian":0.53},{"level":2,"tixian":0}])";
  ASSERT_EQ(s.admin({"tier", "import", "--file", other}).exitCode, 0);
  EXPECT_EQ(Json::parse(s.admin({"tier", "list"}).out)[0]["amount"], 53);  // to the nearest cent, as the client counts 0.53
  std::ofstream(other) << R"([{"level":1,"tixian":"1"}])";
  EXPECT_NE(s.admin({"tier", "import", "--file", other}).exitCode, 0);
  // The table with a string for its amount was refused as a whole, so the single tier of 53 is
  // still there.
  EXPECT_EQ(Json::parse(s.admin({"tier", "list"}).out).size(), 1u);
}

TEST(ServerProcess, BadCommandLinesEndWithAReason) {
  // Holds the port that the last case asks for and lends its valid config, so that the cases given
  // that config fail for another reason.
  ServerProcess running;
  TempDir dir;
  // A new path of its own, so that no case touches the running server's database.
  const std::string db = (dir.path() / "s.sqlite").string();
  const std::string config = running.config().string();
  struct Case {
    std::vector<std::string> args;
    const char* mentions;
  } cases[] = {
      {{"--listen", "127.0.0.1", "--db", db}, "HOST:PORT"},
      {{"--listen", "127.0.0.1:70000", "--db", db}, "port"},
      {{"--listen", "127.0.0.1:0", "--db", db, "--config", (dir.path() / "missing.json").string()}, "missing.json"},
      {{"--listen", "127.0.0.1:0"}, "--db"},
      {{"--listen", "127.0.0.1:0", "--db", (dir.path() / "no" / "such" / "folder.sqlite").string()}, "database"},
      {{"--listen", "127.0.0.1:0", "--db", "postgresql://nobody@127.0.0.1:1/none", "--config", config}, "database"},
      // A second server on a port in use would share its traffic: it does not start.
      {{"--listen", "127.0.0.1:" + std::to_string(running.port()), "--db", db, "--config", config}, "in use"},
  };
  for (const Case& c : cases) {
    // This waits until the program ends. A command line that was accepted by mistake would start a
    // server and keep the test waiting.
    ToolRun r = runServerTool(c.args);
    EXPECT_NE(r.exitCode, 0) << c.mentions;
    EXPECT_NE(r.err.find(c.mentions), std::string::npos) << r.err;
  }
  // The attempt to take its port has not disturbed the server that holds it.
  EXPECT_EQ(postTo(running, "/api/game/gameSetting", kSettingBody).status, 200);
}

}  // namespace
