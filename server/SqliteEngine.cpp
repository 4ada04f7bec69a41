#include "server/SqliteEngine.h"

#include <spdlog/spdlog.h>

struct SqliteEngine::Job {
  const Work* work = nullptr;
  std::exception_ptr error;
  // The caller waits until the committer has set done; the committer touches nothing of the
  // job after it lets go of the mutex.
  std::mutex mutex;
  std::condition_variable finished;
  bool done = false;
};

namespace {

// SQLite's own threshold for a checkpoint, in pages of the write-ahead log.
constexpr int kCheckpointFrames = 1000;
// Under a steady stream of writes a checkpoint beside them never quite catches up, and the log
// would grow without end (every commit then syncs a longer file). Past this size the committer
// finishes the checkpoint itself between two batches, so the log starts over.
constexpr int kRestartFrames = 4000;

}  // namespace

SqliteEngine::SqliteEngine(const std::filesystem::path& file)
    : file_(file),
      writer_(std::make_unique<SqliteDb>(file, SqliteDb::Role::Writer)),
      checkpointer_(std::make_unique<SqliteDb>(file, SqliteDb::Role::Writer)) {
  writer_->onCommit([this](int frames) {
    walFrames_ = frames;
    if (frames < kCheckpointFrames) return;
    std::lock_guard lock(checkpointMutex_);
    checkpointWanted_ = true;
    checkpointWake_.notify_one();
  });
  checkpointThread_ = std::thread([this] { checkpointLoop(); });
  committer_ = std::thread([this] { commitLoop(); });
}

SqliteEngine::~SqliteEngine() {
  {
    std::lock_guard lock(queueMutex_);
    stopping_ = true;
  }
  queueWake_.notify_one();
  committer_.join();
  {
    std::lock_guard lock(checkpointMutex_);
    checkpointStopping_ = true;
  }
  checkpointWake_.notify_one();
  checkpointThread_.join();
}

void SqliteEngine::checkpointLoop() {
  for (;;) {
    {
      std::unique_lock lock(checkpointMutex_);
      checkpointWake_.wait(lock, [&] { return checkpointWanted_ || checkpointStopping_; });
      if (checkpointStopping_) return;
      checkpointWanted_ = false;
    }
    try {
      checkpointer_->checkpoint();
    } catch (const StoreError& e) {
      // The log keeps growing until a later checkpoint succeeds; nothing is lost meanwhile.
      spdlog::warn("{}", e.what());
    }
    // Each checkpoint syncs the database file; a pause between them leaves the disk to the
    // commits, which wait for it.
    std::unique_lock lock(checkpointMutex_);
    checkpointWake_.wait_for(lock, std::chrono::milliseconds(50), [&] { return checkpointStopping_; });
  }
}

void SqliteEngine::transact(Kind kind, const Work& work) {
  if (kind == Kind::Read) return read(work);
  Job job;
  job.work = &work;
  {
    std::lock_guard lock(queueMutex_);
    queue_.push_back(&job);
  }
  queueWake_.notify_one();
  std::unique_lock lock(job.mutex);
  job.finished.wait(lock, [&] { return job.done; });
  if (job.error) std::rethrow_exception(job.error);
}

void SqliteEngine::commitLoop() {
  std::vector<Job*> batch;
  for (;;) {
    {
      std::unique_lock lock(queueMutex_);
      queueWake_.wait(lock, [&] { return stopping_ || !queue_.empty(); });
      if (queue_.empty()) return;  // stopping, and every write is answered
      batch.swap(queue_);
    }
    commitBatch(batch);
    for (Job* job : batch) {
      std::lock_guard lock(job->mutex);
      job->done = true;
      job->finished.notify_one();
    }
    batch.clear();
    if (walFrames_ >= kRestartFrames) {
      try {
        writer_->checkpoint();  // the background checkpoints copied most of it already
      } catch (const StoreError& e) {
        spdlog::warn("{}", e.what());
      }
      walFrames_ = 0;
    }
  }
}

// Everything that arrived while the last batch was syncing goes into one transaction; every
// job is a savepoint, so a job that throws leaves the others' work in place.
void SqliteEngine::commitBatch(std::vector<Job*>& batch) {
  SqliteDb& db = *writer_;
  std::size_t open = 0;  // the first job of the transaction now open
  auto failSince = [&](std::size_t from, std::size_t to, const char* why) {
    for (std::size_t k = from; k < to; ++k)
      if (!batch[k]->error) batch[k]->error = std::make_exception_ptr(StoreError(why));
  };
  auto begin = [&](std::size_t from) {
    try {
      db.run("BEGIN IMMEDIATE");
      open = from;
      return true;
    } catch (...) {
      for (std::size_t k = from; k < batch.size(); ++k) batch[k]->error = std::current_exception();
      return false;
    }
  };
  if (!begin(0)) return;

  for (std::size_t i = 0; i < batch.size(); ++i) {
    Job& job = *batch[i];
    try {
      db.run("SAVEPOINT job");
      (*job.work)(db);
      db.run("RELEASE job");
      continue;
    } catch (...) {
      job.error = std::current_exception();
    }
    bool kept = false;
    if (!db.outsideTransaction()) {
      try {
        db.run("ROLLBACK TO job");
        db.run("RELEASE job");
        kept = true;
      } catch (...) {
      }
    }
    if (!kept) {
      // SQLite gave up the whole transaction: the jobs before this one are lost with it.
      if (!db.outsideTransaction()) {
        try {
          db.run("ROLLBACK");
        } catch (...) {
        }
      }
      failSince(open, i, "the write was lost with a failed write beside it; nothing was stored");
      if (!begin(i + 1)) return;
    }
  }
  try {
    db.run("COMMIT");
  } catch (...) {
    const std::exception_ptr why = std::current_exception();
    try {
      if (!db.outsideTransaction()) db.run("ROLLBACK");
    } catch (...) {
    }
    for (std::size_t k = open; k < batch.size(); ++k)
      if (!batch[k]->error) batch[k]->error = why;
  }
}

void SqliteEngine::read(const Work& work) {
  std::unique_ptr<SqliteDb> db;
  {
    std::lock_guard lock(readersMutex_);
    if (!readers_.empty()) {
      db = std::move(readers_.back());
      readers_.pop_back();
    }
  }
  if (!db) db = std::make_unique<SqliteDb>(file_, SqliteDb::Role::Reader);
  auto giveBack = [&] {
    std::lock_guard lock(readersMutex_);
    readers_.push_back(std::move(db));
  };
  try {
    db->run("BEGIN");
    work(*db);
    db->run("COMMIT");
  } catch (...) {
    try {
      if (!db->outsideTransaction()) db->run("ROLLBACK");
    } catch (...) {
    }
    giveBack();
    throw;
  }
  giveBack();
}

int64_t SqliteEngine::lockedSchemaVersion(SqlTx& tx) {
  // A write transaction of SQLite holds the file's write lock already.
  return tx.query("PRAGMA user_version").int64(0, 0);
}

void SqliteEngine::setSchemaVersion(SqlTx& tx, int64_t version) {
  tx.script("PRAGMA user_version=" + std::to_string(version));
}

std::vector<std::string> SqliteEngine::tableNames(SqlTx& tx) {
  return tx.query("SELECT name FROM sqlite_schema WHERE type = 'table' AND name NOT LIKE 'sqlite\\_%' ESCAPE '\\'").texts(0);
}
