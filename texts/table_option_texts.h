#pragma once

#include <cstdint>
#include <string_view>

// The Game menu's items for the table options, and the words they add to the table,
// beside the 80 of the text tables. UTF-8.
struct TableOptionTexts {
  std::string_view WatchComputers;
  std::string_view GrowWithWindow;
  std::string_view NowPlays;  // the status line while a watched computer seat waits, then its name
};

// Russian for 1, English for any other code.
const TableOptionTexts& TableOptionTextsFor(uint16_t language);
