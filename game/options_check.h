// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "settings/game_settings.h"

#include "settings/settings_limits.h"

class TIniFile;
class TWords;

// A range as the options write it: "(5 - 1000)" with the dash " - ", "(1-10)" with "-".
std::string OptionRange(TSettingLimit limit, const std::string& dash);

// The numbers of the options as typed (a text that is not a whole number counts as 0).
struct TOptionValues {
  int32_t Money = 0;
  int32_t MinBet = 0;
  int32_t MaxBet = 0;
};

// The options after their checks: each value outside its range, and each pair that does
// not fit together, is told in a box of its own and replaced by the last applied value;
// the later checks go on with the replacements.
struct TCheckedOptions {
  TOptionValues Values;
  std::vector<std::string> Messages;  // in the order the boxes are shown
  bool MoneyReplaced = false;
  bool MinBetReplaced = false;
  bool MaxBetReplaced = false;
};

TCheckedOptions CheckOptions(TOptionValues typed, const GameSettings& last, const TWords& words);

// A game can be played with these: the minimum bet is neither above the maximum bet nor
// above the money. The replacements of the checks can leave a set that cannot, when the
// last applied values did not fit the new ones.
bool Playable(const TOptionValues& values);

// The names after their check: a name the settings file cannot keep as it stands would
// come back changed at the next start, so it is told and the last applied name stays.
struct TCheckedNames {
  std::array<std::string, 5> Names;
  std::vector<std::string> Messages;
  std::array<bool, 5> Replaced{};
};

TCheckedNames CheckNames(const std::array<std::string, 5>& typed, const GameSettings& last, const TIniFile& file,
                         const TWords& words);
