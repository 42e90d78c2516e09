// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <string_view>

// The Game menu's items for the table options, and the words they add to the table,
// beside the 80 of the text tables. UTF-8.
struct TTableOptionTexts {
  std::string_view WatchComputers;
  std::string_view GrowWithWindow;
  std::string_view NowPlays;  // the status line while a watched computer seat waits, then its name
  // The Game menu's items of the table in motion and its sounds.
  std::string_view AnimateTable;
  std::string_view Sounds;
  // The chances hint: its menu item, and its line under the human's points: Win, a
  // blank, the percent, ", ", Tie, a blank, the percent.
  std::string_view ChancesHint;
  std::string_view Win;
  std::string_view Tie;
  // The submenu that chooses the computer players, and its three items.
  std::string_view ComputerPlayers;
  std::string_view Easy;
  std::string_view Classic;
  std::string_view Strong;
};

// Russian for 1, English for any other code.
const TTableOptionTexts& TableOptionTextsFor(uint16_t language);
