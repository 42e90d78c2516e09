// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <string_view>

// Texts of a save that must not lose the old game, beside the 80 of the text tables. UTF-8.
struct TSaveTexts {
  std::string_view CannotBackUp;       // then a blank and the backup's name
  std::string_view SaveWithoutBackup;  // the question on the next line
  std::string_view OldGameIn;          // then a blank and the name that still holds the old game
};

// Russian for 1, English for any other code.
const TSaveTexts& SaveTextsFor(uint16_t language);
