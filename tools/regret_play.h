// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <algorithm>
#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <span>
#include <vector>

#include "engine/players.h"
#include "engine/random_source.h"
#include "engine/strong_strategy.h"

// Outcome-sampling regret minimisation over the strong player's states, shared by the
// trainer (self-play) and the best-response search of --exploit (one seat against a fixed
// player).

// How often the traverser takes an action at random instead of its strategy's.
inline constexpr double Exploration = 0.4;
using TWeights = std::array<double, StrongActions>;

// The regrets and the average strategy of every state met.
class TRegretTable {
 public:
  struct TNode {
    TWeights Regret{};
    TWeights Average{};
    int64_t Visits = 0;
  };

  TRegretTable() : slots_(static_cast<std::size_t>(StrongStates), -1) {}

  TNode& At(int state) {
    int32_t& slot = slots_[static_cast<std::size_t>(state)];
    if (slot < 0) {
      slot = static_cast<int32_t>(nodes_.size());
      nodes_.emplace_back();
    }
    return nodes_[static_cast<std::size_t>(slot)];
  }
  const TNode* Find(int state) const {
    const int32_t slot = slots_[static_cast<std::size_t>(state)];
    return slot < 0 ? nullptr : &nodes_[static_cast<std::size_t>(slot)];
  }
  std::size_t Size() const { return nodes_.size(); }

 private:
  std::vector<int32_t> slots_;
  std::deque<TNode> nodes_;  // a node stays in place while others are added
};

// Regret matching over the actions that differ here.
inline TWeights CurrentStrategy(const TWeights& regret, uint8_t actions) {
  TWeights strategy{};
  double positive = 0;
  int count = 0;
  for (std::size_t a = 0; a < strategy.size(); ++a) {
    if ((actions >> a & 1) == 0) continue;
    ++count;
    strategy[a] = std::max(regret[a], 0.0);
    positive += strategy[a];
  }
  for (std::size_t a = 0; a < strategy.size(); ++a) {
    if ((actions >> a & 1) == 0) continue;
    strategy[a] = positive > 0 ? strategy[a] / positive : 1.0 / count;
  }
  return strategy;
}

inline std::size_t Sample(const TWeights& p, TRandom& random) {
  double r = static_cast<double>(random.Draw()) / (static_cast<double>(TRandom::MaxValue) + 1);
  std::size_t last = 0;
  for (std::size_t a = 0; a < p.size(); ++a) {
    if (p[a] <= 0) continue;
    last = a;
    if (r < p[a]) return a;
    r -= p[a];
  }
  return last;
}

// Plays every seat of the training tables from the regret table; see TrainStrategy.
class TSelfPlayer final : public TComputerPlayer {
 public:
  TSelfPlayer(std::span<const uint8_t> upperHalf, TRegretTable& table) : upperHalf_(upperHalf), table_(table) {}

  void StartPot(int traverser, double averageWeight) {
    traverser_ = traverser;
    averageWeight_ = averageWeight;
    steps_.clear();
  }

  TChoice Decide(const TSeatView& view, TRandom& random) const override {
    const int state = StrongState(view, upperHalf_);
    if (state < 0) return TightChoice(view);
    const uint8_t actions = StrongActionsAt(view);
    TRegretTable::TNode& node = table_.At(state);
    const TWeights strategy = CurrentStrategy(node.Regret, actions);
    std::size_t action = 0;
    if (view.Seat == traverser_) {
      const int count = std::popcount(actions);
      TWeights sampling{};
      for (std::size_t a = 0; a < sampling.size(); ++a) {
        if ((actions >> a & 1) != 0) sampling[a] = Exploration / count + (1 - Exploration) * strategy[a];
      }
      action = Sample(sampling, random);
      steps_.push_back({&node, actions, strategy, action, sampling[action]});
    } else {
      action = Sample(strategy, random);
      for (std::size_t a = 0; a < strategy.size(); ++a) node.Average[a] += averageWeight_ * strategy[a];
      ++node.Visits;
    }
    return StrongChoice(static_cast<TStrongAction>(action), view);
  }

  // The traverser's regrets from the pot's result, in minimum bets: the sampled
  // counterfactual values, the pot's result over the chance of the traverser's sampled play.
  void Update(double result) {
    double sampled = 1;
    for (const TStep& step : steps_) sampled *= step.Sampled;
    double tail = 1;  // the strategy's chance of the traverser's actions after the step
    for (auto step = steps_.rbegin(); step != steps_.rend(); ++step) {
      const double value = result / sampled * tail;
      const double taken = step->Strategy[step->Action];
      for (std::size_t a = 0; a < step->Node->Regret.size(); ++a) {
        if ((step->Actions >> a & 1) == 0) continue;
        step->Node->Regret[a] += a == step->Action ? value * (1 - taken) : -value * taken;
      }
      tail *= taken;
    }
  }

 private:
  struct TStep {
    TRegretTable::TNode* Node;
    uint8_t Actions;
    TWeights Strategy;
    std::size_t Action;
    double Sampled;
  };

  std::span<const uint8_t> upperHalf_;
  TRegretTable& table_;
  int traverser_ = -1;
  double averageWeight_ = 0;
  mutable std::vector<TStep> steps_;
};

// Takes at each state met the action of the highest regret (the tight rule elsewhere): after
// regret minimisation against a fixed player, the actions that did best against it.
class TGreedyPlayer final : public TComputerPlayer {
 public:
  TGreedyPlayer(std::span<const uint8_t> upperHalf, const TRegretTable& table) : upperHalf_(upperHalf), table_(table) {}

  TChoice Decide(const TSeatView& view, TRandom&) const override {
    const int state = StrongState(view, upperHalf_);
    const TRegretTable::TNode* node = state < 0 ? nullptr : table_.Find(state);
    if (node == nullptr) return TightChoice(view);
    const uint8_t actions = StrongActionsAt(view);
    std::size_t best = 0;
    for (std::size_t a = 0; a < node->Regret.size(); ++a) {
      if ((actions >> a & 1) != 0 && ((actions >> best & 1) == 0 || node->Regret[a] > node->Regret[best])) best = a;
    }
    return StrongChoice(static_cast<TStrongAction>(best), view);
  }

 private:
  std::span<const uint8_t> upperHalf_;
  const TRegretTable& table_;
};
