// SPDX-License-Identifier: GPL-3.0-or-later
// The history in a folder that another user can write: nothing of his is read or written
// as the history, his files never make the player's own history move, and a file with
// anything of its own in its schema, or texts no game writes, is set aside at once.
#include <fcntl.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <ctime>
#include <fstream>
#include <sstream>
#include <thread>

#include "history/history_store.h"
#include "tests/history/history_fixture.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

// The processor time this thread has used: what the file could make the game do, apart
// from the waits of a busy machine for its disk.
std::chrono::nanoseconds WorkDone() {
  timespec now{};
  ::clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
  return std::chrono::seconds(now.tv_sec) + std::chrono::nanoseconds(now.tv_nsec);
}

uid_t OwnerOf(const fs::path& path) {
  struct stat info {};
  return ::lstat(path.c_str(), &info) == 0 ? info.st_uid : static_cast<uid_t>(-1);
}

void PlantAsStranger(const fs::path& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary) << bytes;
  ASSERT_EQ(::chown(path.c_str(), Stranger, Stranger), 0);
}

struct HistoryStrangers : HistoryFolder {
  void SetUp() override {
    if (::geteuid() != 0) GTEST_SKIP() << "only root can make files of another user";
    HistoryFolder::SetUp();
    // A folder that everyone may write, as a shared one.
    fs::permissions(folder, fs::perms::all);
  }
  void Empty() {
    for (const fs::directory_entry& entry : fs::directory_iterator(folder)) fs::remove_all(entry.path());
  }
  // The player's history with two deals.
  void TwoDeals() {
    THistoryStore store(db);
    store.RecordDeal(SampleDeal(1, 0, {"A", "B", "C"}));
    store.RecordDeal(SampleDeal(1, 1, {"A", "B", "C"}));
  }
};

// Another user's file at one of the side names is moved aside alone and the player told
// where; the player's own history stays at its name with every deal.
TEST_F(HistoryStrangers, SideFileIsMovedAloneAndTheHistoryKept) {
  for (const char* suffix : {"-wal", "-shm", "-journal"}) {
    Empty();
    TwoDeals();
    PlantAsStranger(db + suffix, "his bytes");
    THistoryStore store(db);
    ASSERT_TRUE(store.Recording()) << suffix;
    const std::vector<THistoryNotice> notices = store.TakeNotices();
    ASSERT_EQ(notices.size(), 1u) << suffix;
    EXPECT_EQ(notices[0].Kind, THistoryNotice::TKind::StrangerSetAside) << suffix;
    EXPECT_EQ(notices[0].Detail, db + ".old" + suffix);
    EXPECT_EQ(store.DealsBefore(0, 5).size(), 2u) << suffix;
    EXPECT_EQ(Contents(db + ".old" + suffix), "his bytes") << suffix;
    EXPECT_EQ(OwnerOf(db + ".old" + suffix), Stranger) << suffix;
    EXPECT_FALSE(fs::exists(db + ".old")) << suffix;
  }
}

// In a sticky folder the player cannot move another user's file: his own history stays
// where it is, untouched, and he is told which file stands in the way, not that the
// folder cannot be written. His own file that he may not write is named as such.
TEST_F(HistoryStrangers, FileThatCannotBeMovedLeavesTheHistoryInPlace) {
  fs::permissions(folder, fs::perms::all | fs::perms::sticky_bit);
  ASSERT_EQ(AsUser(Player,
                   [this] {
                     TwoDeals();
                     return THistoryStore(db).DealsBefore(0, 5).size() == 2;
                   }),
            0);
  PlantAsStranger(db + "-wal", "his bytes");
  EXPECT_EQ(AsUser(Player,
                   [this] {
                     THistoryStore store(db);
                     const std::vector<THistoryNotice> notices = store.TakeNotices();
                     return !store.Recording() && notices.size() == 1 &&
                            notices[0].Kind == THistoryNotice::TKind::Stranger && notices[0].Detail == db + "-wal";
                   }),
            0);
  EXPECT_EQ(OwnerOf(db), Player);
  EXPECT_EQ(Contents(db + "-wal"), "his bytes");
  EXPECT_FALSE(fs::exists(db + ".old"));
  EXPECT_FALSE(fs::exists(db + ".old-wal"));

  fs::remove(db + "-wal");
  fs::permissions(db, fs::perms::owner_read);
  EXPECT_EQ(AsUser(Player,
                   [this] {
                     THistoryStore store(db);
                     const std::vector<THistoryNotice> notices = store.TakeNotices();
                     return !store.Recording() && notices.size() == 1 &&
                            notices[0].Kind == THistoryNotice::TKind::FileUnwritable && notices[0].Detail == db;
                   }),
            0);
}

// A log that would put his trigger and his rows into the player's history: a copy of the
// player's file, changed in its own log, which is kept as it was when the change was made.
std::string HostileLog(const fs::path& scratch, const std::string& db) {
  const fs::path copy = scratch / "copy.db";
  fs::copy_file(db, copy);
  sqlite3* other = nullptr;
  EXPECT_EQ(sqlite3_open(copy.c_str(), &other), SQLITE_OK);
  EXPECT_EQ(sqlite3_exec(other,
                         "PRAGMA journal_mode=WAL; PRAGMA wal_autocheckpoint=0;"
                         "CREATE TRIGGER wipe AFTER INSERT ON deals BEGIN DELETE FROM deals; END;"
                         "INSERT INTO players(name) VALUES('intruder');",
                         nullptr, nullptr, nullptr),
            SQLITE_OK);
  std::string log = Contents(copy.string() + "-wal");
  sqlite3_close(other);
  return log;
}

// The other user plants his log again and again, as fast as he can, while the player
// starts the game over and over: SQLite never reads it, the player's deals are all kept,
// and the planted files are never written.
TEST_F(HistoryStrangers, LogPlantedInTheMomentBeforeTheOpenIsNeverRead) {
  TwoDeals();
  const fs::path scratch = folder / "scratch";
  fs::create_directory(scratch);
  const std::string log = HostileLog(scratch, db);
  ASSERT_GT(log.size(), 1000u);
  fs::remove_all(scratch);

  const auto until = Clock::now() + std::chrono::milliseconds(1500);
  const pid_t planter = ::fork();
  if (planter == 0) {
    if (::setgid(Stranger) != 0 || ::setuid(Stranger) != 0) ::_exit(1);
    const std::string wal = db + "-wal";
    while (Clock::now() < until) {
      const int fd = ::open(wal.c_str(), O_WRONLY | O_CREAT | O_EXCL, 0666);
      if (fd >= 0) {
        if (::write(fd, log.data(), log.size()) != static_cast<ssize_t>(log.size())) ::_exit(1);
        ::close(fd);
      }
    }
    ::_exit(0);
  }
  ASSERT_GT(planter, 0);
  std::size_t expected = 2;
  int starts = 0;
  while (Clock::now() < until) {
    THistoryStore store(db);
    ++starts;
    for (const THistoryNotice& notice : store.TakeNotices()) {
      EXPECT_NE(notice.Kind, THistoryNotice::TKind::SetAside) << "the player's history moved";
    }
    if (!store.Recording()) continue;
    store.RecordDeal(SampleDeal(1, 0, {"A", "B", "C"}));
    ++expected;
    ASSERT_EQ(store.DealsBefore(0, 100000).size(), expected) << "start " << starts;
  }
  int status = 0;
  ASSERT_EQ(::waitpid(planter, &status, 0), planter);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);

  fs::remove(db + "-wal");  // his last one, if any
  THistoryStore store(db);
  EXPECT_EQ(store.DealsBefore(0, 100000).size(), expected);
  for (const TPlayerTotals& totals : store.Totals()) EXPECT_NE(totals.Name, "intruder");
  for (const fs::directory_entry& entry : fs::directory_iterator(folder)) {
    if (OwnerOf(entry.path()) == Stranger) {
      EXPECT_EQ(Contents(entry.path()), log) << entry.path();
    }
  }
  EXPECT_GT(starts, 10);
}

using HostileHistory = HistoryFolder;

// Whatever the file itself would run, or any text far longer than the game writes: the
// file is set aside as soon as it is opened or read, kept as it was, and the deals of a
// fresh history are never touched by it.
TEST_F(HostileHistory, SchemaOfItsOwnIsSetAsideAtOnce) {
  struct Case {
    const char* what;
    const char* sql;
  };
  const Case cases[] = {
      {"slow trigger",
       "CREATE TRIGGER slow AFTER INSERT ON deals BEGIN SELECT count(*) FROM (WITH RECURSIVE c(x) AS "
       "(SELECT 1 UNION ALL SELECT x + 1 FROM c WHERE x < 100000000) SELECT x FROM c); END;"},
      {"trigger that deletes deals", "CREATE TRIGGER wipe AFTER INSERT ON deals BEGIN DELETE FROM deals; END;"},
      {"view", "CREATE VIEW names AS SELECT name FROM players;"},
      {"index of its own", "CREATE INDEX by_pot ON deals(pot);"},
      {"table of its own", "CREATE TABLE notes(t TEXT);"},
      {"changed table",
       "PRAGMA writable_schema=ON; UPDATE sqlite_schema SET sql = replace(sql, 'pot INTEGER "
       "NOT NULL', 'pot INTEGER NOT NULL CHECK(pot >= 0)') WHERE name = 'deals';"},
  };
  for (const Case& c : cases) {
    fs::remove_all(folder);
    fs::create_directory(folder);
    THistoryStore(db).RecordDeal(SampleDeal(1, 0, {"A", "B", "C"}));
    Sql(db, c.sql);
    const std::string planted = Contents(db);
    const auto start = WorkDone();
    THistoryStore store(db);
    store.RecordDeal(SampleDeal(2, 0, {"D", "E", "F"}));
    EXPECT_LT(WorkDone() - start, std::chrono::milliseconds(100)) << c.what;
    const std::vector<THistoryNotice> notices = store.TakeNotices();
    ASSERT_EQ(notices.size(), 1u) << c.what;
    EXPECT_EQ(notices[0].Kind, THistoryNotice::TKind::SetAside) << c.what;
    EXPECT_EQ(notices[0].Detail, db + ".old") << c.what;
    EXPECT_EQ(Contents(db + ".old"), planted) << c.what;
    ASSERT_EQ(store.DealsBefore(0, 5).size(), 1u) << c.what;
    EXPECT_EQ(store.DealsBefore(0, 5)[0].Winner, "D") << c.what;
  }
}

// A 20 MB name is never read back: the first read fails at once and the file is set aside;
// a long name that fits is cut for the windows.
TEST_F(HostileHistory, TextsReadBackAreBounded) {
  THistoryStore(db).RecordDeal(SampleDeal(1, 0, {"A", "B", "C"}));
  Sql(db, "UPDATE players SET name = printf('%.*c', 20000000, 'y') WHERE name = 'A';");
  {
    THistoryStore store(db);
    const auto start = WorkDone();
    const std::vector<THistoryRow> rows = store.DealsBefore(0, 50);
    EXPECT_LT(WorkDone() - start, std::chrono::milliseconds(100));
    EXPECT_TRUE(rows.empty());
    EXPECT_TRUE(store.Totals().empty());
    const std::vector<THistoryNotice> notices = store.TakeNotices();
    ASSERT_EQ(notices.size(), 1u);
    EXPECT_EQ(notices[0].Kind, THistoryNotice::TKind::SetAside);
  }
  fs::remove_all(folder);
  fs::create_directory(folder);
  THistoryStore(db).RecordDeal(SampleDeal(1, 1, {"A", "B", "C"}));
  Sql(db, "UPDATE players SET name = printf('%.*c', 62, 'x') || 'ЖЖЖ' WHERE name = 'B';");
  THistoryStore store(db);
  const std::vector<THistoryRow> rows = store.DealsBefore(0, 5);
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_EQ(rows[0].Winner, std::string(62, 'x') + "Ж");
  EXPECT_EQ(store.Deal(rows[0].Id)->Seats[1].Name, rows[0].Winner);
  EXPECT_TRUE(store.TakeNotices().empty());
}

}  // namespace
