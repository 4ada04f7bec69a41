// Signed "gameCash" requests through the real client against the stand-in server on loopback:
// requests per second, latency percentiles, and whether concurrent duplicates ever pay twice.
// Every request is sent by two client threads at the same moment.
#include <benchmark/benchmark.h>
#include <spdlog/spdlog.h>
#include <stdlib.h>

#include <algorithm>
#include <atomic>
#include <barrier>
#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/ktGameCommonData.h"
#include "economy/NetMgr.h"
#include "server/CashSignature.h"
#include "server/GameOperations.h"
#include "server/GameServer.h"
#include "server/GameStore.h"

namespace {

constexpr const char* kKey = "9C0D7E4B1A2F3E5D6C7B8A9F0E1D2C3B";

struct LoopbackServer {
  LoopbackServer() {
    char name[] = "/tmp/pellaro-bench-XXXXXX";
    dir = mkdtemp(name);
    store = std::make_unique<GameStore>(dir / "server.sqlite");
    ops = std::make_unique<GameOperations>(*store, ServerSecrets{kKey, ""});
    http = std::make_unique<GameServer>(*ops);
    port = http->bind("127.0.0.1", 0);
    thread = std::thread([this] { http->run(); });
  }
  ~LoopbackServer() {
    http->stop();
    thread.join();
    http.reset();
    ops.reset();
    store.reset();
    std::filesystem::remove_all(dir);
  }
  std::filesystem::path dir;
  std::unique_ptr<GameStore> store;
  std::unique_ptr<GameOperations> ops;
  std::unique_ptr<GameServer> http;
  std::thread thread;
  int port = 0;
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

double percentile(std::vector<double>& v, double p) {
  if (v.empty()) return 0;
  const size_t k = std::min(v.size() - 1, size_t(p * double(v.size() - 1) + 0.5));
  std::nth_element(v.begin(), v.begin() + long(k), v.end());
  return v[k];
}

// range(0): client threads (even: they work in pairs); range(1): distinct requests per pair.
void BM_SignedGameCash(benchmark::State& state) {
  spdlog::set_level(spdlog::level::warn);
  const int threads = int(state.range(0));
  const int perPair = int(state.range(1));
  const int pairs = threads / 2;
  const int distinct = pairs * perPair;

  for (auto _ : state) {
    state.PauseTiming();
    LoopbackServer server;
    ktGameCommonData settings;
    settings.NET_URL = "http://127.0.0.1:" + std::to_string(server.port) + "/api/game/";
    const NetMgr net(settings);
    std::vector<std::string> bodies;
    for (int i = 0; i < distinct; ++i) bodies.push_back(signedCash("bench" + std::to_string(i), 100 + i % 7));
    std::vector<std::atomic<int>> paid(static_cast<size_t>(distinct));
    std::atomic<int> failures{0};
    std::vector<std::vector<double>> latencies(static_cast<size_t>(threads));
    std::vector<std::unique_ptr<std::barrier<>>> gates;
    for (int p = 0; p < pairs; ++p) gates.push_back(std::make_unique<std::barrier<>>(2));
    state.ResumeTiming();

    const auto start = std::chrono::steady_clock::now();
    std::vector<std::thread> clients;
    for (int t = 0; t < threads; ++t)
      clients.emplace_back([&, t] {
        const int pair = t / 2;
        for (int n = 0; n < perPair; ++n) {
          const int index = pair * perPair + n;
          gates[size_t(pair)]->arrive_and_wait();  // both copies leave together
          const auto begin = std::chrono::steady_clock::now();
          net.post(
              "gameCash", bodies[size_t(index)],
              [&](std::string text) {
                auto answer = nlohmann::json::parse(text, nullptr, false);
                if (!answer.is_discarded() && answer.value("code", -1) == 0) ++paid[size_t(index)];
              },
              [&] { ++failures; });
          latencies[size_t(t)].push_back(
              std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - begin).count());
        }
      });
    for (auto& c : clients) c.join();
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();

    state.PauseTiming();
    std::vector<double> all;
    for (auto& l : latencies) all.insert(all.end(), l.begin(), l.end());
    int doubled = 0, unpaid = 0;
    for (auto& p : paid) {
      if (p.load() > 1) ++doubled;
      if (p.load() == 0) ++unpaid;
    }
    const size_t recorded = server.store->write([](GameStore::Tx& tx) { return tx.withdrawals("Pellaro", ""); }).size();
    state.counters["requests_per_s"] = double(all.size()) / seconds;
    state.counters["p50_ms"] = percentile(all, 0.50);
    state.counters["p99_ms"] = percentile(all, 0.99);
    state.counters["double_payments"] = doubled;
    state.counters["unpaid"] = unpaid;
    state.counters["recorded"] = double(recorded);
    state.counters["transport_failures"] = failures.load();
    if (doubled != 0 || recorded != size_t(distinct)) state.SkipWithError("a duplicate was paid twice or a payment is missing");
    state.ResumeTiming();
  }
}
BENCHMARK(BM_SignedGameCash)
    ->Args({2, 500})
    ->Args({8, 250})
    ->Args({16, 125})
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

}  // namespace
