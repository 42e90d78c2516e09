// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

// The words of the deal history, the statistics of all games and the last game to
// continue, beside the 80 of the text tables. UTF-8.
struct THistoryTexts {
  std::string_view HistoryMenu;       // the Game menu's item and the window's caption
  std::string_view ContinueMenu;      // the Game menu's item that loads the last game
  std::string_view NoLastGame;        // Continue with no game kept
  std::string_view SetAside;          // then a blank and the name the old file now has
  std::string_view FreshHistory;      // on the next line
  std::string_view StrangerSetAside;  // then a blank and the name another user's file now has
  std::string_view HistoryKept;       // on the next line
  std::string_view Stranger;          // then a blank and the name of another user's file in the way
  std::string_view FileUnwritable;    // then a blank and the player's own file that may not be written
  std::string_view Unwritable;        // then a blank and the folder
  std::string_view WithoutHistory;    // on the next line
  std::string_view NoHistory;         // the history window when no file could be opened
  // The history window's columns: when, pot, winner or Svara, the human's gain or loss.
  std::array<std::string_view, 4> Columns;
  std::string_view SvaraWord;               // in the winner's column
  std::array<std::string_view, 5> Endings;  // given up: New Game, options, load, exit, failed turn
  // The course of a deal.
  std::string_view Dealer, Bets, Drops, Opens, Joins, Wins, Ties, Points, Resumed, SvaraDeal;
  std::string_view MoneyBefore, MoneyAfter;
  // The statistics of all games: the button, the caption and the columns per name.
  std::string_view AllGames;
  std::array<std::string_view, 11> TotalsColumns;
};

// Russian for 1, English for any other code.
const THistoryTexts& HistoryTextsFor(uint16_t language);
