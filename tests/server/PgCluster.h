#pragma once
// A throwaway PostgreSQL cluster for the tests of one process, made by the project's own
// script on first use and removed when the process ends; each test takes a fresh database.
#include <libpq-fe.h>
#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>

#include "tests/server/ServerProcess.h"

class PgCluster {
 public:
  // The URL of a new, empty database; nullopt when PostgreSQL is not installed on this machine
  // (unavailableReason() says so). Throws when the cluster fails to start for another reason.
  static std::optional<std::string> freshDatabase() {
    PgCluster& c = shared();
    if (!c.available_) return std::nullopt;
    static std::atomic<int> counter{0};
    const std::string name = "t" + std::to_string(getpid()) + "_" + std::to_string(++counter);
    c.execute("CREATE DATABASE " + name);
    return c.urlOf(name);
  }
  static const std::string& unavailableReason() { return shared().reason_; }

  // Stops the cluster the way a crash would and starts it again: what was committed must be
  // there after its recovery.
  static void crashAndRestart() { shared().script({"crash", shared().dir_}, "crash"); }
  // pg_amcheck over the tables and indexes of a database of the cluster.
  static ToolRun check(const std::string& url) {
    return runProgram("/bin/bash", {scriptPath(), "check", shared().dir_, url.substr(url.rfind('/') + 1)});
  }

  ~PgCluster() {
    if (available_) runProgram("/bin/bash", {scriptPath(), "stop", dir_});
  }

 private:
  static std::string scriptPath() {
    return (std::filesystem::path(PELLARO_SOURCE_RESOURCES).parent_path() / "scripts" / "pg-cluster.sh").string();
  }
  static PgCluster& shared() {
    static PgCluster cluster;
    return cluster;
  }

  PgCluster() {
    ToolRun r = runProgram("/bin/bash", {scriptPath(), "start"});
    if (r.exitCode == 3) {
      reason_ = "PostgreSQL is not installed here (" + r.err + "); scripts/setup.sh installs it";
      return;
    }
    if (r.exitCode != 0) throw std::runtime_error("the test cluster did not start: " + r.out + r.err);
    dir_ = field(r.out, "dir=");
    url_ = field(r.out, "url=");
    available_ = true;
  }

  static std::string field(const std::string& out, const std::string& key) {
    const auto at = out.find(key);
    if (at == std::string::npos) throw std::runtime_error("pg-cluster.sh printed no " + key + ": " + out);
    return out.substr(at + key.size(), out.find('\n', at) - at - key.size());
  }

  std::string urlOf(const std::string& database) const { return url_.substr(0, url_.rfind('/') + 1) + database; }

  void script(const std::vector<std::string>& args, const char* what) {
    std::vector<std::string> all = {scriptPath()};
    all.insert(all.end(), args.begin(), args.end());
    ToolRun r = runProgram("/bin/bash", all);
    if (r.exitCode != 0) throw std::runtime_error(std::string("pg-cluster.sh ") + what + " failed: " + r.err);
  }

  void execute(const std::string& sql) {
    std::unique_ptr<PGconn, decltype(&PQfinish)> conn(PQconnectdb(url_.c_str()), &PQfinish);
    if (PQstatus(conn.get()) != CONNECTION_OK) throw std::runtime_error(PQerrorMessage(conn.get()));
    std::unique_ptr<PGresult, decltype(&PQclear)> res(PQexec(conn.get(), sql.c_str()), &PQclear);
    if (PQresultStatus(res.get()) != PGRES_COMMAND_OK) throw std::runtime_error(PQresultErrorMessage(res.get()));
  }

  bool available_ = false;
  std::string reason_;
  std::string dir_, url_;
};
