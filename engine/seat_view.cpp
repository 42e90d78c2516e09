// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/seat_view.h"

#include <algorithm>
#include <climits>
#include <cstddef>

#include "engine/stake_rule.h"

// Copies and extends the bounded history of a deal, and answers a seat's stake questions by
// passing its bet, limits and money to the shared stake rule.
TDealHistory::TDealHistory(const TDealHistory& other) { *this = other; }

TDealHistory& TDealHistory::operator=(const TDealHistory& other) {
  // Keeps the copy inside the array: a Count of 50 copies 40 moves.
  Count = std::clamp(other.Count, 0, Capacity);
  Total = other.Total;
  std::copy_n(other.Moves.begin(), Count, Moves.begin());
  return *this;
}

void TDealHistory::Add(const TDealMove& move) {
  if (Count == Capacity) {
    // Shifts out the oldest move, so the order stays oldest first.
    std::move(Moves.begin() + 1, Moves.end(), Moves.begin());
    --Count;
  }
  Moves[static_cast<std::size_t>(Count++)] = move;
  if (Total < INT32_MAX) ++Total;
}

bool TSeatView::MayStake(int32_t stake) const { return StakeAllowed(stake, Bet, MinBet, MaxBet, Money); }

int32_t TSeatView::HighestStake() const { return ::HighestStake(Bet, MinBet, MaxBet, Money); }
