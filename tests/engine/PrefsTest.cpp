/*
 * Checks a key-value store kept in a SQLite file, and the command that prints it. Most tests write
 * through one Prefs object, then open another on the same path, so the values checked come from
 * the file and not from the first object's memory. Crash tests do their writing in a forked child
 * that kills itself, and the parent then reads what was left behind. Where the public calls cannot
 * show enough, raw SQLite statements, the size of the log file or captured log text are compared
 * instead. Stores that cannot use their file are expected to keep working in memory and to leave
 * that file unchanged.
 */
#include "engine/Prefs.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <signal.h>
#include <spdlog/sinks/ostream_sink.h>
#include <spdlog/spdlog.h>
#include <sqlite3.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <climits>
#include <cmath>
#include <functional>
#include <fstream>
#include <iterator>
#include <map>
#include <sstream>
#include <stdexcept>

#include "engine/PrefsCommand.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TempDir.h"

using engine::Prefs;
namespace fs = std::filesystem;

namespace {


// A file that cannot be opened gives an empty string, the same result as an empty file.
std::string readBytes(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The temporary stream closes at the end of the statement, so the bytes can be read back as soon
// as this returns. The parent folder must exist already.
void writeBytes(const fs::path& p, const std::string& bytes) {
  std::ofstream(p, std::ios::binary) << bytes;
}

// The way the OS ends an app: no destructors, no flush at exit.
[[noreturn]] void die() {
  kill(getpid(), SIGKILL);
  _exit(99);  // not reached
}

// Runs body in a child process; body must end by calling die() while its store is open.
void inKilledChild(const std::function<void()>& body) {
  // The child gets a copy of the parent's memory, and a SQLite connection must not be carried
  // across a fork. Callers therefore close their own store first and open a new one inside body.
  const pid_t pid = fork();
  ASSERT_GE(pid, 0);
  if (pid == 0) {
    body();
    // Reached when body returns without die(). A normal exit makes the WIFSIGNALED check fail and
    // print 98, and _exit keeps the child from running on into the remaining tests.
    _exit(98);
  }
  int status = 0;
  // A failed ASSERT returns from this helper alone; the calling test goes on to its own checks.
  ASSERT_EQ(waitpid(pid, &status, 0), pid);
  ASSERT_TRUE(WIFSIGNALED(status)) << "child exited with " << WEXITSTATUS(status);
  ASSERT_EQ(WTERMSIG(status), SIGKILL);
}

// GoogleTest builds a new fixture object for each test. The "data" folder in the path is not
// created here, so a store opened on file() has to create it.
class PrefsTest : public ::testing::Test {
 protected:
  fs::path file() const { return dir.path() / "data" / "prefs.sqlite"; }
  TempDir dir;
};

}  // namespace

TEST_F(PrefsTest, ValuesOfEveryKindComeBackFromTheFile) {
  // Pasted into SQL text, the quote in this key would end the literal and start a second
  // statement. It survives as a plain key only when it is passed as data.
  const std::string hostileKey = "k'); DROP TABLE prefs; --";
  // The explicit length of 6 keeps the zero byte and what follows it; built from the bare literal,
  // the string would stop after "a".
  const std::string binaryText("a\0b\"c\n", 6);
  {
    Prefs prefs(file());  // the folder does not exist yet
    EXPECT_TRUE(prefs.persistent());
    prefs.setInt("Level.007.StarsCount", 3);
    prefs.setInt("min", INT_MIN);
    prefs.setInt("max", INT_MAX);
    prefs.setFloat("volume", 0.1f);
    prefs.setFloat("negzero", -0.0f);
    // SQLite turns a NaN bound as a number into NULL, so this value cannot come back unless the
    // store treats it specially.
    prefs.setFloat("nan", std::nanf(""));
    prefs.setFloat("inf", -INFINITY);
    prefs.setString("ktGame_VELKO_UserData", R"({"cash":1.25,"name":"Zoë 玩家"})");
    prefs.setString(hostileKey, binaryText);
    prefs.setString("empty", "");
    // The same key is set with two kinds in turn. The later kind must replace the earlier one, not
    // sit beside it as a second entry.
    prefs.setInt("changes", 1);
    prefs.setString("changes", "now a text");
  }
  Prefs prefs(file());
  EXPECT_TRUE(prefs.fileRead());
  EXPECT_EQ(prefs.getInt("Level.007.StarsCount"), 3);
  EXPECT_EQ(prefs.getInt("min"), INT_MIN);
  EXPECT_EQ(prefs.getInt("max"), INT_MAX);
  EXPECT_EQ(prefs.getFloat("volume"), 0.1f);
  // -0.0f equals 0.0f in a comparison, so the sign bit is checked. The default of 1.0f is
  // positive, so a missing key fails here too.
  EXPECT_TRUE(std::signbit(prefs.getFloat("negzero", 1.0f)));
  EXPECT_TRUE(std::isnan(prefs.getFloat("nan")));
  EXPECT_EQ(prefs.getFloat("inf"), -INFINITY);
  EXPECT_EQ(prefs.getString("ktGame_VELKO_UserData"), R"({"cash":1.25,"name":"Zoë 玩家"})");
  EXPECT_EQ(prefs.getString(hostileKey), binaryText);
  EXPECT_TRUE(prefs.hasKey("empty"));
  // An empty string is a stored value, so the default must not take its place.
  EXPECT_EQ(prefs.getString("empty", "default"), "");
  EXPECT_EQ(prefs.getString("changes"), "now a text");

  const auto entries = prefs.all();
  // Twelve set calls were made, but "changes" was set twice, which leaves 11 keys.
  ASSERT_EQ(entries.size(), 11u);
  EXPECT_TRUE(std::is_sorted(entries.begin(), entries.end(),
                             [](const auto& a, const auto& b) { return a.key < b.key; }));
  // Keys sort by byte value, and the capital "L" comes before the lower-case letters that begin
  // the other ten.
  EXPECT_EQ(entries.front().key, "Level.007.StarsCount");
  EXPECT_EQ(entries.front().kind, Prefs::Kind::Int);
}

TEST_F(PrefsTest, OtherKindOrMissingKeyReadsTheDefault) {
  Prefs prefs(file());
  prefs.setInt("i", 5);
  prefs.setFloat("f", 2.5f);
  // The text is a valid number on purpose: getInt("s", -1) must still give -1, since values are
  // not converted between kinds.
  prefs.setString("s", "7");
  EXPECT_EQ(prefs.getFloat("i", 1.5f), 1.5f);
  EXPECT_EQ(prefs.getString("i", "d"), "d");
  EXPECT_EQ(prefs.getInt("f", -1), -1);
  EXPECT_EQ(prefs.getInt("s", -1), -1);
  EXPECT_EQ(prefs.getInt("missing", 42), 42);
  EXPECT_FALSE(prefs.hasKey("missing"));
  EXPECT_TRUE(prefs.hasKey("i"));
}

TEST_F(PrefsTest, DeletesReachTheFile) {
  {
    Prefs prefs(file());
    prefs.setInt("a", 1);
    prefs.setInt("b", 2);
    prefs.setInt("c", 3);
    prefs.deleteKey("b");
    // Deleting a key that does not exist must do nothing and leave the other entries alone.
    prefs.deleteKey("never-there");
  }
  {
    Prefs prefs(file());
    EXPECT_TRUE(prefs.hasKey("a"));
    EXPECT_FALSE(prefs.hasKey("b"));
    // Memory is emptied at once, and a value set afterwards must not be caught by the deletion
    // when the file is read again.
    prefs.deleteAll();
    EXPECT_TRUE(prefs.all().empty());
    prefs.setInt("after", 4);
  }
  Prefs prefs(file());
  ASSERT_EQ(prefs.all().size(), 1u);
  EXPECT_EQ(prefs.getInt("after"), 4);
}

TEST_F(PrefsTest, CompletedWritesSurviveAKilledProcess) {
  {
    Prefs prefs(file());
    prefs.setInt("old", 1);
  }
  inKilledChild([&] {
    Prefs prefs(file());
    prefs.setInt("lives", 5);
    prefs.setFloat("cash", 12.345f);
    // At 100000 bytes this value is larger than a single database page can be, so a write that was
    // only partly kept would show.
    prefs.setString("record", std::string(100000, 'x'));
    prefs.deleteKey("old");
    die();
  });
  Prefs prefs(file());
  EXPECT_EQ(prefs.getInt("lives"), 5);
  EXPECT_EQ(prefs.getFloat("cash"), 12.345f);
  EXPECT_EQ(prefs.getString("record").size(), 100000u);
  EXPECT_FALSE(prefs.hasKey("old"));
}

// A killed process cannot show what a power cut loses; the store's own connection must sync
// every commit (FULL), in WAL mode, whether it made the file or found it.
TEST_F(PrefsTest, CommitsAreSyncedToTheLogForAPowerCut) {
  // The store closes at the end of each pass, so the first pass creates the file and the second
  // opens the one already there.
  for (const char* when : {"made", "found"}) {
    SCOPED_TRACE(when);
    Prefs prefs(file());
    ASSERT_TRUE(prefs.persistent());
    // SQLite numbers this setting 0 for OFF, 1 for NORMAL and 2 for FULL. It belongs to a
    // connection and is not saved in the file, so the store has to be asked about its own.
    EXPECT_EQ(prefs.synchronous(), 2);
    prefs.setInt("cash", 125);
    // WAL mode, unlike the sync level, is recorded in the database file, so a separate read-only
    // connection can see it.
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open_v2(file().c_str(), &db, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
    sqlite3_stmt* st = nullptr;
    ASSERT_EQ(sqlite3_prepare_v2(db, "PRAGMA journal_mode", -1, &st, nullptr), SQLITE_OK);
    ASSERT_EQ(sqlite3_step(st), SQLITE_ROW);
    EXPECT_STREQ(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)), "wal");
    sqlite3_finalize(st);
    sqlite3_close(db);
  }
  fs::create_directories(dir.path() / "folder");
  // A folder cannot be opened as a database, so this store has no connection and no sync level to
  // report.
  Prefs inMemory(dir.path() / "folder");
  EXPECT_FALSE(inMemory.persistent());
  EXPECT_EQ(inMemory.synchronous(), std::nullopt);
}

// A simulation's store is thrown away with its folder: it keeps its values in the file for the
// run, but asks the disk for no sync.
TEST_F(PrefsTest, AThrowawayStoreWritesTheFileWithoutSyncing) {
  {
    Prefs prefs(file(), Prefs::Mode::Throwaway);
    ASSERT_TRUE(prefs.persistent());
    EXPECT_EQ(prefs.synchronous(), 0);
    prefs.setInt("level", 7);
    prefs.transaction([&] { prefs.setString("name", "x"); });
  }
  // The sync level is not inherited from the throwaway run: the same file opened in the default
  // mode syncs fully again.
  Prefs again(file());
  EXPECT_EQ(again.synchronous(), 2);
  EXPECT_EQ(again.getInt("level"), 7);
  EXPECT_EQ(again.getString("name"), "x");
}

TEST_F(PrefsTest, TransactionReachesTheFileWholeOrNotAtAll) {
  inKilledChild([&] {
    Prefs prefs(file());
    prefs.transaction([&] {
      prefs.setFloat("balance", 10.5f);
      prefs.setString("history", "[10.5]");
    });
    prefs.transaction([&] {
      prefs.setFloat("balance", 20.5f);
      // The inner transaction finishes, but its write still depends on the outer one. When the
      // process dies, "history" must go back to "[10.5]" together with the balance.
      prefs.transaction([&] { prefs.setString("history", "[10.5,10.0]"); });
      prefs.setInt("unfinished", 1);
      die();  // the outer transaction never completes
    });
  });
  Prefs prefs(file());
  EXPECT_EQ(prefs.getFloat("balance"), 10.5f);
  EXPECT_EQ(prefs.getString("history"), "[10.5]");
  EXPECT_FALSE(prefs.hasKey("unfinished"));
}

TEST_F(PrefsTest, ThrowingTransactionIsUndoneInMemoryAndFile) {
  Prefs prefs(file());
  prefs.setInt("a", 1);
  prefs.setInt("gone", 9);
  EXPECT_THROW(prefs.transaction([&] {
    prefs.setInt("a", 2);
    prefs.setInt("b", 3);
    prefs.deleteKey("gone");
    // Clearing the store in mid-transaction has to be undone as well, so the undo must bring back
    // entries the body never named.
    prefs.deleteAll();
    prefs.setInt("c", 4);
    throw std::runtime_error("network answer was bad");
  }),
               std::runtime_error);
  auto check = [](const Prefs& p) {
    EXPECT_EQ(p.getInt("a"), 1);
    EXPECT_EQ(p.getInt("gone"), 9);
    EXPECT_FALSE(p.hasKey("b"));
    EXPECT_FALSE(p.hasKey("c"));
  };
  check(prefs);
  // A second store is opened while the first is still open, which checks the file separately from
  // the first store's memory.
  check(Prefs(file()));

  // An inner failure that the outer level handles undoes only the inner writes.
  prefs.transaction([&] {
    prefs.setInt("x", 1);
    try {
      prefs.transaction([&] {
        prefs.setInt("y", 2);
        // x is 1 from the outer level, becomes 100 here and must return to 1, not to being absent,
        // when the inner level throws.
        prefs.setInt("x", 100);
        throw std::runtime_error("inner");
      });
    } catch (const std::runtime_error&) {
    }
    prefs.setInt("z", 3);
  });
  Prefs reread(file());
  EXPECT_EQ(reread.getInt("x"), 1);
  EXPECT_FALSE(reread.hasKey("y"));
  EXPECT_EQ(reread.getInt("z"), 3);
}

// Each bad file: one error naming it, the file left exactly as it was, and a store that still
// works in memory.
TEST_F(PrefsTest, UnreadableFileIsLeftAloneAndStoreWorksInMemory) {
  // Each make function builds one kind of obstacle inside an empty folder and returns the path to
  // open, which need not exist.
  struct Case {
    const char* name;
    std::function<fs::path(const fs::path&)> make;  // returns the store path
  };
  const Case cases[] = {
      {"garbage bytes",
       [](const fs::path& d) {
         writeBytes(d / "prefs.sqlite", std::string("\x01\x02garbage, not SQLite\xff", 22) +
                                            std::string(5000, 'z'));
         return d / "prefs.sqlite";
       }},
      {"truncated database header",
       [](const fs::path& d) {
         // A SQLite database begins with a header of 100 bytes, and these 15 are just its opening
         // text.
         writeBytes(d / "prefs.sqlite", "SQLite format 3");
         return d / "prefs.sqlite";
       }},
      {"another program's database",
       [](const fs::path& d) {
         // This is a valid database with a foreign table. The store must refuse it instead of
         // adding its own table beside "accounts".
         sqlite3* db = nullptr;
         sqlite3_open((d / "prefs.sqlite").c_str(), &db);
         sqlite3_exec(db, "CREATE TABLE accounts(id INTEGER); INSERT INTO accounts VALUES(7)",
                      nullptr, nullptr, nullptr);
         sqlite3_close(db);
         return d / "prefs.sqlite";
       }},
      {"folder in the way",
       [](const fs::path& d) {
         // The inner folder makes the obstacle non-empty and serves as the marker that it was not
         // removed or replaced.
         fs::create_directories(d / "prefs.sqlite" / "keep");
         return d / "prefs.sqlite";
       }},
      {"file where the folder should be",
       [](const fs::path& d) {
         // The parent of the store path is a regular file, so the folder for the store cannot be
         // created.
         writeBytes(d / "data", "a file, not a folder");
         return d / "data" / "prefs.sqlite";
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TempDir scratch;
    const fs::path path = c.make(scratch.path());
    // The blocker is whatever must stay unchanged. In the last case the store path does not exist,
    // so it is the file "data" above it.
    const fs::path blocker = fs::exists(path) ? path : path.parent_path();
    const std::string before = fs::is_regular_file(blocker) ? readBytes(blocker) : "";
    {
      LogCapture log;
      Prefs prefs(path);
      EXPECT_FALSE(prefs.persistent());
      EXPECT_FALSE(prefs.fileRead());
      EXPECT_EQ(log.errors(), 1) << log.text();
      EXPECT_NE(log.text().find(path.string()), std::string::npos) << log.text();
      prefs.setInt("lives", 3);
      prefs.transaction([&] { prefs.setString("t", "v"); });
      prefs.save();
      EXPECT_EQ(prefs.getInt("lives"), 3);
      EXPECT_EQ(prefs.getString("t"), "v");
      // Still the one error from opening: the writes, the transaction and save() must not each
      // complain again about a file already given up.
      EXPECT_EQ(log.errors(), 1) << log.text();
    }
    if (fs::is_regular_file(blocker))
      EXPECT_EQ(readBytes(blocker), before);
    else
      EXPECT_TRUE(fs::exists(blocker / "keep"));
  }
}

TEST_F(PrefsTest, FilesWithoutPermissionAreLeftAlone) {
  // Permission bits do not stop root, so the checks below would fail for a reason unrelated to the
  // store.
  if (geteuid() == 0) GTEST_SKIP() << "root reads any file";
  {
    Prefs prefs(file());
    prefs.setInt("lives", 4);
  }
  fs::permissions(file(), fs::perms::none);
  {
    LogCapture log;
    Prefs prefs(file());
    EXPECT_FALSE(prefs.persistent());
    EXPECT_EQ(log.errors(), 1) << log.text();
    prefs.setInt("lives", 1);
  }
  // Readable but not writable: the values are there, changes stay in memory.
  fs::permissions(file(), fs::perms::owner_read);
  // Taken after the mode change and before opening, so that any byte changed by the read-only
  // session shows up in the comparison below.
  const std::string before = readBytes(file());
  {
    LogCapture log;
    Prefs prefs(file());
    EXPECT_FALSE(prefs.persistent());
    EXPECT_TRUE(prefs.fileRead());
    EXPECT_EQ(prefs.getInt("lives"), 4);
    EXPECT_EQ(log.errors(), 1) << log.text();
    prefs.setInt("lives", 2);
    EXPECT_EQ(prefs.getInt("lives"), 2);
  }
  EXPECT_EQ(readBytes(file()), before);
  // Write permission is restored so the last open is an ordinary one. It must read 4, which proves
  // that the 1 and the 2 set above stayed in memory.
  fs::permissions(file(), fs::perms::owner_read | fs::perms::owner_write);
  EXPECT_EQ(Prefs(file()).getInt("lives"), 4);
}

namespace {

// The rows of the file, key → "kind|ival|fval|tval" as SQLite's quote() gives them.
std::map<std::string, std::string> rawRows(const fs::path& file) {
  std::map<std::string, std::string> rows;
  sqlite3* db = nullptr;
  // EXPECT is used because ASSERT can only return from a function whose result is void.
  EXPECT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
  sqlite3_stmt* st = nullptr;
  // In SQL, joining text with NULL gives NULL, so quote() is needed to turn an empty column into
  // the word NULL. It also keeps the blob X'7B7D' distinct from the text '{}'.
  sqlite3_prepare_v2(db, "SELECT key, quote(kind) || '|' || quote(ival) || '|' || quote(fval) || '|' || quote(tval) FROM prefs",
                     -1, &st, nullptr);
  while (sqlite3_step(st) == SQLITE_ROW)
    rows[reinterpret_cast<const char*>(sqlite3_column_text(st, 0))] = reinterpret_cast<const char*>(sqlite3_column_text(st, 1));
  sqlite3_finalize(st);
  sqlite3_close(db);
  return rows;
}

}  // namespace

TEST_F(PrefsTest, MalformedRowsReadAsAbsentAndAreNeverWrittenOverUnseen) {
  {
    Prefs prefs(file());
    prefs.setInt("good", 1);
  }
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(file().c_str(), &db), SQLITE_OK);
  // The columns are key, kind, ival, fval and tval. In turn the rows hold text where kind 0 needs
  // an integer, a number above INT_MAX (2147483647), a kind the store does not know, no text for
  // kind 2, and a blob in place of text.
  ASSERT_EQ(sqlite3_exec(db,
                         "INSERT INTO prefs VALUES('textAsInt', 0, 'abc', NULL, NULL);"
                         "INSERT INTO prefs VALUES('huge', 0, 9999999999, NULL, NULL);"
                         "INSERT INTO prefs VALUES('unknownKind', 7, 1, NULL, NULL);"
                         "INSERT INTO prefs VALUES('noText', 2, NULL, NULL, NULL);"
                         "INSERT INTO prefs VALUES('blob', 2, NULL, NULL, X'7B7D');",
                         nullptr, nullptr, nullptr),
            SQLITE_OK);
  sqlite3_close(db);
  // Taken before the store opens the file, so that rows moved or left in place can be compared
  // column by column.
  const auto before = rawRows(file());
  {
    LogCapture log;
    Prefs prefs(file());
    EXPECT_TRUE(prefs.persistent());
    EXPECT_EQ(prefs.getInt("good"), 1);
    EXPECT_EQ(prefs.getInt("huge", -1), -1);
    EXPECT_FALSE(prefs.hasKey("textAsInt"));
    // Six rows are in the file, but only "good" counts as an entry.
    EXPECT_EQ(prefs.all().size(), 1u);
    EXPECT_NE(log.text().find("5 malformed entries"), std::string::npos) << log.text();
    ASSERT_TRUE(std::holds_alternative<Prefs::Unreadable>(prefs.stored("blob")));
    EXPECT_EQ(std::get<Prefs::Unreadable>(prefs.stored("blob")).what, "a text entry holding a blob of 2 bytes");

    // A write over an unreadable row moves the row away first and says so.
    prefs.setInt("huge", 5);
    // One error in total so far, covering both the opening with its malformed entries and this
    // move.
    EXPECT_EQ(log.errors(), 1) << log.text();
    EXPECT_NE(log.text().find("\"huge_unreadable\""), std::string::npos) << log.text();
    // Kept aside explicitly: a readable value and an unreadable row alike, each as it is.
    EXPECT_EQ(prefs.keepAside("blob"), "blob_unreadable");
    // The value moves to the new name instead of being copied, which is why hasKey("good") is
    // false afterwards.
    EXPECT_EQ(prefs.keepAside("good"), "good_unreadable");
    // With nothing to move, the returned name is empty.
    EXPECT_EQ(prefs.keepAside("nothing"), "");
    EXPECT_FALSE(prefs.hasKey("good"));
    EXPECT_EQ(prefs.getInt("good_unreadable"), 1);
    prefs.setString("blob", "{}");
    // "blob_unreadable" is already taken by the original blob, so the second one gets a number and
    // does not overwrite it.
    EXPECT_EQ(prefs.keepAside("blob"), "blob_unreadable_2");
  }
  auto after = rawRows(file());
  EXPECT_EQ(after.at("huge"), "0|5|NULL|NULL");
  EXPECT_EQ(after.at("huge_unreadable"), before.at("huge"));
  EXPECT_EQ(after.at("blob_unreadable"), before.at("blob"));
  EXPECT_EQ(after.at("blob_unreadable_2"), "2|NULL|NULL|'{}'");
  EXPECT_EQ(after.at("good_unreadable"), before.at("good"));
  for (const char* key : {"textAsInt", "unknownKind", "noText"}) EXPECT_EQ(after.at(key), before.at(key)) << key;
  // The six rows became eight: "huge" and "blob" were each written anew after their old row had
  // moved, while "good" merely changed its name.
  EXPECT_EQ(after.size(), 8u);
}

// A full disk, simulated with the file-size limit: the write fails with a logged error, the
// value stays readable, and the next change or save() writes everything once there is room.
TEST_F(PrefsTest, FullDiskKeepsValuesAndWritesThemLater) {
  Prefs prefs(file());
  prefs.setInt("before", 1);

  rlimit old{};
  ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &old), 0);
  // Exceeding the limit raises SIGXFSZ, which ends the process by default. With the signal
  // ignored, the write call fails with an error that the store can handle.
  const auto previousHandler = signal(SIGXFSZ, SIG_IGN);
  rlimit tiny = old;
  // The value of 300000 bytes cannot fit under 64 KiB. Only the soft limit is lowered, so the old
  // one can be put back without special rights.
  tiny.rlim_cur = 64 * 1024;
  const std::string big(300000, 'r');
  std::string log1;
  int errorsWhileFull = 0;
  {
    LogCapture log;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &tiny), 0);
    prefs.setString("big", big);
    prefs.transaction([&] {
      prefs.setFloat("balance", 3.5f);
      prefs.setString("history", "[3.5]");
    });
    prefs.save();
    // The limit covers files written by the whole process, so it is lifted before any check can
    // report a failure.
    setrlimit(RLIMIT_FSIZE, &old);
    errorsWhileFull = log.errors();
    log1 = log.text();
  }
  signal(SIGXFSZ, previousHandler);
  // The failed set, the transaction and the save() together log one error, not one each.
  EXPECT_EQ(errorsWhileFull, 1) << log1;
  EXPECT_NE(log1.find(file().string()), std::string::npos) << log1;
  EXPECT_EQ(prefs.getString("big"), big);
  EXPECT_EQ(prefs.getFloat("balance"), 3.5f);
  {
    Prefs other(file());
    EXPECT_EQ(other.getInt("before"), 1);
    // Neither the large value nor the small ones set after it have reached the file, although the
    // first store still returns them from memory.
    EXPECT_FALSE(other.hasKey("big"));
    EXPECT_FALSE(other.hasKey("balance"));
  }

  {
    LogCapture log;
    prefs.save();
    EXPECT_EQ(log.errors(), 0) << log.text();
  }
  Prefs other(file());
  EXPECT_EQ(other.getString("big"), big);
  EXPECT_EQ(other.getFloat("balance"), 3.5f);
  EXPECT_EQ(other.getString("history"), "[3.5]");
}

// Rows: appended one at a time, read back in order after a reopen, undone with a throwing
// transaction, removed by setRows and deleteAll, and kept in memory by a store without a file;
// the tools read them as one JSON array.
TEST_F(PrefsTest, RowsAppendReopenAndTakePartInTransactions) {
  {
    Prefs prefs(file());
    prefs.appendRow("list", "1");
    prefs.appendRow("list", R"({"a":"b"})");
    EXPECT_THROW(prefs.transaction([&] {
      prefs.appendRow("list", "3");
      prefs.setInt("n", 1);
      throw std::runtime_error("undo");
    }), std::runtime_error);
    EXPECT_EQ(prefs.rows("list"), (std::vector<std::string>{"1", R"({"a":"b"})"}));
  }
  {
    Prefs prefs(file());
    // The row appended before the throw must not return from the file either.
    EXPECT_EQ(prefs.rows("list"), (std::vector<std::string>{"1", R"({"a":"b"})"}));
    EXPECT_FALSE(prefs.hasKey("n"));
    // Rows are joined as they are, with commas and brackets and no quoting, so each row is
    // expected to be JSON text already.
    EXPECT_EQ(prefs.rowsText("list"), R"([1,{"a":"b"}])");
    EXPECT_EQ(prefs.rowsText("other"), std::nullopt);
    // A list of rows counts as a single entry in all(), with its joined text as the value.
    ASSERT_EQ(prefs.all().size(), 1u);
    EXPECT_EQ(prefs.all()[0].value, Prefs::Value{std::string(R"([1,{"a":"b"}])")});
    prefs.setRows("other", {"7", "8"});
    prefs.appendRow("other", "9");
    // Setting an empty list removes the key's rows.
    prefs.setRows("list", {});
  }
  {
    Prefs prefs(file(), Prefs::Mode::ReadOnly);
    EXPECT_TRUE(prefs.rows("list").empty());
    EXPECT_EQ(prefs.rows("other"), (std::vector<std::string>{"7", "8", "9"}));
    // The list has four rows in this object, but the next store must find three.
    prefs.appendRow("other", "10");  // in memory only
    EXPECT_EQ(prefs.rows("other").size(), 4u);
  }
  {
    Prefs prefs(file());
    EXPECT_EQ(prefs.rows("other").size(), 3u);
    prefs.deleteAll();
    EXPECT_TRUE(prefs.rows("other").empty());
  }
  EXPECT_TRUE(Prefs(file()).rows("other").empty());
}

// One appended row costs the same whatever the length of the list.
TEST_F(PrefsTest, AnAppendedRowWritesOnlyItself) {
  Prefs prefs(file());
  // The rows hold 20000 × 60 = 1200000 bytes, so rewriting the list would add over a megabyte to
  // the log, far above the 64 KiB allowed below.
  std::vector<std::string> many(20000, std::string(60, 'x'));
  prefs.setRows("list", many);
  // The log is measured while the store is open, because SQLite normally deletes it when the last
  // connection closes.
  const auto walBefore = fs::file_size(fs::path(file().string() + "-wal"));
  prefs.appendRow("list", "1");
  prefs.appendRow("list", "2");
  const auto walAfter = fs::file_size(fs::path(file().string() + "-wal"));
  EXPECT_LT(walAfter - walBefore, 64u * 1024) << "two appends rewrote more than a few pages";
  EXPECT_EQ(prefs.rows("list").size(), 20002u);
}

class PrefsCommandTest : public PrefsTest {
 protected:
  // Both streams are cleared first, so checks see the output of the latest run alone. The result
  // is the exit code: 0 for success, 1 for a missing key or an unreadable store, 2 for wrong
  // usage.
  int run(std::vector<std::string> args) {
    out.str("");
    err.str("");
    return engine::prefsCommand(args, dir.path(), out, err);
  }
  // The command is given a folder and finds the store in it by the default name, so these tests
  // cannot use file().
  fs::path storeFile() const { return dir.path() / Prefs::defaultFileName(); }
  std::ostringstream out, err;
};

TEST_F(PrefsCommandTest, DumpPrintsSortedJsonWithFloatsMarked) {
  Prefs prefs(storeFile());  // stays open, as in a running game
  prefs.setInt("b_int", 3);
  // A whole float must print as 3.0, or a reader of the JSON could not tell it from an integer.
  prefs.setFloat("c_whole", 3.0f);
  prefs.setFloat("d_tenth", 0.1f);
  prefs.setFloat("e_big", 1e20f);
  prefs.setFloat("f_neg", -2.5f);
  prefs.setString("a_text", "say \"hi\"\n玩家");
  // JSON held in a text value stays text in a dump, with its quotes escaped. The capital "Z" puts
  // this key first in the output.
  prefs.setString("Z_json", R"({"k":1})");

  ASSERT_EQ(run({"dump"}), 0) << err.str();
  EXPECT_EQ(out.str(),
            R"({"Z_json":"{\"k\":1}","a_text":"say \"hi\"\n玩家","b_int":3,"c_whole":3.0,)"
            R"("d_tenth":0.1,"e_big":1.0e+20,"f_neg":-2.5})"
            "\n");
  const auto parsed = nlohmann::json::parse(out.str());
  EXPECT_TRUE(parsed.at("b_int").is_number_integer());
  EXPECT_TRUE(parsed.at("c_whole").is_number_float());
  EXPECT_EQ(parsed.at("a_text"), "say \"hi\"\n玩家");
}

TEST_F(PrefsCommandTest, GetPrintsOneValueAsStored) {
  {
    Prefs prefs(storeFile());
    prefs.setInt("VELKO_OpenLevel", 12);
    prefs.setFloat("volume", 0.75f);
    prefs.setString("record", R"({"a":"b"})");
  }
  struct Case {
    const char* key;
    const char* printed;
  };
  for (const Case& c : {Case{"VELKO_OpenLevel", "12\n"}, Case{"volume", "0.75\n"},
                        Case{"record", "{\"a\":\"b\"}\n"}}) {
    EXPECT_EQ(run({"get", c.key}), 0) << err.str();
    // Unlike a dump, get prints text without quotes or escapes, so stored JSON comes out ready to
    // parse.
    EXPECT_EQ(out.str(), c.printed);
  }
  {
    Prefs prefs(storeFile());
    prefs.appendRow("history", R"({"a":1})");
    prefs.appendRow("history", R"({"a":2})");
  }
  EXPECT_EQ(run({"get", "history"}), 0) << err.str();
  EXPECT_EQ(out.str(), "[{\"a\":1},{\"a\":2}]\n") << "rows print as one JSON array";
  EXPECT_EQ(run({"get", "nope"}), 1);
  // The complaint goes to the error stream only, so a caller reading the output gets nothing that
  // looks like a value.
  EXPECT_EQ(out.str(), "");
  EXPECT_NE(err.str().find("\"nope\""), std::string::npos) << err.str();
}

TEST_F(PrefsCommandTest, BadUsageAndBadStores) {
  for (const auto& args : std::vector<std::vector<std::string>>{
           {}, {"bogus"}, {"get"}, {"dump", "extra"}, {"get", "a", "b"}}) {
    EXPECT_EQ(run(args), 2);
    EXPECT_NE(err.str().find("usage"), std::string::npos);
    EXPECT_EQ(out.str(), "");
  }

  // No store yet: nothing to show, and nothing created.
  EXPECT_EQ(run({"dump"}), 0);
  EXPECT_EQ(out.str(), "{}\n");
  EXPECT_EQ(run({"get", "x"}), 1);
  EXPECT_FALSE(fs::exists(storeFile()));

  writeBytes(storeFile(), "not a database at all, really not");
  LogCapture log;
  EXPECT_EQ(run({"dump"}), 1);
  // An unreadable store must not look like a missing one, which prints "{}" and succeeds.
  EXPECT_EQ(out.str(), "");
  EXPECT_NE(err.str().find(storeFile().string()), std::string::npos) << err.str();
  EXPECT_EQ(readBytes(storeFile()), "not a database at all, really not");
}
