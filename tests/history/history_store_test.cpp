// SPDX-License-Identifier: GPL-3.0-or-later
// The deal history on real SQLite files: what goes in comes out exactly, and a bad file,
// a bad folder or a second program never stops the game.
#include "history/history_store.h"

#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <fstream>
#include <sstream>

#include "history/history_schema.h"
#include "tests/history/history_fixture.h"

namespace {

namespace fs = std::filesystem;

using HistoryStoreTest = HistoryFolder;

TEST_F(HistoryStoreTest, NamesOfAnyTextComeBackExactly) {
  // Quotes and a statement end would break SQL that had the names pasted into it; the second set
  // adds four-byte UTF-8, a tab and the wildcards of LIKE.
  const std::array<std::string, 3> names{"O'Brien \"Q\"", "Игрок", "'); DROP TABLE deals;--"};
  const std::array<std::string, 3> others{"😀 ünï", "a\tb", "%_\\"};
  {
    // This store closes at the end of the block, so what is checked below was read from the file
    // by a new one.
    THistoryStore store(db);
    ASSERT_TRUE(store.Recording());
    store.RecordDeal(SampleDeal(1, 1, names));
    store.RecordDeal(SampleDeal(2, 0, others));
    store.RecordGameOver(SampleDeal(2, 0, others).Game, others[0], 1);
    EXPECT_TRUE(store.TakeNotices().empty());
  }
  THistoryStore store(db);
  // A first argument of 0 sets no upper bound, so the page starts at the newest deal.
  const std::vector<THistoryRow> rows = store.DealsBefore(0, 10);
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(rows[0].Winner, others[0]);  // newest first
  EXPECT_EQ(rows[1].Winner, names[1]);
  // This is the change of seat 0: seat 1 won, so seat 0 went from 50 to 47.
  EXPECT_EQ(rows[1].HumanGain, -3);
  EXPECT_EQ(rows[1].Pot, 9);

  const std::optional<TDealRecord> deal = store.Deal(rows[1].Id);
  ASSERT_TRUE(deal);
  const TDealRecord expected = SampleDeal(1, 1, names);
  EXPECT_EQ(deal->Course, expected.Course);
  for (int i = 0; i < 3; ++i) {
    const TSeatRecord& got = deal->Seats[static_cast<std::size_t>(i)];
    const TSeatRecord& want = expected.Seats[static_cast<std::size_t>(i)];
    EXPECT_EQ(got.Name, want.Name);
    EXPECT_EQ(got.Cards, want.Cards);
    EXPECT_EQ(got.MoneyBefore, want.MoneyBefore);
    EXPECT_EQ(got.MoneyAfter, want.MoneyAfter);
    EXPECT_EQ(got.Points, want.Points);
    EXPECT_EQ(got.Shown, want.Shown);
  }
  // The sample fills seats 0 to 2, and a seat nobody took must come back as not seated.
  EXPECT_FALSE(deal->Seats[3].Seated);
  EXPECT_EQ(deal->Winner, 1);
  EXPECT_EQ(deal->Game.MaxBet, 5);

  const std::vector<TPlayerTotals> totals = store.Totals();
  // Two deals of three players with no name in common make six rows.
  ASSERT_EQ(totals.size(), 6u);
  for (const TPlayerTotals& t : totals) {
    EXPECT_EQ(t.Deals, 1) << t.Name;
    if (t.Name == names[1]) {
      // Seat 1 went from 50 to 56 and held 21 + 1 points, which gives the 6 won and the best hand
      // of 22.
      EXPECT_EQ(t.DealsWon, 1);
      EXPECT_EQ(t.MoneyWon, 6);
      EXPECT_EQ(t.BiggestPot, 9);
      EXPECT_EQ(t.BestHand, 22);
    }
    if (t.Name == others[0]) {
      // This comes from RecordGameOver; winning a deal does not count as winning a game.
      EXPECT_EQ(t.GamesWon, 1);
    }
    if (t.Name == names[0]) {
      EXPECT_EQ(t.MoneyLost, 3);
    }
  }
}

// A deal given up is listed; it counts for what it cost, not as a deal played.
TEST_F(HistoryStoreTest, GivenUpDealsCountOnlyWhatTheyCost) {
  THistoryStore store(db);
  // With -1 as winner no seat gets the 56, so A and B end at 47 and C at 49: losses of 3, 3 and 1.
  // The pot of 9 must not show up as anybody's biggest.
  TDealRecord deal = SampleDeal(1, -1, {"A", "B", "C"});
  deal.Ending = TDealEnding::Exit;
  store.RecordDeal(deal);
  ASSERT_EQ(store.DealsBefore(0, 5).size(), 1u);
  EXPECT_EQ(store.DealsBefore(0, 5)[0].Ending, TDealEnding::Exit);
  const std::vector<TPlayerTotals> totals = store.Totals();
  ASSERT_EQ(totals.size(), 3u);
  for (const TPlayerTotals& t : totals) {
    EXPECT_EQ(t.Deals, 0) << t.Name;
    EXPECT_EQ(t.MoneyWon, 0) << t.Name;
    EXPECT_EQ(t.MoneyLost, t.Name == "C" ? 1 : 3) << t.Name;
    EXPECT_EQ(t.BiggestPot, 0) << t.Name;
  }
}

TEST_F(HistoryStoreTest, PagesFollowEachOtherNewestFirst) {
  THistoryStore store(db);
  // One batch puts all 450 deals in a single transaction instead of one for each deal.
  ASSERT_TRUE(store.BeginBatch());
  for (int i = 0; i < 450; ++i) store.RecordDeal(SampleDeal(1, i % 3, {"A", "B", "C"}));
  ASSERT_TRUE(store.EndBatch());
  int64_t before = 0;
  std::size_t seen = 0;
  // The last row of a page is its oldest, and its Id is the bound for the next page, itself
  // excluded. The pages hold 200, 200 and 50 rows, and the empty fourth ends the loop.
  for (std::vector<THistoryRow> page; !(page = store.DealsBefore(before, 200)).empty(); before = page.back().Id) {
    for (const THistoryRow& row : page) {
      EXPECT_TRUE(before == 0 || row.Id < before);
      ++seen;
    }
  }
  EXPECT_EQ(seen, 450u);
}

// Whatever lies at the file's name that is not this game's history is moved aside, kept
// byte for byte, and a fresh history starts in its place.
struct BadFile {
  // It becomes the end of the test's name, so it must be unique here and made of letters, digits
  // and underscores, as GoogleTest requires.
  const char* Name;
  std::function<void(const fs::path& folder, const std::string& db)> Plant;
};

// HistoryFolder already derives from testing::Test, so the parameter comes in through
// WithParamInterface; TestWithParam would bring a second Test base.
class SetAsideTest : public HistoryFolder, public testing::WithParamInterface<BadFile> {};

TEST_P(SetAsideTest, IsKeptAndAFreshHistoryStarts) {
  GetParam().Plant(folder, db);
  // For a link, what has to survive is where it points; reading its contents would read the other
  // file instead.
  const std::string before = fs::is_symlink(db) ? fs::read_symlink(db).string() : Contents(db);
  {
    THistoryStore store(db);
    ASSERT_TRUE(store.Recording());
    const std::vector<THistoryNotice> notices = store.TakeNotices();
    ASSERT_EQ(notices.size(), 1u);
    EXPECT_EQ(notices[0].Kind, THistoryNotice::TKind::SetAside);
    EXPECT_EQ(notices[0].Detail, db + ".old");
    store.RecordDeal(SampleDeal(1, 0, {"A", "B", "C"}));
    EXPECT_EQ(store.DealsBefore(0, 5).size(), 1u);
  }
  const fs::path kept = db + ".old";
  EXPECT_TRUE((fs::is_symlink(kept) ? fs::read_symlink(kept).string() : Contents(kept)) == before);
  // The next start takes the fresh file as it is, and tells nothing.
  THistoryStore again(db);
  // A notice here would mean that the store does not recognize a file it has made itself.
  EXPECT_TRUE(again.TakeNotices().empty());
  EXPECT_EQ(again.DealsBefore(0, 5).size(), 1u);
}

const BadFile BadFiles[] = {
    {"Garbage", [](const fs::path&, const std::string& db) { std::ofstream(db) << std::string(5000, 'x'); }},
    {"TruncatedHistory",
     [](const fs::path&, const std::string& db) {
       {
         // The inner block closes the store before the file is cut, so the store cannot write to
         // it afterwards.
         THistoryStore store(db);
         store.RecordDeal(SampleDeal(1, 0, {"A", "B", "C"}));
       }
       fs::resize_file(db, 1000);
     }},
    {"Foreign",
     [](const fs::path&, const std::string& db) {
       // This is a sound SQLite database, so being readable is not enough: it lacks the history's
       // application id.
       Sql(db, "CREATE TABLE notes(t TEXT); INSERT INTO notes VALUES('mine');");
     }},
    {"Newer",
     [](const fs::path&, const std::string& db) {
       // The id is right but the version is one above the one known here, so the file is kept for
       // the program that understands it.
       Sql(db, "PRAGMA application_id=" + std::to_string(HistoryApplicationId) +
                   "; PRAGMA user_version=" + std::to_string(HistorySchemaVersion + 1) + "; CREATE TABLE future(x);");
     }},
    {"OursWithoutItsTables",
     [](const fs::path&, const std::string& db) {
       // Id and version both claim a history, so the missing tables have to be noticed by
       // themselves.
       Sql(db, "PRAGMA application_id=" + std::to_string(HistoryApplicationId) + "; PRAGMA user_version=1;");
     }},
    {"LinkToAnotherFile",
     [](const fs::path& folder, const std::string& db) {
       std::ofstream(folder / "victim") << "someone else's";
       fs::create_symlink(folder / "victim", db);
     }},
    {"Folder", [](const fs::path&, const std::string& db) { fs::create_directory(db); }},
};

INSTANTIATE_TEST_SUITE_P(Planted, SetAsideTest, testing::ValuesIn(BadFiles),
                         [](const testing::TestParamInfo<BadFile>& info) { return std::string(info.param.Name); });

TEST_F(HistoryStoreTest, LinkIsNeverFollowed) {
  std::ofstream(folder / "victim") << "someone else's";
  fs::create_symlink(folder / "victim", db);
  // SQLite keeps its write-ahead log under this name, so a link here could lead writes to the
  // victim even with the main file moved away.
  fs::create_symlink(folder / "victim", db + "-wal");
  // The temporary store is destroyed at the end of the statement, so its files are closed before
  // the checks.
  THistoryStore(db).RecordDeal(SampleDeal(1, 0, {"A", "B", "C"}));
  EXPECT_EQ(Contents(folder / "victim"), "someone else's");
  EXPECT_TRUE(fs::is_symlink(db + ".old"));
  // The log's suffix goes after the new name, so the pair still belongs together as SQLite names
  // them.
  EXPECT_TRUE(fs::is_symlink(db + ".old-wal"));
}

TEST_F(HistoryStoreTest, AnotherUsersFileIsSetAside) {
  if (geteuid() != 0) GTEST_SKIP() << "only root can give a file to another user";
  THistoryStore(db).RecordDeal(SampleDeal(1, 0, {"A", "B", "C"}));
  ASSERT_EQ(chown(db.c_str(), 4242, 4242), 0);
  THistoryStore store(db);
  ASSERT_EQ(store.TakeNotices().size(), 1u);
  EXPECT_TRUE(store.DealsBefore(0, 5).empty());
  struct stat kept {};
  ASSERT_EQ(stat((db + ".old").c_str(), &kept), 0);
  // The owner is unchanged, as after a rename; a copy made by root would belong to root.
  EXPECT_EQ(kept.st_uid, 4242u);
}

TEST_F(HistoryStoreTest, SecondSetAsideTakesTheNextName) {
  std::ofstream(db) << "first";
  { THistoryStore store(db); }
  // The store above moved the first file aside and left a fresh history, which this overwrites
  // with text that is no database.
  std::ofstream(db, std::ios::trunc) << "second";
  THistoryStore store(db);
  // The name ending in .old is taken by the first file, which must not be overwritten, so a number
  // is added.
  EXPECT_EQ(store.TakeNotices().at(0).Detail, db + ".old-2");
  EXPECT_EQ(Contents(db + ".old"), "first");
  EXPECT_EQ(Contents(db + ".old-2"), "second");
}

TEST_F(HistoryStoreTest, UnwritableFolderLeavesTheGameWithoutHistory) {
  // A folder nobody may create files in, root included.
  for (const std::string& path : {std::string("/proc/self/tarv.db"), (folder / "file" / "tarv.db").string()}) {
    // The second path treats this plain file as a folder, so nothing can be created below it,
    // whatever the user's rights.
    std::ofstream(folder / "file") << "not a folder";
    THistoryStore store(path);
    EXPECT_FALSE(store.Recording()) << path;
    const std::vector<THistoryNotice> notices = store.TakeNotices();
    ASSERT_EQ(notices.size(), 1u) << path;
    EXPECT_EQ(notices[0].Kind, THistoryNotice::TKind::Unwritable);
    store.RecordDeal(SampleDeal(1, 0, {"A", "B", "C"}));
    // The failure is told once, when the store opens; deals recorded later are dropped without
    // another notice.
    EXPECT_TRUE(store.TakeNotices().empty());
    EXPECT_TRUE(store.DealsBefore(0, 5).empty());
    EXPECT_TRUE(store.Totals().empty());
  }
}

TEST_F(HistoryStoreTest, ReadOnlyFileLeavesTheGameWithoutHistory) {
  // The file is a good history before its mode changes, so the mode alone can be the reason for
  // refusing it.
  THistoryStore(db).RecordDeal(SampleDeal(1, 0, {"A", "B", "C"}));
  if (geteuid() == 0) GTEST_SKIP() << "root writes a read-only file all the same";
  // This replaces the whole mode, which takes the owner's right to write away too.
  fs::permissions(db, fs::perms::owner_read);
  THistoryStore store(db);
  EXPECT_FALSE(store.Recording());
  // The file refused, not the folder.
  EXPECT_EQ(store.TakeNotices().at(0).Kind, THistoryNotice::TKind::FileUnwritable);
}

// Two programs in one folder: one holds the file in a long transaction; the other's deal
// waits in memory instead of holding up the table, and goes in at its next chance.
TEST_F(HistoryStoreTest, SecondProgramWaitsWithoutBlocking) {
  THistoryStore first(db);
  // SQLite's locks hold between two connections of one process as well, so no second process is
  // needed.
  THistoryStore second(db);
  ASSERT_TRUE(first.BeginBatch());
  first.RecordDeal(SampleDeal(1, 0, {"A", "B", "C"}));
  second.RecordDeal(SampleDeal(1, 1, {"D", "E", "F"}));
  EXPECT_EQ(second.Waiting(), 1u);
  // Waiting for the lock is not a failure, so the player is told nothing.
  EXPECT_TRUE(second.TakeNotices().empty());
  ASSERT_TRUE(first.EndBatch());
  // Recording again is the next chance: the lock is free, so the waiting deal and this one both go
  // in, which makes three with the first store's.
  second.RecordDeal(SampleDeal(1, 2, {"D", "E", "F"}));
  EXPECT_EQ(second.Waiting(), 0u);
  EXPECT_EQ(first.DealsBefore(0, 10).size(), 3u);
}

}  // namespace
