// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <iosfwd>
#include <vector>

// Computes the strong player's tables: which half of the hands of its points each hand is
// in by its exact showdown chances, then the policy, by rounds of improvement. Each round
// plays pots at tables of 2 to 5 seats against the classic and the tight player; at every
// decision of seat 0 it plays the pot again once for each other action the seat could take
// there, on the same cards, and afterwards takes in each state the action that won clearly
// more than the policy's own. After each round the policy plays the classic and the tight
// player at 5 and 2 seats on deals of their own; the round that does best where it does
// worst gives the table.
struct TTrainingOptions {
  int Rounds = 10;
  int64_t PotsPerRound = 3000000;
  int64_t EvaluationPots = 100000;  // per table after each round
  uint64_t Seed = 1;
};

// For each hand, bit k set when against k + 1 other seats its showdown chances are above
// the median of the hands of its points.
std::vector<uint8_t> ComputeUpperHalf();

// The action of each state, 255 for states not settled. Progress goes to log, a line a round.
std::vector<uint8_t> TrainPolicy(const std::vector<uint8_t>& upperHalf, const TTrainingOptions& options,
                                 std::ostream& log);

// The source of engine/strong_strategy_data.cpp.
void WriteStrategySource(std::ostream& out, const std::vector<uint8_t>& upperHalf, const std::vector<uint8_t>& policy,
                         const TTrainingOptions& options);
