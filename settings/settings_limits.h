// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>

// The range the options accept for one value; the settings file and saved games are
// held to the same ranges.
struct TSettingLimit {
  int32_t Low;
  int32_t High;

  constexpr bool Holds(int32_t value) const { return value >= Low && value <= High; }
};

inline constexpr TSettingLimit PlayersLimit{2, 5};
inline constexpr TSettingLimit MoneyLimit{5, 1000};
inline constexpr TSettingLimit MinBetLimit{1, 10};
inline constexpr TSettingLimit MaxBetLimit{5, 100};
