// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>

// What a new game is played with: the seats in it, the money each starts with and the
// limits of a bet. The engine knows nothing else of the program's settings.
struct TTableLimits {
  int32_t Players = 5;
  int32_t StartMoney = 50;
  int32_t MinBet = 1;
  int32_t MaxBet = 5;
};
