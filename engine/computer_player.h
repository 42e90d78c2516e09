// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>

#include "engine/player_kind.h"
#include "engine/seat_view.h"

class TRandom;

// A computer seat's choice: its decision, the stake it bets (the current bet, or a raise),
// and its bluff flag from now on.
struct TChoice {
  int32_t Decision = 0;
  int32_t Stake = 0;  // read for DecisionBet only
  bool Bluff = false;
};

// Decides for a computer seat from what the seat may know. Players keep no state between
// decisions; any chance they take comes from the generator they are handed, so a seeded
// run repeats.
class TComputerPlayer {
 public:
  virtual ~TComputerPlayer() = default;
  virtual TChoice Decide(const TSeatView& view, TRandom& random) const = 0;
};

// The one player of each kind.
const TComputerPlayer& ComputerPlayer(TPlayerKind kind);
