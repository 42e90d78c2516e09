// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/table_limits.h"

inline constexpr int NameMaxChars = 9;

// The game's parameters for the whole run. Texts are held as UTF-8 throughout the
// program; files convert at their boundary.
struct GameSettings {
  int32_t TableSeats = 5;
  int32_t Players = 5;
  int32_t MinBet = 1;
  int32_t MaxBet = 5;
  int32_t StartMoney = 50;
  uint16_t Lang = 1;                   // 0 English, 1 Russian
  std::array<std::string, 5> Names{};  // 0 the human, 1..4 the computer players

  // Stores the first up to 9 characters of text; an index outside 0..4 changes nothing.
  void SetName(int index, std::string_view text);
  void SetNames(const std::array<std::string_view, 5>& table);
  void SetOptions(int32_t players, int32_t minBet, int32_t maxBet, int32_t startMoney, uint16_t lang);
  // What a new game is played with.
  TTableLimits Limits() const { return {Players, StartMoney, MinBet, MaxBet}; }
};
