// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/strong_strategy.h"

#include <algorithm>
#include <cstddef>

#include "engine/gamer.h"
#include "engine/gamer_pack.h"
#include "engine/pack.h"
#include "engine/random_source.h"
#include "engine/saturating.h"

namespace {

// The card's place in a new deck: suit by suit, Ace to King, then the Joker.
int DeckIndex(const Card& card) {
  // Tested before the ranges, so the Joker's suit does not matter.
  if (card.Rank == RankJoker) return 20;
  if (card.Suit < 0 || card.Suit > 3 || card.Rank < RankAce || card.Rank > RankKing) return -1;
  return card.Suit * 5 + card.Rank;
}

// Sets below 1 count as the first, and sets from the fourth on share the last bucket.
int SetBucket(int32_t setNumber) { return std::clamp(setNumber, 1, SetBuckets) - 1; }

// Whole multiples of the minimum bet, rounded down: a bet of 7 with a minimum of 2 counts as 3 and
// falls in bucket 2. Without a positive minimum the bucket is 0.
int BetBucket(int32_t bet, int32_t minBet) {
  const int64_t times = minBet > 0 ? bet / minBet : 1;
  if (times <= 1) return 0;
  if (times == 2) return 1;
  if (times <= 4) return 2;
  if (times <= 9) return 3;
  return 4;
}

// How many whole bets the money covers: with a bet of 10, 29 gives bucket 0, 30 gives 1 and 100
// gives 2. A bet of 0 counts as plenty of money.
int MoneyBucket(int32_t money, int32_t bet) {
  const int64_t times = bet > 0 ? money / bet : 10;
  if (times < 3) return 0;
  if (times < 10) return 1;
  return 2;
}

// The betting of the running deal as the seat sees it.
struct TBetting {
  int OthersRaises = 0;
  bool OwnRaise = false;
  bool RaiseWaits = false;  // another seat raised after the seat's last decision
};

// Replays the moves held in the history, raising level as it goes. A bet is a raise only when it
// pays more than level: with a minimum of 1, bets of 1, 3, 3, 5 hold two raises, the first 3 and
// the 5.
TBetting BettingOf(const TSeatView& view) {
  TBetting betting;
  int32_t level = view.MinBet;
  for (int i = 0; i < view.History.Count; ++i) {
    const TDealMove& move = view.History.Moves[static_cast<std::size_t>(i)];
    // Stands before the filter below, so any decision of the seat's own, a plain bet included,
    // answers the waiting raise.
    if (move.Seat == view.Seat) betting.RaiseWaits = false;
    if (move.Decision != DecisionBet || move.Paid <= level) continue;
    level = move.Paid;
    if (move.Seat == view.Seat) {
      betting.OwnRaise = true;
    } else {
      ++betting.OthersRaises;
      betting.RaiseWaits = true;
    }
  }
  return betting;
}

}  // namespace

int HandIndex(const std::array<Card, 3>& hand) {
  std::array<int, 3> at{DeckIndex(hand[0]), DeckIndex(hand[1]), DeckIndex(hand[2])};
  std::sort(at.begin(), at.end());
  // After sorting, a card outside the deck comes first as -1 and duplicates are neighbours, so
  // these three tests suffice.
  if (at[0] < 0 || at[0] == at[1] || at[1] == at[2]) return -1;
  // The hands in colex order: C(c, 3) + C(b, 2) + a.
  return at[2] * (at[2] - 1) * (at[2] - 2) / 6 + at[1] * (at[1] - 1) / 2 + at[0];
}

// Packs the features into one number, each step multiplying by the size of the next feature and
// adding its value. The sizes must multiply up to StrongStates, and their order is part of the
// encoding that the stored tables are keyed by.
int StrongState(const TSeatView& view, std::span<const uint8_t> upperHalf) {
  static constexpr std::array<int32_t, PointValues> Points = {10, 11, 20, 21, 22, 30, 31, 32, 33, 44, 55, 66, 77};
  const auto points = std::find(Points.begin(), Points.end(), view.HandPoints);
  const int hand = HandIndex(view.Hand);
  const int opponents = view.SeatsIn - 1;
  // Must precede the lookup below, which would otherwise index upperHalf with -1 or shift by a
  // negative count.
  if (points == Points.end() || hand < 0 || opponents < 1 || opponents > MaxOpponents) return -1;
  const bool upper = (upperHalf[static_cast<std::size_t>(hand)] >> (opponents - 1) & 1) != 0;
  int state = std::clamp(view.Players, 2, SeatSlots) - 2;
  // Four players with two opponents give 2 * 4 + 2 - 1 = 9.
  state = state * MaxOpponents + opponents - 1;
  state = state * PointValues + static_cast<int>(points - Points.begin());
  state = state * 2 + (upper ? 1 : 0);
  state = state * SetBuckets + SetBucket(view.SetNumber);
  state = state * BetBuckets + BetBucket(view.Bet, view.MinBet);
  state = state * MoneyBuckets + MoneyBucket(view.Money, view.Bet);
  state = state * 2 + (view.IsDealer() ? 1 : 0);
  state = state * 2 + (view.MayOpen ? 1 : 0);
  state = state * 2 + (view.SvaraDeal ? 1 : 0);
  const TBetting betting = BettingOf(view);
  // Two or more raises share the last value.
  state = state * RaiseBuckets + std::min(betting.OthersRaises, RaiseBuckets - 1);
  state = state * 2 + (betting.OwnRaise ? 1 : 0);
  state = state * 2 + (betting.RaiseWaits ? 1 : 0);
  return state;
}

// Starts from a plain bet at the current stake and changes it only where the action is allowed, so
// a refused raise or open falls through as that bet.
TChoice StrongChoice(TStrongAction action, const TSeatView& view) {
  TChoice choice{DecisionBet, view.Bet, view.Bluff};
  // Tested first, so a seat short of the bet drops whatever the action.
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

// Resolves the actions in enum order and keeps the first of each outcome. A seat that cannot pay
// the bet gets only the Drop bit; one that can pay it but neither raise nor open gets Drop and
// Bet, a mask of 3.
uint8_t StrongActionsAt(const TSeatView& view) {
  std::array<TChoice, StrongActions> choices;
  uint8_t actions = 0;
  for (int a = 0; a < StrongActions; ++a) {
    choices[static_cast<std::size_t>(a)] = StrongChoice(static_cast<TStrongAction>(a), view);
    const TChoice& c = choices[static_cast<std::size_t>(a)];
    // Compares only with choices already filled in. The stake matters for bets alone, so a maximum
    // raise of one step repeats RaiseOne and gets no bit.
    const bool seen = std::any_of(choices.begin(), choices.begin() + a, [&](const TChoice& earlier) {
      return earlier.Decision == c.Decision && (c.Decision != DecisionBet || earlier.Stake == c.Stake);
    });
    if (!seen) actions |= static_cast<uint8_t>(1 << a);
  }
  return actions;
}

// The number and order of the draws are part of the result: adding, removing or moving one changes
// the digest even if the encoding stays the same.
uint64_t StrongEncodingDigest() {
  // Views made up by a fixed generator, told apart by a made-up half of each points: the
  // digest follows the encoding's code, never the tables.
  std::array<uint8_t, HandCount> upperHalf{};
  // Four bits for each hand, one for each possible number of opponents.
  for (std::size_t h = 0; h < upperHalf.size(); ++h) upperHalf[h] = static_cast<uint8_t>(h * 7 % 16);
  const TPack deck;
  TRandom random(0x7a4b);
  const auto below = [&](int n) {
    return static_cast<int>(static_cast<uint32_t>(random.Draw()) % static_cast<uint32_t>(n));
  };
  uint64_t digest = 14695981039346656037ULL;  // FNV-1a
  const auto add = [&](uint64_t value) { digest = (digest ^ value) * 1099511628211ULL; };
  add(static_cast<uint64_t>(StrongStates));
  for (int probe = 0; probe < 20000; ++probe) {
    TSeatView view;
    TGamerPack pack;
    // c advances only when the card is new; a duplicate is drawn again, so the hand has three
    // different cards.
    for (std::size_t c = 0; c < 3;) {
      pack.Cards[c] = deck.Cards[static_cast<std::size_t>(below(21))];
      if (std::find(pack.Cards.begin(), pack.Cards.begin() + static_cast<std::ptrdiff_t>(c), pack.Cards[c]) ==
          pack.Cards.begin() + static_cast<std::ptrdiff_t>(c)) {
        view.Hand[c] = pack.Cards[c];
        ++c;
      }
    }
    view.HandPoints = ScoreHand(pack);
    view.Players = 2 + below(4);
    view.Seat = below(view.Players);
    view.Dealer = below(view.Players);
    // May be 1, which leaves no opponent and makes StrongState answer -1; that answer is digested
    // too.
    view.SeatsIn = 1 + below(view.Players);
    view.MinBet = 1 + below(2);
    view.MaxBet = view.MinBet * (1 + below(10));
    // Can exceed MaxBet, so views where no raise is allowed are covered as well.
    view.Bet = view.MinBet * (1 + below(12));
    view.Money = below(80);
    view.SetNumber = 1 + below(6);
    view.SvaraDeal = below(4) == 0;
    view.MayOpen = below(2) == 0;
    for (int m = below(12); m > 0; --m) {
      // The braces fix the order of these draws from left to right, which the arguments of an
      // ordinary call would not.
      view.History.Add({static_cast<int8_t>(below(view.Players)), static_cast<int8_t>(below(3)),
                        static_cast<int16_t>(1 + below(3)), view.MinBet * (1 + below(10))});
    }
    add(static_cast<uint64_t>(static_cast<int64_t>(StrongState(view, upperHalf))));
    add(StrongActionsAt(view));
  }
  return digest;
}
