// SPDX-License-Identifier: GPL-3.0-or-later
// The engine's cost next to a floor of bare generator draws: a normal deal makes
// 462 shuffle draws plus a few for the bluff flags and the decisions, so 464 draws
// of the engine's own generator are about the least any deal can cost. Compare
// medians of repetitions (--benchmark_repetitions=9); a whole deal should stay
// within twice the floor.
#include <benchmark/benchmark.h>

#include <vector>

#include "engine/card_game.h"
#include "engine/chances.h"
#include "engine/computer_player.h"
#include "engine/gamer_pack.h"
#include "engine/pack.h"
#include "engine/random_source.h"
#include "tools/pot_table.h"
#include "tools/simulation.h"

namespace {

std::vector<TGamerPack> AllHands() {
  const TPack deck;
  std::vector<TGamerPack> hands;
  for (std::size_t a = 0; a < deck.Cards.size(); ++a) {
    for (std::size_t b = a + 1; b < deck.Cards.size(); ++b) {
      for (std::size_t c = b + 1; c < deck.Cards.size(); ++c) {
        TGamerPack hand;
        hand.Cards = {deck.Cards[a], deck.Cards[b], deck.Cards[c], Card{}};
        hands.push_back(hand);
      }
    }
  }
  return hands;
}

void BM_ScoreHandAll1330(benchmark::State& state) {
  const std::vector<TGamerPack> hands = AllHands();
  for (auto _ : state) {
    int32_t sum = 0;
    for (const TGamerPack& hand : hands) sum += ScoreHand(hand);
    benchmark::DoNotOptimize(sum);
  }
  state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(hands.size()));
}
BENCHMARK(BM_ScoreHandAll1330);

// A deal from its dealing to its end through the table session, every seat played by
// the classic computer player (Svara re-deals included). Every seat starts with more
// money than the benchmark can lose, so the game never ends.
void BM_WholeDeal(benchmark::State& state) {
  TSteppingClock clock(1);
  TRandom random(1);
  TRunContext run{random, clock};
  TComputerTable table(TTableLimits{.StartMoney = 1'000'000'000}, run);
  for (auto _ : state) {
    if (!table.PlayDeal()) {
      state.SkipWithError("the deal did not play to its end");
      break;
    }
  }
}
BENCHMARK(BM_WholeDeal);

// Decisions as the strong player meets them: every view of a seat of it in pots of 5 and of
// 2 seats against the classic player.
class TViewCollector final : public TComputerPlayer {
 public:
  TChoice Decide(const TSeatView& view, TRandom& random) const override {
    views_.push_back(view);
    return ComputerPlayer(TPlayerKind::Strong).Decide(view, random);
  }
  const std::vector<TSeatView>& Views() const { return views_; }

 private:
  mutable std::vector<TSeatView> views_;
};

std::vector<TSeatView> StrongViews() {
  TViewCollector collector;
  for (const int32_t players : {5, 2}) {
    TTableLimits limits;
    limits.Players = players;
    TPotTable table(limits);
    table.SetPlayer(0, collector);
    for (int64_t pot = 0; pot < 2000; ++pot) table.PlayPot(1, pot);
  }
  return collector.Views();
}

void BM_StrongDecision(benchmark::State& state) {
  const std::vector<TSeatView> views = StrongViews();
  const TComputerPlayer& strong = ComputerPlayer(TPlayerKind::Strong);
  TRandom random(1);
  std::size_t i = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(strong.Decide(views[i], random));
    if (++i == views.size()) i = 0;
  }
}
BENCHMARK(BM_StrongDecision);

// The chances of a middling hand (21 points) against 1 to 4 other seats.
void BM_ShowdownChances(benchmark::State& state) {
  const TPack deck;
  const std::array<Card, 3> hand{deck.Cards[0], deck.Cards[4], deck.Cards[11]};
  const int opponents = static_cast<int>(state.range(0));
  for (auto _ : state) benchmark::DoNotOptimize(ShowdownChances(hand, opponents));
}
BENCHMARK(BM_ShowdownChances)->DenseRange(1, 4)->Unit(benchmark::kMicrosecond);

void BM_Floor464Draws(benchmark::State& state) {
  TRandom random(1);
  for (auto _ : state) {
    for (int i = 0; i < 464; ++i) benchmark::DoNotOptimize(random.Draw());
  }
}
BENCHMARK(BM_Floor464Draws);

}  // namespace
