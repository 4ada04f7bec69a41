#pragma once
#include <condition_variable>
#include <filesystem>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "server/Sql.h"
#include "server/SqliteDb.h"

// SQLite, the embedded engine. Writes go to one connection on a committer thread, which runs
// the writes that arrived together as savepoints of one transaction, so they share one disk
// sync (group commit); each write still succeeds or fails alone. Reads run on a pool of
// read-only connections beside it, and the write-ahead log is copied into the database file
// on a thread of its own, so no commit waits for that.
class SqliteEngine : public SqlEngine {
 public:
  explicit SqliteEngine(const std::filesystem::path& file);
  ~SqliteEngine() override;

  void transact(Kind kind, const Work& work) override;
  int64_t lockedSchemaVersion(SqlTx& tx) override;
  void setSchemaVersion(SqlTx& tx, int64_t version) override;
  std::vector<std::string> tableNames(SqlTx& tx) override;
  std::string idColumn() const override { return "INTEGER PRIMARY KEY"; }
  std::string describe() const override { return file_.string(); }

 private:
  struct Job;
  void commitLoop();
  void commitBatch(std::vector<Job*>& batch);
  void read(const Work& work);
  void checkpointLoop();

  std::filesystem::path file_;
  std::unique_ptr<SqliteDb> writer_;

  std::mutex queueMutex_;
  std::condition_variable queueWake_;
  std::vector<Job*> queue_;
  bool stopping_ = false;
  std::thread committer_;

  int walFrames_ = 0;  // the log's length after the last commit; the committer's own
  std::unique_ptr<SqliteDb> checkpointer_;
  std::mutex checkpointMutex_;
  std::condition_variable checkpointWake_;
  bool checkpointWanted_ = false;
  bool checkpointStopping_ = false;
  std::thread checkpointThread_;

  std::mutex readersMutex_;
  std::vector<std::unique_ptr<SqliteDb>> readers_;
};
