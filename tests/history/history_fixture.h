// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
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
