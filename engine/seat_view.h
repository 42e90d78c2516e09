// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <array>
#include <cstdint>

#include "engine/card.h"

inline constexpr int SeatSlots = 5;

// One decision of the running deal, as the whole table saw it.
struct TDealMove {
  int8_t Seat;
  int8_t Decision;
  int16_t SetNumber;  // the set in which it was made
  int32_t Paid;       // what the seat paid with it: the bet it bet or opened with, 0 for a drop
};

// The decisions of the running deal, oldest first: Moves[0] to Moves[Count - 1]; the
// slots after them are not set. A deal longer than Capacity keeps its latest moves, and
// Total still counts them all.
struct TDealHistory {
  static constexpr int Capacity = 40;
  std::array<TDealMove, Capacity> Moves;
  int32_t Count = 0;
  int32_t Total = 0;

  TDealHistory() = default;
  // Copies only the moves held: a view is built for every decision.
  TDealHistory(const TDealHistory& other);
  TDealHistory& operator=(const TDealHistory& other);

  void Clear() {
    Count = 0;
    Total = 0;
  }
  void Add(const TDealMove& move);
};

// What everyone at the table knows of a seat.
struct TPublicSeat {
  bool InDeal = false;  // still in the running deal
  int32_t Money = 0;
};

// What a seat may know when it decides: its own cards and money, and what the whole table
// sees. A value built by the controller for each decision; it holds no reference into the
// controller, so a computer player cannot see another hand or the deck.
struct TSeatView {
  // The seat itself.
  int32_t Seat = 0;
  std::array<Card, 3> Hand{};
  int32_t HandPoints = 0;
  int32_t Money = 0;
  bool Bluff = false;  // the seat's own bluff flag, dealt with its hand

  // The table.
  int32_t Players = 0;  // seats 0 to Players - 1 take part in the game
  int32_t Dealer = -1;  // the dealer's seat, -1 for none
  int32_t Bet = 0;      // what a bet or an open pays now
  int32_t MinBet = 0;
  int32_t MaxBet = 0;
  int32_t Pot = 0;
  int32_t SetNumber = 0;
  int32_t RingCount = 0;  // the seats the set rule counts (in a Svara re-deal also those of the tied deal)
  int32_t SeatsIn = 0;    // seats still in the deal, this one included
  bool SvaraDeal = false;
  bool MayOpen = false;  // the first-set rule lets this seat open
  std::array<TPublicSeat, SeatSlots> Seats{};
  TDealHistory History;

  bool IsDealer() const { return Dealer == Seat; }
  // Whether this seat may bet the stake: the current bet, or a raise the rule allows.
  bool MayStake(int32_t stake) const;
  // The highest stake the rule allows this seat.
  int32_t HighestStake() const;
};
