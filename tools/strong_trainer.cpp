// SPDX-License-Identifier: GPL-3.0-or-later
#include "tools/strong_trainer.h"

#include <algorithm>
#include <array>
#include <bit>
#include <chrono>
#include <cmath>
#include <cstddef>
#include <deque>
#include <iomanip>
#include <memory>
#include <optional>
#include <ostream>
#include <span>

#include "engine/chances.h"
#include "engine/gamer_pack.h"
#include "engine/pack.h"
#include "engine/players.h"
#include "engine/random_source.h"
#include "engine/seed_mix.h"
#include "tools/pot_table.h"
#include "tools/regret_play.h"

namespace {

// A state met fewer times than this by the seats that play the strategy stays out of the table.
constexpr int64_t MinVisits = 20;

// The average strategy of a node out of 255, the weights of the actions summing to 255.
std::array<uint8_t, StrongActions> Quantised(const TWeights& average) {
  double sum = 0;
  for (const double w : average) sum += w;
  std::array<uint8_t, StrongActions> out{};
  int total = 0;
  for (std::size_t a = 0; a < out.size(); ++a) {
    out[a] = static_cast<uint8_t>(std::lround(255 * average[a] / sum));
    total += out[a];
  }
  const auto largest = static_cast<std::size_t>(std::max_element(out.begin(), out.end()) - out.begin());
  out[largest] = static_cast<uint8_t>(out[largest] + 255 - total);
  return out;
}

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

std::vector<TStrongEntry> TrainStrategy(const std::vector<uint8_t>& upperHalf, const TTrainingOptions& options,
                                        std::ostream& log) {
  TRegretTable table;
  TSelfPlayer player(upperHalf, table);
  // A pot at each table size in turn, as many pots per size as it has seats, so that every
  // size gives the traverser's seat as many pots.
  constexpr std::array<int, 14> Sizes = {2, 3, 4, 5, 2, 3, 4, 5, 3, 4, 5, 4, 5, 5};
  std::vector<std::unique_ptr<TPotTable>> tables;
  std::array<int64_t, SeatSlots + 1> played{};
  for (int players = 2; players <= SeatSlots; ++players) {
    TTableLimits limits;
    limits.Players = players;
    tables.push_back(std::make_unique<TPotTable>(limits));
    for (int seat = 0; seat < players; ++seat) tables.back()->SetPlayer(seat, player);
  }
  const auto started = std::chrono::steady_clock::now();
  int64_t failed = 0;
  for (int64_t pot = 0; pot < options.Pots; ++pot) {
    const int players = Sizes[static_cast<std::size_t>(pot) % Sizes.size()];
    TPotTable& at = *tables[static_cast<std::size_t>(players - 2)];
    const int64_t number = played[static_cast<std::size_t>(players)]++;
    // The dealer goes round pot by pot; the traverser goes round the dealers.
    const int traverser = static_cast<int>((number + number / players) % players);
    player.StartPot(traverser, static_cast<double>(pot + 1) / static_cast<double>(options.Pots));
    if (!at.PlayPot(MixSeeds(options.Seed, static_cast<uint64_t>(players)), number)) {
      ++failed;
      continue;
    }
    player.Update(at.ResultOf(traverser) / static_cast<double>(TTableLimits{}.MinBet));
    if ((pot + 1) % std::max<int64_t>(options.Pots / 20, 1) == 0) {
      const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
      log << pot + 1 << " pots, " << table.Size() << " states, " << failed << " failed, " << std::fixed
          << std::setprecision(0) << seconds << " s" << std::endl;
    }
  }

  std::vector<TStrongEntry> policy;
  for (int state = 0; state < StrongStates; ++state) {
    const TRegretTable::TNode* node = table.Find(state);
    if (node == nullptr || node->Visits < MinVisits) continue;
    const auto weights = Quantised(node->Average);
    TStrongEntry entry{static_cast<uint32_t>(state), {}};
    std::copy_n(weights.begin(), entry.Weights.size(), entry.Weights.begin());
    policy.push_back(entry);
  }
  log << policy.size() << " states in the table" << std::endl;
  return policy;
}

void WriteStrategySource(std::ostream& out, const std::vector<uint8_t>& upperHalf,
                         const std::vector<TStrongEntry>& policy, const TTrainingOptions& options) {
  out << "// SPDX-License-Identifier: GPL-3.0-or-later\n"
      << "// Written by tarv-strong-trainer --pots " << options.Pots << " --seed " << options.Seed << "; do not edit.\n"
      << "#include \"engine/strong_strategy.h\"\n\n"
      << "const uint64_t StrongTableEncoding = " << StrongEncodingDigest() << "ULL;\n\n"
      << "const std::array<uint8_t, HandCount> StrongUpperHalf = {";
  for (std::size_t i = 0; i < upperHalf.size(); ++i) {
    out << (i % 24 == 0 ? "\n   " : "") << ' ' << static_cast<int>(upperHalf[i]) << ',';
  }
  out << "\n};\n\n";
  if (policy.empty()) {
    out << "const std::span<const TStrongEntry> StrongPolicy;\n";
    return;
  }
  out << "namespace {\n\nconstexpr TStrongEntry Entries[] = {";
  for (std::size_t i = 0; i < policy.size(); ++i) {
    const TStrongEntry& e = policy[i];
    out << (i % 6 == 0 ? "\n   " : "") << " {" << e.State << ", {" << int{e.Weights[0]} << ',' << int{e.Weights[1]}
        << ',' << int{e.Weights[2]} << ',' << int{e.Weights[3]} << "}},";
  }
  out << "\n};\n\n}  // namespace\n\nconst std::span<const TStrongEntry> StrongPolicy = Entries;\n";
}
