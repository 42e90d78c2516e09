// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <array>
#include <cstdint>

#include "engine/card.h"
#include "engine/seat_view.h"

// A hand's chances at a show-down against the other seats still in the deal, when every
// card its holder cannot see is as likely to lie in any other seat's hand as in the deck.
struct TChances {
  double Win = 0;  // every other hand scores less
  double Tie = 0;  // none scores more and at least one the same: a Svara
};

// Counted exactly over every way the unseen cards can lie. The hand must be three
// different cards of the deck and opponents 0 to 4; anything else has no chances.
TChances ShowdownChances(const std::array<Card, 3>& hand, int opponents);

// The seat's chances against the other seats still in the deal, as the seat sees the table:
// the chances hint of the human's seat.
TChances ShowdownChances(const TSeatView& view);

// A chance in whole percent, rounded to the nearest.
int32_t WholePercent(double chance);
