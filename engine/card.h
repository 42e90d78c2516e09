// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>

// One card. All three fields -1 mark an empty slot.
struct Card {
  int8_t Suit = -1;    // 0 clubs, 1 diamonds, 2 hearts, 3 spades; the Joker has 0
  int8_t Rank = -1;    // 0 Ace, 1 Ten, 2 Jack, 3 Queen, 4 King, 5 Joker
  int8_t Points = -1;  // 11 for the Ace and the Joker, 10 for the others

  constexpr bool IsEmpty() const { return Suit == -1 && Rank == -1 && Points == -1; }
  friend constexpr bool operator==(const Card&, const Card&) = default;
};

enum CardRank : int8_t { RankAce = 0, RankTen, RankJack, RankQueen, RankKing, RankJoker };
enum CardSuit : int8_t { SuitClubs = 0, SuitDiamonds, SuitHearts, SuitSpades };
