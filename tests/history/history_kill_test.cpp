// SPDX-License-Identifier: GPL-3.0-or-later
// A program killed at any moment, and two programs writing at once, on real files: the
// history opens afterwards with every deal that was complete and nothing half-written.
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <thread>

#include "history/history_store.h"
#include "tests/history/history_fixture.h"

namespace {

int64_t Count(const std::string& db, const char* sql) {
  sqlite3* handle = nullptr;
  sqlite3_open(db.c_str(), &handle);
  sqlite3_stmt* statement = nullptr;
  int64_t value = -1;
  if (sqlite3_prepare_v2(handle, sql, -1, &statement, nullptr) == SQLITE_OK && sqlite3_step(statement) == SQLITE_ROW)
    value = sqlite3_column_int64(statement, 0);
  sqlite3_finalize(statement);
  sqlite3_close(handle);
  return value;
}

std::string Check(const std::string& db) {
  sqlite3* handle = nullptr;
  sqlite3_open(db.c_str(), &handle);
  sqlite3_stmt* statement = nullptr;
  std::string result;
  if (sqlite3_prepare_v2(handle, "PRAGMA integrity_check", -1, &statement, nullptr) == SQLITE_OK &&
      sqlite3_step(statement) == SQLITE_ROW)
    result = reinterpret_cast<const char*>(sqlite3_column_text(statement, 0));
  sqlite3_finalize(statement);
  sqlite3_close(handle);
  return result;
}

// Where the child stands when it is killed.
enum class KillPoint {
  BetweenDeals,   // after its last deal was written
  InTransaction,  // with deals written but not committed
  AnyMoment,      // while it writes deal after deal, at a time of the clock's choosing
};

// Starts a child that records deals into db and tells through a pipe how many are safe;
// kills it at the point; returns the count it had told.
int64_t RunAndKill(const std::string& db, KillPoint point, int safeDeals, std::chrono::milliseconds wait) {
  int report[2];
  if (pipe(report) != 0) return -1;
  const pid_t child = fork();
  if (child == 0) {
    close(report[0]);
    THistoryStore store(db);
    for (int64_t i = 1;; ++i) {
      const bool batch = point == KillPoint::InTransaction && i > safeDeals;
      if (batch && i == safeDeals + 1) store.BeginBatch();
      store.RecordDeal(SampleDeal(i, static_cast<int>(i % 3), {"Ann", "Бор", "O'Neil"}));
      if (!batch && write(report[1], &i, sizeof i) != sizeof i) _exit(1);
      if (batch && i == safeDeals + 5) {
        const int64_t signal = -1;  // inside the transaction now
        if (write(report[1], &signal, sizeof signal) != sizeof signal) _exit(1);
        pause();
      }
      if (point == KillPoint::BetweenDeals && i == safeDeals) pause();
    }
  }
  close(report[1]);
  int64_t safe = 0;
  const auto started = std::chrono::steady_clock::now();
  for (int64_t told = 0; read(report[0], &told, sizeof told) == sizeof told;) {
    if (told < 0) break;
    safe = told;
    if (point == KillPoint::BetweenDeals && told == safeDeals) break;
    if (point == KillPoint::AnyMoment && std::chrono::steady_clock::now() - started >= wait) break;
  }
  kill(child, SIGKILL);
  waitpid(child, nullptr, 0);
  // What the child told before it died is safe too.
  for (int64_t told = 0; read(report[0], &told, sizeof told) == sizeof told;) {
    if (told > 0) safe = told;
  }
  close(report[0]);
  return safe;
}

using HistoryKillTest = HistoryFolder;

TEST_F(HistoryKillTest, KilledProgramLeavesEveryCompleteDealAndNoPart) {
  struct Case {
    KillPoint point;
    int safeDeals;
    int waitMs;
  };
  const Case cases[] = {
      {KillPoint::BetweenDeals, 7, 0}, {KillPoint::InTransaction, 4, 0}, {KillPoint::AnyMoment, 0, 30},
      {KillPoint::AnyMoment, 0, 90},   {KillPoint::AnyMoment, 0, 200},
  };
  for (const Case& c : cases) {
    std::filesystem::remove(db);
    std::filesystem::remove(db + "-wal");
    std::filesystem::remove(db + "-shm");
    const int64_t safe = RunAndKill(db, c.point, c.safeDeals, std::chrono::milliseconds(c.waitMs));
    const int64_t deals = Count(db, "SELECT count(*) FROM deals");
    SCOPED_TRACE(testing::Message() << "point " << static_cast<int>(c.point) << ", safe " << safe);
    EXPECT_EQ(Check(db), "ok");
    if (c.point == KillPoint::AnyMoment) {
      // The deal being written at the kill may or may not have made it.
      EXPECT_GE(deals, safe);
      EXPECT_LE(deals, safe + 1);
    } else {
      EXPECT_EQ(deals, c.safeDeals);
    }
    EXPECT_EQ(Count(db, "SELECT count(*) FROM deal_seats"), 3 * deals);
    EXPECT_EQ(Count(db, "SELECT coalesce(sum(deals), 0) FROM players"), 3 * deals);
    // The next start takes the file as it is and goes on writing.
    THistoryStore store(db);
    EXPECT_TRUE(store.TakeNotices().empty());
    store.RecordDeal(SampleDeal(999, 0, {"Ann", "Бор", "O'Neil"}));
    EXPECT_EQ(Count(db, "SELECT count(*) FROM deals"), deals + 1);
  }
}

TEST_F(HistoryKillTest, TwoProgramsBothRecordEveryDeal) {
  constexpr int Deals = 150;
  pid_t children[2];
  for (int who = 0; who < 2; ++who) {
    children[who] = fork();
    if (children[who] == 0) {
      THistoryStore store(db);
      for (int i = 0; i < Deals; ++i) store.RecordDeal(SampleDeal(i, i % 3, {who ? "Two" : "One", "B", "C"}));
      _exit(store.Flush() && store.TakeNotices().empty() ? 0 : 1);
    }
  }
  for (const pid_t child : children) {
    int status = 0;
    waitpid(child, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  }
  EXPECT_EQ(Count(db, "SELECT count(*) FROM deals"), 2 * Deals);
  EXPECT_EQ(Count(db, "SELECT deals FROM players WHERE name = 'B'"), 2 * Deals);
  EXPECT_EQ(Check(db), "ok");
}

}  // namespace
