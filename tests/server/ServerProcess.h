#pragma once
// Runs the real pellaro-server on a free loopback port for a test and stops it afterwards.
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include <nlohmann/json.hpp>

#include "tests/support/TempDir.h"

extern char** environ;

// The same values go into the server's config and into the requests a test signs, so both sides
// agree without further setup.
struct ServerSecretsForTest {
  std::string signingKey = "0F1E2D3C4B5A69788796A5B4C3D2E1F0";
  std::string pushSecret = "00112233445566778899aabbccddeeff";
};

// What a program printed and how it ended.
struct ToolRun {
  // Stays -1 when a signal ended the program, which no normal exit status can be.
  int exitCode = -1;
  std::string out;
  std::string err;
};

namespace server_test_detail {

inline std::string serverBinary() { return PELLARO_BIN_DIR "/pellaro-server"; }

// The program's environment without the PELLARO_* variables, so no setting leaks in.
inline pid_t spawn(const std::string& program, const std::vector<std::string>& args, int outFd, int errFd) {
  // The pointers in envp and argv point into env, args and bin, so these must be complete before
  // the pointers are taken and must live until execve.
  std::vector<std::string> env;
  for (char** e = environ; *e; ++e)
    if (std::strncmp(*e, "PELLARO_", 8) != 0) env.emplace_back(*e);
  std::vector<char*> argv, envp;
  std::string bin = program;
  argv.push_back(bin.data());
  for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  for (std::string& e : env) envp.push_back(e.data());
  envp.push_back(nullptr);
  // Everything that allocates is done before the fork. Tests start servers from several threads,
  // and a child forked from such a process may call just async-signal-safe functions such as dup2,
  // execve and _exit.
  pid_t pid = fork();
  if (pid < 0) throw std::runtime_error("fork failed");
  if (pid == 0) {
    dup2(outFd, 1);
    dup2(errFd, 2);
    execve(argv[0], argv.data(), envp.data());
    // Reached when execve failed; 127 is the shell's status for a command not found. _exit skips
    // the parent's exit handlers and buffered output, which exit would run a second time.
    _exit(127);
  }
  return pid;
}

// A file that cannot be opened reads as an empty string.
inline std::string slurp(const std::filesystem::path& p) {
  std::ifstream in(p, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

}  // namespace server_test_detail

// Runs program with args to completion.
inline ToolRun runProgram(const std::string& program, const std::vector<std::string>& args) {
  // Output goes to files and not pipes, so a program that prints a lot cannot block on a full pipe
  // while waitpid waits for it.
  TempDir dir;
  const auto outPath = dir.path() / "out", errPath = dir.path() / "err";
  int outFd = open(outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  int errFd = open(errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  pid_t pid = server_test_detail::spawn(program, args, outFd, errFd);
  close(outFd);
  close(errFd);
  int status = 0;
  waitpid(pid, &status, 0);
  ToolRun r;
  r.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  r.out = server_test_detail::slurp(outPath);
  r.err = server_test_detail::slurp(errPath);
  return r;
}

// `pellaro-server ARGS...`
inline ToolRun runServerTool(const std::vector<std::string>& args) {
  return runProgram(server_test_detail::serverBinary(), args);
}

struct ServerSetup {
  std::string db;                                // empty: an SQLite file of the server's own
  std::vector<std::string> args;                 // further server options
  std::vector<std::string> games = {"Pellaro"};  // served from the start
};

class ServerProcess {
 public:
  // Writes a config with the given secrets and starts the server on 127.0.0.1, port 0.
  explicit ServerProcess(ServerSetup setup = {}, ServerSecretsForTest secrets = {})
      : setup_(std::move(setup)), secrets_(std::move(secrets)) {
    // This must be set before the first admin call, which passes db_ on.
    db_ = setup_.db.empty() ? (dir_.path() / "server.sqlite").string() : setup_.db;
    configPath_ = dir_.path() / "config.json";
    nlohmann::json config = {{"signing_key", secrets_.signingKey}, {"push_secret", secrets_.pushSecret}};
    std::ofstream(configPath_) << config.dump();
    for (const std::string& game : setup_.games) {
      // The games are in the database before the server starts, so its first request already finds
      // them.
      ToolRun r = admin({"game", "add", "--game", game});
      if (r.exitCode != 0) throw std::runtime_error("cannot set up the server's games: " + r.err);
    }
    start();
  }
  ~ServerProcess() { stop(); }
  ServerProcess(const ServerProcess&) = delete;
  ServerProcess& operator=(const ServerProcess&) = delete;

  int port() const { return port_; }
  // The console's port, when the server was started with --console; 0 otherwise.
  int consolePort() const { return consolePort_; }
  std::string baseUrl() const { return "http://127.0.0.1:" + std::to_string(port_) + "/api/game/"; }
  std::string pushUrl() const { return "http://127.0.0.1:" + std::to_string(port_) + "/server/public/push/data"; }
  const ServerSecretsForTest& secrets() const { return secrets_; }
  const std::string& db() const { return db_; }
  const std::filesystem::path& config() const { return configPath_; }
  bool running() {
    if (pid_ <= 0) return false;
    int status = 0;
    return waitpid(pid_, &status, WNOHANG) == 0;
  }
  std::string log() const { return server_test_detail::slurp(dir_.path() / "server.err"); }

  // `pellaro-server admin --db <this server's db> ARGS...`
  ToolRun admin(std::vector<std::string> args) const {
    args.insert(args.begin(), {"admin", "--db", db_});
    return runServerTool(args);
  }

  // SIGTERM, then SIGKILL if it has not ended within 10 seconds; answers the exit status.
  int stop() { return end(SIGTERM); }
  // As abrupt as a crash: nothing of the server runs after the signal.
  void kill9() { end(SIGKILL); }

 private:
  int end(int signal) {
    // A repeated call, such as the destructor's after a test's own stop(), sends no signal and
    // answers the status from the first time.
    if (pid_ <= 0) return exitStatus_;
    kill(pid_, signal);
    int status = 0;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (waitpid(pid_, &status, WNOHANG) == 0) {
      if (std::chrono::steady_clock::now() > deadline) {
        // SIGKILL cannot be caught or ignored, so the wait without WNOHANG that follows comes to
        // an end.
        kill(pid_, SIGKILL);
        waitpid(pid_, &status, 0);
        break;
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    pid_ = -1;
    // A server that died of a signal gives -1, so a status of 0 shows that it shut down by itself.
    exitStatus_ = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return exitStatus_;
  }

  void start() {
    int pipeFds[2];
    if (pipe(pipeFds) != 0) throw std::runtime_error("pipe failed");
    int errFd = open((dir_.path() / "server.err").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    std::vector<std::string> args = {"--listen", "127.0.0.1:0", "--db", db_, "--config", configPath_.string()};
    args.insert(args.end(), setup_.args.begin(), setup_.args.end());
    pid_ = server_test_detail::spawn(server_test_detail::serverBinary(), args, pipeFds[1], errFd);
    close(pipeFds[1]);
    close(errFd);
    // The server prints its bound port once it listens (after the console's, when it has one);
    // wait for that line, at most 20 s.
    std::string line;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    auto complete = [&line] {
      const auto at = line.find("listening on");
      return at != std::string::npos && line.find('\n', at) != std::string::npos;
    };
    while (!complete() && std::chrono::steady_clock::now() < deadline) {
      pollfd p{pipeFds[0], POLLIN, 0};
      if (poll(&p, 1, 100) <= 0) continue;
      char buf[256];
      const ssize_t n = read(pipeFds[0], buf, sizeof buf);
      if (n <= 0) break;
      line.append(buf, size_t(n));
    }
    close(pipeFds[0]);
    const auto colon = line.rfind(':');
    if (line.find("listening on 127.0.0.1:") == std::string::npos || colon == std::string::npos) {
      stop();
      throw std::runtime_error("pellaro-server did not start: " + line + log());
    }
    port_ = std::stoi(line.substr(colon + 1));
    if (const auto at = line.find("console on "); at != std::string::npos)
      consolePort_ = std::stoi(line.substr(line.find(':', at + 11) + 1));
  }

  TempDir dir_;
  ServerSetup setup_;
  ServerSecretsForTest secrets_;
  std::string db_;
  std::filesystem::path configPath_;
  pid_t pid_ = -1;
  int port_ = 0;
  int consolePort_ = 0;
  int exitStatus_ = -1;
};
