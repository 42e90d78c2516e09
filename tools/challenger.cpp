// SPDX-License-Identifier: GPL-3.0-or-later
#include "tools/challenger.h"

#include <array>
#include <cmath>
#include <cstddef>
#include <optional>

#include "engine/chances.h"
#include "engine/gamer.h"
#include "engine/saturating.h"
#include "engine/strong_strategy.h"

namespace {

// The exact chances cost milliseconds: each hand's are worked out once per count of others.
int ChancesPercent(const TSeatView& view) {
  // Kept for the whole run and shared by all challengers, so a hand that comes up again costs only
  // a lookup.
  static std::array<std::array<std::optional<int>, MaxOpponents>, HandCount> known;
  const int hand = HandIndex(view.Hand);
  const int opponents = view.SeatsIn - 1;
  if (hand < 0 || opponents < 1 || opponents > MaxOpponents) return 0;
  // One opponent is stored at index 0. It is a reference, so the value worked out below stays in
  // the table.
  std::optional<int>& percent = known[static_cast<std::size_t>(hand)][static_cast<std::size_t>(opponents - 1)];
  if (!percent) {
    const TChances chances = ShowdownChances(view.Hand, opponents);
    // A win chance of 0.45 and a tie chance of 0.10 give 50.
    percent = static_cast<int>(std::lround(100 * (chances.Win + chances.Tie / 2)));
  }
  return *percent;
}

std::string Threshold(int value) { return value >= TChallengerRule::Never ? "never" : std::to_string(value); }

}  // namespace

std::string TChallengerRule::Name() const {
  return std::string(Measure == TMeasure::Points ? "points" : "chances") + " play " + Threshold(Play) + " pay " +
         Threshold(Pay) + (RaiseToMax ? " raise-max " : " raise-one ") + Threshold(Raise) + " open " + Threshold(Open);
}

// The first rule that fits decides. A raise stays a DecisionBet and differs only in its Stake.
TChoice TChallenger::Decide(const TSeatView& view, TRandom&) const {
  TChoice choice{DecisionBet, view.Bet, view.Bluff};
  const int value = rule_.Measure == TChallengerRule::TMeasure::Points ? view.HandPoints : ChancesPercent(view);
  const bool raised = view.Bet > view.MinBet;
  // Pay takes the place of Play once the bet is raised: with a minimum of 1, a bet of 1 is judged
  // by Play and a bet of 2 by Pay.
  if (view.Money < view.Bet || value < (raised ? rule_.Pay : rule_.Play)) {
    choice.Decision = DecisionDrop;
  } else if (view.MayOpen && value >= rule_.Open) {
    choice.Decision = DecisionOpen;
  } else if (value >= rule_.Raise) {
    const int32_t stake = rule_.RaiseToMax ? view.HighestStake() : SaturatingAdd(view.Bet, view.MinBet);
    // Where the higher stake isn't allowed, the choice still pays the present bet.
    if (stake > view.Bet && view.MayStake(stake)) choice.Stake = stake;
  }
  return choice;
}
