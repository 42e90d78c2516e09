// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <iosfwd>
#include <vector>

#include "engine/strong_strategy.h"

// Computes the strong player's tables: which half of the hands of its points each hand is in
// by its exact showdown chances, then the strategy, by Monte Carlo counterfactual regret
// minimisation with outcome sampling in self-play. Pots are played through the engine at
// tables of 2 to 5 seats, every seat deciding from the regrets of the same states. In each
// pot one seat, the traverser, samples its actions with some exploration and afterwards
// updates the regrets of the states it met from the pot's result, weighted by how likely its
// own play made that pot; the other seats play the current strategy (regret matching) and add
// it, weighted by the pot's number, to the average strategy, which is the one kept.
// Single-threaded and seeded: the same options give the same tables byte for byte.
struct TTrainingOptions {
  int64_t Pots = 40000000;
  uint64_t Seed = 1;
};

// For each hand, bit k set when against k + 1 other seats its showdown chances are above
// the median of the hands of its points.
std::vector<uint8_t> ComputeUpperHalf();

// The average strategy of each state met often enough, in rising order of state. Progress
// goes to log.
std::vector<TStrongEntry> TrainStrategy(const std::vector<uint8_t>& upperHalf, const TTrainingOptions& options,
                                        std::ostream& log);

// The source of engine/strong_strategy_data.cpp.
void WriteStrategySource(std::ostream& out, const std::vector<uint8_t>& upperHalf,
                         const std::vector<TStrongEntry>& policy, const TTrainingOptions& options);
