// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/chances.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstddef>
#include <vector>

#include "engine/gamer_pack.h"
#include "engine/pack.h"

namespace {

constexpr int Unseen = 21 - 3;  // the deck less the holder's hand
constexpr int MaxOpponents = SeatSlots - 1;

// How an unseen hand compares with the holder's.
enum Compared : int8_t { Lower, Equal, Higher };

// Ways to split 3k cards into k hands, hands taken in no order: (3k)! / (3!^k k!).
constexpr std::array<uint64_t, MaxOpponents + 1> Splits = {1, 1, 10, 280, 15400};

uint64_t Choose(int n, int k) {
  uint64_t result = 1;
  for (int i = 1; i <= k; ++i) result = result * static_cast<uint64_t>(n - k + i) / static_cast<uint64_t>(i);
  return result;
}

}  // namespace

TChances ShowdownChances(const std::array<Card, 3>& hand, int opponents) {
  if (opponents < 0 || opponents > MaxOpponents) return {};
  std::vector<Card> unseen = TPack().Cards;
  for (const Card& card : hand) {
    const auto found = std::find(unseen.begin(), unseen.end(), card);
    if (found == unseen.end()) return {};
    unseen.erase(found);
  }
  if (opponents == 0) return {1, 0};

  TGamerPack pack;
  std::copy(hand.begin(), hand.end(), pack.Cards.begin());
  const int32_t mine = ScoreHand(pack);
  std::array<std::array<std::array<Compared, Unseen>, Unseen>, Unseen> compared{};
  for (int a = 0; a < Unseen; ++a) {
    for (int b = a + 1; b < Unseen; ++b) {
      for (int c = b + 1; c < Unseen; ++c) {
        pack.Cards[0] = unseen[static_cast<std::size_t>(a)];
        pack.Cards[1] = unseen[static_cast<std::size_t>(b)];
        pack.Cards[2] = unseen[static_cast<std::size_t>(c)];
        const int32_t theirs = ScoreHand(pack);
        compared[static_cast<std::size_t>(a)][static_cast<std::size_t>(b)][static_cast<std::size_t>(c)] =
            theirs < mine ? Lower : (theirs == mine ? Equal : Higher);
      }
    }
  }

  // For every set S of unseen cards that k hands can take, the ways to split S into k
  // hands that all score less (beaten) and that all score no more (notAbove). A split is
  // counted once by always giving the lowest card of S to the first hand. The sets are
  // visited by size, so each split of a smaller set is known when a larger one needs it.
  const int taken = 3 * opponents;
  constexpr std::size_t Sets = std::size_t{1} << Unseen;
  // Indexed by the set's bits; kept between calls, since a fresh megabyte costs more in
  // page faults than the counting itself. Only entries written in this call are read.
  thread_local std::vector<uint16_t> beaten(Sets);
  thread_local std::vector<uint16_t> notAbove(Sets);
  beaten[0] = 1;
  notAbove[0] = 1;
  uint64_t beatenAll = 0;
  uint64_t notAboveAll = 0;
  for (int size = 3; size <= taken; size += 3) {
    // Every set of this many cards in rising order (Gosper's hack).
    for (uint32_t set = (1u << size) - 1; set < Sets;) {
      std::array<std::size_t, 3 * MaxOpponents> cards{};
      std::size_t n = 0;
      for (uint32_t rest = set; rest != 0; rest &= rest - 1)
        cards[n++] = static_cast<std::size_t>(std::countr_zero(rest));
      const std::size_t low = cards[0];
      uint32_t ways = 0;
      uint32_t waysNotAbove = 0;
      for (std::size_t j = 1; j < n; ++j) {
        for (std::size_t k = j + 1; k < n; ++k) {
          const Compared how = compared[low][cards[j]][cards[k]];
          if (how == Higher) continue;
          const uint32_t rest = set & ~((1u << low) | (1u << cards[j]) | (1u << cards[k]));
          waysNotAbove += notAbove[rest];
          if (how == Lower) ways += beaten[rest];
        }
      }
      // At most 15400 splits of 12 cards.
      beaten[set] = static_cast<uint16_t>(ways);
      notAbove[set] = static_cast<uint16_t>(waysNotAbove);
      if (size == taken) {
        beatenAll += ways;
        notAboveAll += waysNotAbove;
      }
      const uint32_t lowest = set & -set;
      const uint32_t ripple = set + lowest;
      set = ripple | (((set ^ ripple) >> 2) / lowest);
    }
  }
  const auto all = static_cast<double>(Choose(Unseen, taken) * Splits[static_cast<std::size_t>(opponents)]);
  return {static_cast<double>(beatenAll) / all, static_cast<double>(notAboveAll - beatenAll) / all};
}

TChances ShowdownChances(const TSeatView& view) {
  const bool in = view.Seat >= 0 && view.Seat < SeatSlots && view.Seats[static_cast<std::size_t>(view.Seat)].InDeal;
  return ShowdownChances(view.Hand, view.SeatsIn - (in ? 1 : 0));
}

int32_t WholePercent(double chance) { return static_cast<int32_t>(std::lround(chance * 100)); }
