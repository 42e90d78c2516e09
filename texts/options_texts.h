// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <string_view>

// Texts of the options dialog beside the 80 of the text tables. UTF-8.
struct TOptionsTexts {
  // A typed name holds characters the settings file cannot keep: %1 the name, %2 those
  // characters.
  std::string_view NameCannotBeKept;
};

// Russian for 1, English for any other code.
const TOptionsTexts& OptionsTextsFor(uint16_t language);
