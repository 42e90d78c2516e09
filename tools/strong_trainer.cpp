// SPDX-License-Identifier: GPL-3.0-or-later
#include "tools/strong_trainer.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <iomanip>
#include <memory>
#include <optional>
#include <ostream>
#include <span>

#include "engine/chances.h"
#include "engine/gamer_pack.h"
#include "engine/pack.h"
#include "engine/players.h"
#include "engine/strong_strategy.h"
#include "tools/pot_table.h"
#include "tools/tournament.h"

namespace {

// A state of the policy that training has not settled: decided as the tight player does.
constexpr uint8_t Untrained = 255;

// The policy as a player, that can also be told to take another action at one decision
// of a pot and can note the decisions it meets.
class TLearner final : public TComputerPlayer {
 public:
  struct Decision {
    int State = -1;
    std::array<TChoice, StrongActions> Choices{};  // what each action means there
    int Own = 0;                                   // the action the policy takes
  };

  TLearner(std::span<const uint8_t> upperHalf, const std::vector<uint8_t>& policy)
      : upperHalf_(upperHalf), policy_(policy) {}

  void StartPot(int divertAt = -1, int action = 0, bool note = false) {
    made_ = 0;
    divertAt_ = divertAt;
    divertTo_ = action;
    note_ = note;
    met_.clear();
  }
  const std::vector<Decision>& Met() const { return met_; }

  TChoice Decide(const TSeatView& view, TRandom&) const override {
    Decision decision;
    decision.State = StrongState(view, upperHalf_);
    for (int a = 0; a < StrongActions; ++a) {
      decision.Choices[static_cast<std::size_t>(a)] = StrongChoice(static_cast<TStrongAction>(a), view);
    }
    const uint8_t entry = decision.State >= 0 ? policy_[static_cast<std::size_t>(decision.State)] : Untrained;
    const TChoice own =
        entry < StrongActions ? StrongChoice(static_cast<TStrongAction>(entry), view) : TightChoice(view);
    decision.Own = ActionOf(decision, own);
    if (note_) met_.push_back(decision);
    if (made_++ == divertAt_) return decision.Choices[static_cast<std::size_t>(divertTo_)];
    return own;
  }

  // The first action that means the same as the choice.
  static int ActionOf(const Decision& decision, const TChoice& choice) {
    for (int a = 0; a < StrongActions; ++a) {
      const TChoice& c = decision.Choices[static_cast<std::size_t>(a)];
      if (c.Decision == choice.Decision && (c.Decision != DecisionBet || c.Stake == choice.Stake)) return a;
    }
    return static_cast<int>(TStrongAction::Drop);
  }

 private:
  std::span<const uint8_t> upperHalf_;
  const std::vector<uint8_t>& policy_;
  mutable int made_ = 0;
  int divertAt_ = -1;
  int divertTo_ = 0;
  bool note_ = false;
  mutable std::vector<Decision> met_;
};

struct TTrainingTable {
  TTrainingTable(int players, TPlayerKind opponents, std::span<const uint8_t> upperHalf,
                 const std::vector<uint8_t>& policy)
      : learner(upperHalf, policy), table(LimitsFor(players)) {
    table.SetPlayer(0, learner);
    for (int seat = 1; seat < players; ++seat) table.SetPlayer(seat, ComputerPlayer(opponents));
  }

  static TTableLimits LimitsFor(int players) {
    TTableLimits limits;
    limits.Players = players;
    return limits;
  }

  TLearner learner;
  TPotTable table;
};

// Per state and action, the results of playing the action there, as differences from
// the policy's own action on the same pot.
struct TStateStats {
  int64_t Samples = 0;
  std::array<double, StrongActions> Sum{};
  std::array<double, StrongActions> SumSquares{};
};

std::array<Card, 3> HandNumbered(int index) {
  const TPack deck;
  for (std::size_t c = 2; c < deck.Cards.size(); ++c) {
    for (std::size_t b = 1; b < c; ++b) {
      for (std::size_t a = 0; a < b; ++a) {
        const std::array<Card, 3> hand{deck.Cards[a], deck.Cards[b], deck.Cards[c]};
        if (HandIndex(hand) == index) return hand;
      }
    }
  }
  return {};
}

}  // namespace

std::vector<uint8_t> ComputeUpperHalf() {
  std::vector<uint8_t> upperHalf(static_cast<std::size_t>(HandCount));
  std::vector<std::array<Card, 3>> hands;
  std::vector<int32_t> points;
  for (int h = 0; h < HandCount; ++h) {
    hands.push_back(HandNumbered(h));
    TGamerPack pack;
    std::copy(hands.back().begin(), hands.back().end(), pack.Cards.begin());
    points.push_back(ScoreHand(pack));
  }
  for (int opponents = 1; opponents <= MaxOpponents; ++opponents) {
    std::vector<double> equity;
    for (const auto& hand : hands) {
      const TChances chances = ShowdownChances(hand, opponents);
      equity.push_back(chances.Win + chances.Tie / 2);
    }
    for (std::size_t h = 0; h < hands.size(); ++h) {
      // The median chances of the hands of the same points.
      std::vector<double> same;
      for (std::size_t other = 0; other < hands.size(); ++other) {
        if (points[other] == points[h]) same.push_back(equity[other]);
      }
      std::nth_element(same.begin(), same.begin() + static_cast<std::ptrdiff_t>(same.size() / 2), same.end());
      if (equity[h] > same[same.size() / 2]) upperHalf[h] |= static_cast<uint8_t>(1 << (opponents - 1));
    }
  }
  return upperHalf;
}

std::vector<uint8_t> TrainPolicy(const std::vector<uint8_t>& upperHalf, const TTrainingOptions& options,
                                 std::ostream& log) {
  std::vector<uint8_t> policy(static_cast<std::size_t>(StrongStates), Untrained);
  // The tables the pots are played at, in turn: tables of 2 and 5 seats come up most
  // often. Two seats face the classic and the tight player equally often, since what
  // beats one heads-up can lose to the other; larger tables mostly the classic one.
  struct TMix {
    int Players;
    TPlayerKind Opponents;
  };
  constexpr TPlayerKind Classic = TPlayerKind::Classic;
  constexpr TPlayerKind Tight = TPlayerKind::Tight;
  constexpr std::array<TMix, 12> Mix = {{{2, Classic},
                                         {2, Tight},
                                         {5, Classic},
                                         {5, Classic},
                                         {2, Classic},
                                         {2, Tight},
                                         {5, Classic},
                                         {5, Tight},
                                         {3, Classic},
                                         {3, Tight},
                                         {4, Classic},
                                         {4, Tight}}};
  std::vector<std::unique_ptr<TTrainingTable>> tables;
  for (const TMix& mix : Mix) {
    tables.push_back(std::make_unique<TTrainingTable>(mix.Players, mix.Opponents, upperHalf, policy));
  }

  std::vector<uint8_t> best = policy;
  double bestWorst = -INFINITY;
  // Each round, and the evaluation, on deals of its own; none on those of a tournament.
  const uint64_t firstSeed = options.Seed * 1000003;
  const auto evaluationSeed = static_cast<int64_t>(firstSeed - 1);
  for (int round = 0; round < options.Rounds; ++round) {
    std::vector<TStateStats> stats(static_cast<std::size_t>(StrongStates));
    const uint64_t seed = firstSeed + static_cast<uint64_t>(round);
    for (int64_t played = 0; played < options.PotsPerRound; ++played) {
      // The tables take turns, each with pots of its own: the dealer goes round each table
      // whatever the order of the tables.
      const auto turn = static_cast<std::size_t>(played) % tables.size();
      TTrainingTable& t = *tables[turn];
      const uint64_t tableSeed = seed * tables.size() + turn;
      const int64_t pot = played / static_cast<int64_t>(tables.size());
      t.learner.StartPot(-1, 0, true);
      const std::optional<int32_t> base = t.table.PlayPot(tableSeed, pot);
      if (!base) continue;
      const std::vector<TLearner::Decision> met = t.learner.Met();
      for (std::size_t at = 0; at < met.size(); ++at) {
        const TLearner::Decision& decision = met[at];
        if (decision.State < 0) continue;
        std::array<double, StrongActions> result{};
        for (int a = 0; a < StrongActions; ++a) {
          const int same = TLearner::ActionOf(decision, decision.Choices[static_cast<std::size_t>(a)]);
          if (same < a) {
            result[static_cast<std::size_t>(a)] = result[static_cast<std::size_t>(same)];
          } else if (a == decision.Own) {
            result[static_cast<std::size_t>(a)] = *base;
          } else {
            t.learner.StartPot(static_cast<int>(at), a);
            result[static_cast<std::size_t>(a)] = t.table.PlayPot(tableSeed, pot).value_or(*base);
          }
        }
        TStateStats& s = stats[static_cast<std::size_t>(decision.State)];
        ++s.Samples;
        for (std::size_t a = 0; a < result.size(); ++a) {
          const double gain = result[a] - result[static_cast<std::size_t>(decision.Own)];
          s.Sum[a] += gain;
          s.SumSquares[a] += gain * gain;
        }
      }
    }
    // Take an action only when it won more with some certainty: noise must not turn the
    // policy round from one round to the next.
    int changed = 0;
    int64_t met = 0;
    for (std::size_t state = 0; state < stats.size(); ++state) {
      const TStateStats& s = stats[state];
      if (s.Samples < 30) continue;
      ++met;
      const auto n = static_cast<double>(s.Samples);
      int winner = -1;
      double winnerScore = 0;
      for (std::size_t a = 0; a < s.Sum.size(); ++a) {
        const double mean = s.Sum[a] / n;
        const double variance = std::max(s.SumSquares[a] / n - mean * mean, 1e-9);
        const double score = mean - 3.0 * std::sqrt(variance / n);
        if (score > winnerScore) {
          winner = static_cast<int>(a);
          winnerScore = score;
        }
      }
      if (winner >= 0) {
        policy[state] = static_cast<uint8_t>(winner);
        ++changed;
      }
    }
    log << "round " << round + 1 << ": " << met << " states met, " << changed << " set;";
    // How the policy does now against the classic and the tight player at 5 and 2 seats;
    // the round that does best against the one it does worst against is kept.
    TLearner player(upperHalf, policy);
    double worst = INFINITY;
    for (const TPlayerKind kind : {TPlayerKind::Classic, TPlayerKind::Tight}) {
      for (const int32_t players : {5, 2}) {
        const TTournamentOptions test{kind, kind, players, options.EvaluationPots, evaluationSeed};
        const TTournamentResult result = ComparePlayers(player, ComputerPlayer(kind), test);
        const double gain = result.PerPot(result.SumDifference);
        worst = std::min(worst, gain);
        log << ' ' << NameOf(kind) << '/' << players << ' ' << std::fixed << std::setprecision(3) << gain;
      }
    }
    log << std::endl;
    if (worst > bestWorst) {
      bestWorst = worst;
      best = policy;
    }
  }
  return best;
}

void WriteStrategySource(std::ostream& out, const std::vector<uint8_t>& upperHalf, const std::vector<uint8_t>& policy,
                         const TTrainingOptions& options) {
  out << "// SPDX-License-Identifier: GPL-3.0-or-later\n"
      << "// Written by tarv-strong-trainer --rounds " << options.Rounds << " --pots " << options.PotsPerRound
      << " --seed " << options.Seed << "; do not edit.\n"
      << "#include \"engine/strong_strategy.h\"\n\n"
      << "const std::array<uint8_t, HandCount> StrongUpperHalf = {";
  for (std::size_t i = 0; i < upperHalf.size(); ++i) {
    out << (i % 24 == 0 ? "\n   " : "") << ' ' << static_cast<int>(upperHalf[i]) << ',';
  }
  out << "\n};\n\n";
  std::size_t entries = 0;
  for (std::size_t state = 0; state < policy.size(); ++state) {
    if (policy[state] == Untrained) continue;
    out << (entries == 0 ? "namespace {\n\nconstexpr TStrongEntry Entries[] = {" : "")
        << (entries % 8 == 0 ? "\n   " : "") << " {" << state << ", " << static_cast<int>(policy[state]) << "},";
    ++entries;
  }
  if (entries == 0) {
    out << "const std::span<const TStrongEntry> StrongPolicy;\n";
  } else {
    out << "\n};\n\n}  // namespace\n\nconst std::span<const TStrongEntry> StrongPolicy = Entries;\n";
  }
}
