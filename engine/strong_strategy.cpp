// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/strong_strategy.h"

#include <algorithm>
#include <cstddef>

#include "engine/gamer.h"
#include "engine/saturating.h"

namespace {

// The card's place in a new deck: suit by suit, Ace to King, then the Joker.
int DeckIndex(const Card& card) {
  if (card.Rank == RankJoker) return 20;
  if (card.Suit < 0 || card.Suit > 3 || card.Rank < RankAce || card.Rank > RankKing) return -1;
  return card.Suit * 5 + card.Rank;
}

int SetBucket(int32_t setNumber) { return std::clamp(setNumber, 1, SetBuckets) - 1; }

int BetBucket(int32_t bet, int32_t minBet) {
  const int64_t times = minBet > 0 ? bet / minBet : 1;
  if (times <= 1) return 0;
  if (times == 2) return 1;
  if (times <= 4) return 2;
  if (times <= 9) return 3;
  return 4;
}

// Another seat set the current bet above the minimum.
bool RaisedByOther(const TSeatView& view) {
  int32_t level = view.MinBet;
  int raiser = -1;
  for (int i = 0; i < view.History.Count; ++i) {
    const TDealMove& move = view.History.Moves[static_cast<std::size_t>(i)];
    if (move.Decision == DecisionBet && move.Paid > level) {
      level = move.Paid;
      raiser = move.Seat;
    }
  }
  return raiser >= 0 && raiser != view.Seat;
}

}  // namespace

int HandIndex(const std::array<Card, 3>& hand) {
  std::array<int, 3> at{DeckIndex(hand[0]), DeckIndex(hand[1]), DeckIndex(hand[2])};
  std::sort(at.begin(), at.end());
  if (at[0] < 0 || at[0] == at[1] || at[1] == at[2]) return -1;
  // The hands in colex order: C(c, 3) + C(b, 2) + a.
  return at[2] * (at[2] - 1) * (at[2] - 2) / 6 + at[1] * (at[1] - 1) / 2 + at[0];
}

int StrongState(const TSeatView& view, std::span<const uint8_t> upperHalf) {
  static constexpr std::array<int32_t, PointValues> Points = {10, 11, 20, 21, 22, 30, 31, 32, 33, 44, 55, 66, 77};
  const auto points = std::find(Points.begin(), Points.end(), view.HandPoints);
  const int hand = HandIndex(view.Hand);
  const int opponents = view.SeatsIn - 1;
  if (points == Points.end() || hand < 0 || opponents < 1 || opponents > MaxOpponents) return -1;
  const bool upper = (upperHalf[static_cast<std::size_t>(hand)] >> (opponents - 1) & 1) != 0;
  int state = std::clamp(view.Players, 2, SeatSlots) - 2;
  state = state * MaxOpponents + opponents - 1;
  state = state * PointValues + static_cast<int>(points - Points.begin());
  state = state * 2 + (upper ? 1 : 0);
  state = state * SetBuckets + SetBucket(view.SetNumber);
  state = state * BetBuckets + BetBucket(view.Bet, view.MinBet);
  state = state * 2 + (view.IsDealer() ? 1 : 0);
  state = state * 2 + (view.MayOpen ? 1 : 0);
  state = state * 2 + (view.SvaraDeal ? 1 : 0);
  state = state * 2 + (RaisedByOther(view) ? 1 : 0);
  return state;
}

TChoice StrongChoice(TStrongAction action, const TSeatView& view) {
  TChoice choice{DecisionBet, view.Bet, view.Bluff};
  if (view.Money < view.Bet || action == TStrongAction::Drop) {
    choice.Decision = DecisionDrop;
  } else if (action == TStrongAction::Open && view.MayOpen) {
    choice.Decision = DecisionOpen;
  } else if (const int32_t raised = SaturatingAdd(view.Bet, view.MinBet);
             action == TStrongAction::RaiseOne && view.MayStake(raised)) {
    choice.Stake = raised;
  } else if (action == TStrongAction::RaiseMax) {
    choice.Stake = view.HighestStake();
  }
  return choice;
}
