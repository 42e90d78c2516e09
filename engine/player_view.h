// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <array>
#include <cstdint>

#include "engine/card.h"
#include "engine/seat_view.h"

// One seat as another seat sees it: what the whole table knows, and the cards where the
// viewer may see them.
struct TSeenSeat {
  bool Seated = false;   // the seat plays in this game
  bool InDeal = false;   // it holds cards in the running (or last) deal
  int32_t Decision = 0;  // its last decision
  int32_t Money = 0;
  // The viewer may see the hand: its own, or one shown at the show-down. Cards and
  // Points are empty otherwise.
  bool CardsSeen = false;
  std::array<Card, 3> Cards{};
  int32_t Points = 0;
};

// What the person (or the computer) at one seat may see of the table: a plain value built
// by the session on request, holding no other seat's card before it is shown.
struct TPlayerView {
  int Seat = 0;
  int32_t Players = 0;  // seats 0 to Players - 1 take part in the game
  std::array<TSeenSeat, SeatSlots> Seats{};
  bool DealRunning = false;
  bool CardsOpen = false;  // the hands in the deal are shown: from a deal's end to the next deal
  int Dealer = -1;
  int ToAct = -1;  // the seat whose turn it is while a deal runs
  int32_t Pot = 0;
  int32_t Bet = 0;    // what a bet or an open pays now
  int32_t Stake = 0;  // the bet this seat's Play would pay
  int32_t MinBet = 0;
  int32_t MaxBet = 0;
  // While a Svara is pending: its seats in the order of the ring from its head.
  std::array<int8_t, SeatSlots> Tied{};
  int TiedCount = 0;

  const TSeenSeat& Own() const { return Seats[static_cast<std::size_t>(Seat)]; }
};
