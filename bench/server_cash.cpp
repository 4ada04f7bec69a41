// The stand-in server under load on loopback: signed "gameCash" cash-outs per second, latency
// percentiles, and whether a cash-out is ever paid twice, on SQLite and on PostgreSQL with one
// and two server processes. Each server process is pinned to two cores of its own with taskset,
// PostgreSQL to further cores and the load to the rest. Durability stays on throughout: SQLite
// syncs every commit (shared by the payments that meet), PostgreSQL commits synchronously.
// A second benchmark times ordinary requests while 500 clients trickle their heads. A third
// counts the credits per second a server keeping the books (--books) checks and records.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <libpq-fe.h>
#include <poll.h>
#include <pthread.h>
#include <sched.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <barrier>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <memory>
#include <optional>
#include <random>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/CashSignature.h"
#include "engine/Digest.h"
#include "server/GameStore.h"
#include "tests/server/RawHttpClient.h"

namespace {

namespace fs = std::filesystem;
constexpr const char* kKey = "9C0D7E4B1A2F3E5D6C7B8A9F0E1D2C3B";

fs::path serverBinary() { return fs::read_symlink("/proc/self/exe").parent_path().parent_path() / "app" / "pellaro-server"; }
fs::path sourceRoot() { return fs::path(PELLARO_SOURCE_RESOURCES).parent_path(); }

// The cores this process may use, split into two per server process, some for PostgreSQL and
// the rest for the load. With too few cores nothing is pinned.
struct CoreLayout {
  std::vector<std::string> servers;  // taskset lists, one per server process
  std::string database;
  std::vector<int> load;
  bool pinned = false;

  static CoreLayout make(int instances, bool postgres) {
    cpu_set_t set;
    CPU_ZERO(&set);
    sched_getaffinity(0, sizeof set, &set);
    std::vector<int> cpus;
    for (int c = 0; c < CPU_SETSIZE; ++c)
      if (CPU_ISSET(c, &set)) cpus.push_back(c);
    CoreLayout l;
    const std::size_t databaseCores = postgres ? 6 : 0;
    if (cpus.size() < std::size_t(2 * instances) + databaseCores + 2) return l;
    std::size_t at = 0;
    for (int i = 0; i < instances; ++i, at += 2) l.servers.push_back(std::to_string(cpus[at]) + "," + std::to_string(cpus[at + 1]));
    for (std::size_t k = 0; k < databaseCores; ++k, ++at) l.database += (k ? "," : "") + std::to_string(cpus[at]);
    l.load.assign(cpus.begin() + long(at), cpus.end());
    l.pinned = true;
    return l;
  }

  void pinLoadThread() const {
    if (!pinned) return;
    cpu_set_t set;
    CPU_ZERO(&set);
    for (int c : load) CPU_SET(c, &set);
    pthread_setaffinity_np(pthread_self(), sizeof set, &set);
  }
};

// A child process with its standard output on a pipe; ended with SIGTERM.
class Child {
 public:
  explicit Child(std::vector<std::string> args) {
    int fds[2];
    if (pipe(fds) != 0) throw std::runtime_error("pipe failed");
    pid_ = fork();
    if (pid_ == 0) {
      dup2(fds[1], 1);
      const int devnull = open("/dev/null", O_WRONLY);
      dup2(devnull, 2);
      std::vector<char*> argv;
      for (auto& a : args) argv.push_back(a.data());
      argv.push_back(nullptr);
      execvp(argv[0], argv.data());
      _exit(127);
    }
    close(fds[1]);
    out_ = fds[0];
  }
  ~Child() {
    if (pid_ > 0) {
      kill(pid_, SIGTERM);
      waitpid(pid_, nullptr, 0);
    }
    close(out_);
  }
  // Waits for all of its output (it ends) or for one line of it.
  std::string line(int timeoutMs = 60000) {
    std::string text;
    while (text.find('\n') == std::string::npos) {
      pollfd p{out_, POLLIN, 0};
      if (poll(&p, 1, timeoutMs) <= 0) break;
      char buf[512];
      const ssize_t n = read(out_, buf, sizeof buf);
      if (n <= 0) break;
      text.append(buf, std::size_t(n));
    }
    return text;
  }
  // CPU seconds the process has used so far.
  double cpuSeconds() const {
    std::ifstream in("/proc/" + std::to_string(pid_) + "/stat");
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::istringstream fields(text.substr(text.rfind(')') + 2));
    std::string field;
    double ticks = 0;
    for (int i = 3; fields >> field && i <= 15; ++i)
      if (i == 14 || i == 15) ticks += std::stod(field);  // utime, stime
    return ticks / double(sysconf(_SC_CLK_TCK));
  }
  std::string all() {
    std::string text, more;
    while (!(more = line()).empty()) text += more;
    waitpid(pid_, nullptr, 0);
    pid_ = -1;
    return text;
  }

 private:
  pid_t pid_ = -1;
  int out_ = -1;
};

std::vector<std::string> pinned(const std::string& cpus, std::vector<std::string> args) {
  if (!cpus.empty()) args.insert(args.begin(), {"taskset", "-c", cpus});
  return args;
}

// One throwaway PostgreSQL cluster per run of the benchmarks, on the database cores.
class BenchCluster {
 public:
  static std::string freshDatabase(const std::string& cpus) {
    static BenchCluster cluster(cpus);
    static int counter = 0;
    const std::string name = "bench" + std::to_string(++counter);
    PGconn* c = PQconnectdb(cluster.url_.c_str());
    PQclear(PQexec(c, ("CREATE DATABASE " + name).c_str()));
    PQfinish(c);
    return cluster.url_.substr(0, cluster.url_.rfind('/') + 1) + name;
  }
  ~BenchCluster() { Child({"bash", (sourceRoot() / "scripts/pg-cluster.sh").string(), "stop", dir_}).all(); }

 private:
  explicit BenchCluster(const std::string& cpus) {
    const std::string out = Child(pinned(cpus, {"bash", (sourceRoot() / "scripts/pg-cluster.sh").string(), "start"})).all();
    auto field = [&](const std::string& key) {
      const auto at = out.find(key);
      if (at == std::string::npos) throw std::runtime_error("the benchmark's PostgreSQL cluster did not start: " + out);
      return out.substr(at + key.size(), out.find('\n', at) - at - key.size());
    };
    dir_ = field("dir=");
    url_ = field("url=");
  }
  std::string dir_, url_;
};

// PostgreSQL's count of write-ahead log syncs and of commits so far: how many commits share
// a sync tells whether the database's disk is what limits.
struct WalSyncs {
  double syncs = 0, commits = 0;
  static WalSyncs read(const std::string& url) {
    WalSyncs w;
    PGconn* c = PQconnectdb(url.c_str());
    PGresult* r = PQexec(c,
                         "SELECT (SELECT wal_sync FROM pg_stat_wal),"
                         " (SELECT xact_commit FROM pg_stat_database WHERE datname = current_database())");
    if (PQresultStatus(r) == PGRES_TUPLES_OK && PQntuples(r) == 1) {
      w.syncs = std::stod(PQgetvalue(r, 0, 0));
      w.commits = std::stod(PQgetvalue(r, 0, 1));
    }
    PQclear(r);
    PQfinish(c);
    return w;
  }
};

struct Servers {
  Servers(const std::string& db, const CoreLayout& layout, int instances, const fs::path& config,
          const std::vector<std::string>& extra = {}) {
    for (int i = 0; i < instances; ++i) {
      const std::string cpus = layout.pinned ? layout.servers[std::size_t(i)] : "";
      std::vector<std::string> args = {serverBinary().string(), "--listen", "127.0.0.1:0", "--db", db,
                                       "--config", config.string(), "--threads", "64"};
      args.insert(args.end(), extra.begin(), extra.end());
      auto child = std::make_unique<Child>(pinned(cpus, args));
      const std::string line = child->line();
      if (line.find("listening on") == std::string::npos) throw std::runtime_error("pellaro-server did not start");
      ports.push_back(std::stoi(line.substr(line.rfind(':') + 1)));
      children.push_back(std::move(child));
    }
  }
  double cpuSeconds() const {
    double total = 0;
    for (const auto& c : children) total += c->cpuSeconds();
    return total;
  }
  std::vector<std::unique_ptr<Child>> children;
  std::vector<int> ports;
};

struct Scratch {
  Scratch() {
    char name[] = "/tmp/pellaro-bench-XXXXXX";
    dir = mkdtemp(name);
    config = dir / "config.json";
    std::ofstream(config) << nlohmann::json{{"signing_key", kKey}, {"push_secret", ""}}.dump();
  }
  ~Scratch() { fs::remove_all(dir); }
  fs::path dir, config;
};

std::string signedCash(const std::string& openid, int amount) {
  nlohmann::ordered_json b;
  b["openid"] = openid;
  b["game"] = "Pellaro";
  b["channel"] = "tt";
  b["os"] = 0;
  b["amount"] = amount;
  b["sign"] = CashSignature::sign(amount, "Pellaro", openid, std::nullopt, kKey);
  return b.dump();
}

// How long one disk sync takes in the folder right now (median of a few): payments wait for
// one, so every figure below depends on it, and on a shared machine it varies.
double diskSyncMs(const fs::path& dir) {
  const fs::path probe = dir / "sync-probe";
  const int fd = open(probe.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  std::vector<double> times;
  const std::string page(8192, 'x');
  for (int i = 0; i < 50; ++i) {
    const auto begin = std::chrono::steady_clock::now();
    if (pwrite(fd, page.data(), page.size(), 0) < 0 || fdatasync(fd) != 0) break;
    times.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - begin).count());
  }
  close(fd);
  fs::remove(probe);
  std::sort(times.begin(), times.end());
  return times.empty() ? -1 : times[times.size() / 2];
}

double percentile(std::vector<double>& v, double p) {
  if (v.empty()) return 0;
  const size_t k = std::min(v.size() - 1, size_t(p * double(v.size() - 1) + 0.5));
  std::nth_element(v.begin(), v.begin() + long(k), v.end());
  return v[k];
}

// The load writes each request whole in one send, as libcurl does for a small body, and keeps
// its connection for the next.
std::string request(const std::string& path, const std::string& body) {
  return "POST " + path + " HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Type: application/json\r\nContent-Length: " +
         std::to_string(body.size()) + "\r\n\r\n" + body;
}

// range(0): 0 SQLite, 1 PostgreSQL; range(1): server processes; range(2): client connections;
// range(3): copies of each cash-out sent at the same moment (to different servers when there
// are two); range(4): distinct cash-outs.
void BM_SignedGameCash(benchmark::State& state) {
  const bool postgres = state.range(0) == 1;
  const int instances = int(state.range(1));
  const int clients = int(state.range(2));
  const int copies = int(state.range(3));
  const int distinct = int(state.range(4));
  const CoreLayout layout = CoreLayout::make(instances, postgres);

  for (auto _ : state) {
    state.PauseTiming();
    Scratch scratch;
    const std::string db = postgres ? BenchCluster::freshDatabase(layout.database) : (scratch.dir / "server.sqlite").string();
    {
      GameStore setup(db);
      setup.write([](GameStore::Tx& tx) {
        tx.addGame("Pellaro");
        tx.saveTier({"Pellaro", "gameCash", "100", 100, 0});
      });
    }
    const double syncMs = diskSyncMs(scratch.dir);
    Servers servers(db, layout, instances, scratch.config);
    std::vector<std::string> bodies;
    for (int i = 0; i < distinct; ++i)
      bodies.push_back(request("/api/game/gameCash", signedCash("bench" + std::to_string(i), 100)));
    std::vector<std::atomic<int>> paid(static_cast<size_t>(distinct));
    std::atomic<int> failures{0};
    const int groups = clients / copies;
    std::vector<std::vector<double>> latencies(static_cast<size_t>(clients));
    std::vector<std::unique_ptr<std::barrier<>>> gates;
    for (int g = 0; g < groups; ++g) gates.push_back(std::make_unique<std::barrier<>>(copies));
    std::atomic<int> ready{0};
    std::atomic<bool> go{false};
    state.ResumeTiming();

    std::vector<std::thread> threads;
    for (int t = 0; t < clients; ++t)
      threads.emplace_back([&, t] {
        layout.pinLoadThread();
        const int group = t / copies, copy = t % copies;
        RawHttpClient client(servers.ports[std::size_t(copy % instances)]);  // connected before the clock starts
        ++ready;
        while (!go) std::this_thread::yield();
        for (int index = group; index < distinct; index += groups) {
          if (copies > 1) gates[size_t(group)]->arrive_and_wait();  // the copies leave together
          const auto begin = std::chrono::steady_clock::now();
          std::optional<RawHttpClient::Answer> res;
          if (client.send(bodies[size_t(index)])) res = client.answer(30000);
          latencies[size_t(t)].push_back(
              std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - begin).count());
          if (!res) {
            ++failures;
            continue;
          }
          auto answer = nlohmann::json::parse(res->body, nullptr, false);
          if (!answer.is_discarded() && answer.value("code", -1) == 0) ++paid[size_t(index)];
        }
      });
    while (ready < clients) std::this_thread::yield();
    const WalSyncs walBefore = postgres ? WalSyncs::read(db) : WalSyncs{};
    const double cpuBefore = servers.cpuSeconds();
    const auto start = std::chrono::steady_clock::now();
    go = true;
    for (auto& th : threads) th.join();
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    // Cores each server process kept busy, of the two it has: below two, it was not the limit.
    state.counters["server_cores_used"] = (servers.cpuSeconds() - cpuBefore) / seconds / instances;
    if (postgres) {
      // Backends report their statistics at most once a second.
      std::this_thread::sleep_for(std::chrono::milliseconds(1100));
      const WalSyncs walAfter = WalSyncs::read(db);
      state.counters["db_syncs_per_s"] = (walAfter.syncs - walBefore.syncs) / seconds;
      state.counters["commits_per_sync"] =
          (walAfter.commits - walBefore.commits) / std::max(1.0, walAfter.syncs - walBefore.syncs);
    }

    state.PauseTiming();
    std::vector<double> all;
    for (auto& l : latencies) all.insert(all.end(), l.begin(), l.end());
    int doubled = 0, unpaid = 0;
    for (auto& p : paid) {
      if (p.load() > 1) ++doubled;
      if (p.load() == 0) ++unpaid;
    }
    const size_t recorded = GameStore(db).read([](GameStore::Tx& tx) { return tx.withdrawals("Pellaro", ""); }).size();
    state.counters["paid_per_s"] = double(distinct - unpaid) / seconds;
    state.counters["requests_per_s"] = double(all.size()) / seconds;
    state.counters["p50_ms"] = percentile(all, 0.50);
    state.counters["p99_ms"] = percentile(all, 0.99);
    state.counters["double_payments"] = doubled;
    state.counters["unpaid"] = unpaid;
    state.counters["recorded"] = double(recorded);
    state.counters["transport_failures"] = failures.load();
    state.counters["disk_sync_ms"] = syncMs;
    state.SetLabel(layout.pinned ? "servers on cores " + [&] {
      std::string s;
      for (auto& c : layout.servers) s += (s.empty() ? "" : " | ") + c;
      return s;
    }() : "not pinned: too few cores");
    if (doubled != 0 || recorded != size_t(distinct)) state.SkipWithError("a cash-out was paid twice or a payment is missing");
    state.ResumeTiming();
  }
}
BENCHMARK(BM_SignedGameCash)
    ->ArgNames({"pg", "servers", "clients", "copies", "cashouts"})
    ->Args({0, 1, 32, 1, 60000})
    ->Args({0, 1, 64, 1, 60000})
    ->Args({0, 1, 64, 2, 30000})
    ->Args({1, 1, 64, 1, 30000})
    ->Args({1, 2, 128, 1, 60000})
    ->Args({1, 2, 128, 2, 30000})
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

// Ordinary requests on a server with 500 connections that trickle their heads a byte at a
// time: their latency should stay near that of an idle server.
void BM_AnswersBesideTricklers(benchmark::State& state) {
  const int tricklers = int(state.range(0));
  const CoreLayout layout = CoreLayout::make(1, false);
  for (auto _ : state) {
    state.PauseTiming();
    Scratch scratch;
    const std::string db = (scratch.dir / "server.sqlite").string();
    GameStore(db).write([](GameStore::Tx& tx) { tx.addGame("Pellaro"); });
    Servers servers(db, layout, 1, scratch.config);
    std::vector<std::unique_ptr<RawHttpClient>> slow;
    for (int i = 0; i < tricklers; ++i) slow.push_back(std::make_unique<RawHttpClient>(servers.ports[0]));
    std::atomic<bool> done{false};
    std::thread trickle([&] {
      layout.pinLoadThread();
      const std::string head = "POST /api/game/gameSetting HTTP/1.1\r\nHost: 127.0.0.1\r\nX-Slow: ";
      for (std::size_t i = 0; !done; ++i) {
        const char c = i < head.size() ? head[i] : 'a';
        for (auto& t : slow) t->send(std::string_view(&c, 1));
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
      }
    });
    layout.pinLoadThread();
    RawHttpClient client(servers.ports[0]);
    const std::string ask = request("/api/game/gameSetting", R"({"game":"Pellaro","os":0,"channel":"tt"})");
    std::vector<double> latencies;
    int failed = 0;
    state.ResumeTiming();
    for (int i = 0; i < 2000; ++i) {
      const auto begin = std::chrono::steady_clock::now();
      std::optional<RawHttpClient::Answer> res;
      if (client.send(ask)) res = client.answer(30000);
      latencies.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - begin).count());
      if (!res || res->status != 200) ++failed;
    }
    state.PauseTiming();
    done = true;
    trickle.join();
    std::size_t connected = 0;
    for (auto& t : slow) connected += t->readable(0) ? 0 : 1;  // none was cut meanwhile
    state.counters["connected_tricklers"] = double(connected);
    state.counters["p50_ms"] = percentile(latencies, 0.50);
    state.counters["p99_ms"] = percentile(latencies, 0.99);
    state.counters["max_ms"] = *std::max_element(latencies.begin(), latencies.end());
    state.counters["failed"] = failed;
    state.ResumeTiming();
  }
}
BENCHMARK(BM_AnswersBesideTricklers)->Arg(0)->Arg(500)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();

// Credits reported to a server keeping the books: each is checked (session, the day's count of
// its type, the balance's bracket) and recorded in one transaction. Every client reports for
// accounts of its own, one credit after another as a game does. range(0): 0 SQLite, 1
// PostgreSQL; range(1): client connections; range(2): accounts; range(3): credits in all.
void BM_BooksCredit(benchmark::State& state) {
  const bool postgres = state.range(0) == 1;
  const int clients = int(state.range(1));
  const int accounts = int(state.range(2));
  const int credits = int(state.range(3));
  const CoreLayout layout = CoreLayout::make(1, postgres);
  for (auto _ : state) {
    state.PauseTiming();
    Scratch scratch;
    const std::string db = postgres ? BenchCluster::freshDatabase(layout.database) : (scratch.dir / "server.sqlite").string();
    // The accounts and sessions a login makes, written straight to the store.
    GameStore(db).write([&](GameStore::Tx& tx) {
      tx.addGame("Pellaro");
      for (int a = 0; a < accounts; ++a) {
        const std::string openid = "books" + std::to_string(a);
        tx.saveAccount(Account{"Pellaro", openid});
        tx.saveSession(engine::sha256Hex("token" + std::to_string(a)), "Pellaro", openid, 0);
      }
    });
    const double syncMs = diskSyncMs(scratch.dir);
    Servers servers(db, layout, 1, scratch.config,
                    {"--books", (sourceRoot() / "resources/Wallet/ledgerRules.json").string()});
    std::vector<std::string> bodies;
    for (int i = 0; i < credits; ++i) {
      const int a = i % accounts;
      nlohmann::ordered_json b = {{"openid", "books" + std::to_string(a)}, {"game", "Pellaro"}, {"channel", "tt"},
                                  {"os", 0}, {"token", "token" + std::to_string(a)},
                                  {"entry_id", "bench-" + std::to_string(i)}, {"type", "Bubble red envelope"},
                                  {"mills", 5}, {"time_ms", 1767225600000}, {"level", 3}};
      bodies.push_back(request("/api/game/userCredit", b.dump()));
    }
    std::atomic<int> accepted{0}, failures{0};
    std::vector<std::vector<double>> latencies(static_cast<size_t>(clients));
    std::atomic<int> ready{0};
    std::atomic<bool> go{false};
    state.ResumeTiming();

    std::vector<std::thread> threads;
    for (int t = 0; t < clients; ++t)
      threads.emplace_back([&, t] {
        layout.pinLoadThread();
        RawHttpClient client(servers.ports[0]);
        ++ready;
        while (!go) std::this_thread::yield();
        // The client's accounts are those whose number is t modulo the clients.
        for (int i = t; i < credits; i += clients) {
          const auto begin = std::chrono::steady_clock::now();
          std::optional<RawHttpClient::Answer> res;
          if (client.send(bodies[size_t(i)])) res = client.answer(30000);
          latencies[size_t(t)].push_back(
              std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - begin).count());
          auto answer = res ? nlohmann::json::parse(res->body, nullptr, false) : nlohmann::json();
          if (answer.is_object() && answer.value("code", -1) == 0 && answer["data"].value("accepted", false))
            ++accepted;
          else
            ++failures;
        }
      });
    while (ready < clients) std::this_thread::yield();
    const double cpuBefore = servers.cpuSeconds();
    const auto start = std::chrono::steady_clock::now();
    go = true;
    for (auto& th : threads) th.join();
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    state.counters["server_cores_used"] = (servers.cpuSeconds() - cpuBefore) / seconds;

    state.PauseTiming();
    std::vector<double> all;
    for (auto& l : latencies) all.insert(all.end(), l.begin(), l.end());
    std::size_t recorded = 0;
    GameStore(db).read([&](GameStore::Tx& tx) {
      for (int a = 0; a < accounts; ++a) recorded += tx.ledger("Pellaro", "books" + std::to_string(a)).size();
      return 0;
    });
    state.counters["credits_per_s"] = double(accepted.load()) / seconds;
    state.counters["p50_ms"] = percentile(all, 0.50);
    state.counters["p99_ms"] = percentile(all, 0.99);
    state.counters["not_accepted"] = failures.load();
    state.counters["recorded"] = double(recorded);
    state.counters["disk_sync_ms"] = syncMs;
    state.SetLabel(layout.pinned ? "server on cores " + layout.servers[0] : "not pinned: too few cores");
    if (recorded != std::size_t(credits) || failures.load() != 0) state.SkipWithError("a credit was lost or refused");
    state.ResumeTiming();
  }
}
BENCHMARK(BM_BooksCredit)
    ->ArgNames({"pg", "clients", "accounts", "credits"})
    ->Args({0, 64, 1024, 60000})
    ->Args({1, 64, 1024, 60000})
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

}  // namespace
