// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <array>
#include <cstdint>

#include "engine/card.h"

// A seat's hand: slots 0..2 hold the cards, slot 3 is never used.
struct TGamerPack {
  int32_t CardCount = 0;
  std::array<Card, 4> Cards{};
};

// Hand points: one of 10, 11, 20, 21, 22, 30, 31, 32, 33, 44, 55, 66, 77.
int32_t ScoreHand(const TGamerPack& hand);
