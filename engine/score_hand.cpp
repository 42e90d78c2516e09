// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/gamer_pack.h"

namespace {

// Three cards of one rank; 0 for a rank that has no such value.
int32_t TripleValue(int8_t rank) {
  switch (rank) {
    case RankAce:
      return 77;
    case RankKing:
      return 66;
    case RankQueen:
      return 55;
    case RankJack:
      return 44;
    case RankTen:
      return 33;
    default:
      return 0;
  }
}

// The joker completes a pair to three of a rank, so that test comes first: two Aces give 77, not
// the 22 of a hand with an Ace. Two suited cards add the joker's points to their own, even when
// one is an Ace.
int32_t WithJoker(const Card& joker, const Card& a, const Card& b) {
  if (a.Rank == b.Rank) {
    if (const int32_t value = TripleValue(a.Rank)) return value;
  }
  if (a.Suit == b.Suit) return joker.Points + a.Points + b.Points;
  if (a.Rank == RankAce || b.Rank == RankAce) return 22;
  return 21;
}

}  // namespace

int32_t ScoreHand(const TGamerPack& hand) {
  const Card& c0 = hand.Cards[0];
  const Card& c1 = hand.Cards[1];
  const Card& c2 = hand.Cards[2];

  if (c0.Rank == RankJoker) return WithJoker(c0, c1, c2);
  if (c1.Rank == RankJoker) return WithJoker(c1, c0, c2);
  if (c2.Rank == RankJoker) return WithJoker(c2, c0, c1);

  if (c0.Rank == c1.Rank && c1.Rank == c2.Rank) {
    if (const int32_t value = TripleValue(c0.Rank)) return value;
  }
  if (c0.Suit == c1.Suit && c1.Suit == c2.Suit) return c0.Points + c1.Points + c2.Points;

  // Counted before the suited pairs, so two Aces score 22 even if one of them shares its suit with
  // the third card.
  const int aces = (c0.Rank == RankAce) + (c1.Rank == RankAce) + (c2.Rank == RankAce);
  if (aces >= 2) return 22;

  // At most one of these pairs can match, since two matches would make all three suits equal.
  if (c0.Suit == c1.Suit) return c0.Points + c1.Points;
  if (c0.Suit == c2.Suit) return c0.Points + c2.Points;
  if (c1.Suit == c2.Suit) return c1.Points + c2.Points;
  return aces > 0 ? 11 : 10;
}
