// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <grp.h>
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>

#include "history/deal_record.h"

// A folder of its own for each test, removed afterwards.
struct HistoryFolder : testing::Test {
  void SetUp() override {
    std::string pattern = (std::filesystem::temp_directory_path() / "tarv-history-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    folder = pattern;
    db = (folder / "tarv.db").string();
  }
  void TearDown() override { std::filesystem::remove_all(folder); }

  std::filesystem::path folder;
  std::string db;
};

inline std::string Contents(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

// Runs SQL on a file as another program would.
inline void Sql(const std::string& file, const std::string& sql) {
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
  EXPECT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
  sqlite3_close(db);
}

// Users that are not this process's: files of another user are made by root with chown, and
// the game of an unprivileged player runs in a child process that became him.
constexpr uid_t Stranger = 54321;
constexpr uid_t Player = 54322;

// Runs work in a child process as user; its result is the child's exit status (0: work
// returned true), or -1 when the child could not become him.
inline int AsUser(uid_t user, const std::function<bool()>& work) {
  const pid_t child = ::fork();
  if (child == 0) {
    if (::setgroups(0, nullptr) != 0 || ::setgid(user) != 0 || ::setuid(user) != 0) ::_exit(255);
    ::_exit(work() ? 0 : 1);
  }
  int status = 0;
  if (child < 0 || ::waitpid(child, &status, 0) != child || !WIFEXITED(status)) return -1;
  return WEXITSTATUS(status) == 255 ? -1 : WEXITSTATUS(status);
}

// A deal of three seats that seat `winner` won, with these names; game is its game's serial.
inline TDealRecord SampleDeal(int64_t game, int winner, const std::array<std::string, 3>& names) {
  TDealRecord deal;
  deal.Game = {game, 1700000000, 3, 50, 1, 5};
  deal.PlayedAt = 1700000100;
  deal.Dealer = 0;
  deal.Pot = 9;
  deal.Winner = static_cast<int8_t>(winner);
  deal.Course = {{1, TDecisionKind::Bet, 2}, {2, TDecisionKind::Drop, 0}, {0, TDecisionKind::Open, 2}};
  for (int i = 0; i < 3; ++i) {
    TSeatRecord& seat = deal.Seats[static_cast<std::size_t>(i)];
    seat.Name = names[static_cast<std::size_t>(i)];
    seat.Seated = seat.Dealt = true;
    seat.MoneyBefore = 50;
    seat.MoneyAfter = i == winner ? 56 : i == 2 ? 49 : 47;
    seat.Cards = {Card{0, 0, 11}, Card{1, 1, 10}, Card{2, 2, 10}};
    seat.Points = 21 + i;
    seat.Shown = i != 2;
  }
  return deal;
}
