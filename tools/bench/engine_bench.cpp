// The engine's cost next to a floor of bare generator draws: a normal deal makes
// 462 shuffle draws plus a few for the bluff flags and the decisions, so 464 draws
// of the engine's own generator are about the least any deal can cost. Compare
// medians of repetitions (--benchmark_repetitions=9); a whole deal should stay
// within twice the floor.
#include <benchmark/benchmark.h>

#include <vector>

#include "engine/card_game.h"
#include "engine/gamer_pack.h"
#include "engine/pack.h"
#include "engine/random_source.h"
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

// NewDeal to the end of the deal, every seat deciding as the computer does (Svara
// re-deals included). Money is topped up before each deal so that the game never
// ends; those five stores cost nothing next to a deal.
void BM_WholeDeal(benchmark::State& state) {
  TSteppingClock clock(1);
  TRandom random(1);
  TRunContext run{random, clock};
  TComputerTable table(TTableLimits{}, run);
  TCardGameTarv& game = table.Session().MutableGame();
  for (auto _ : state) {
    for (TGamerTarv& seat : game.Seats) seat.Money = 1000;
    if (!table.PlayDeal()) {
      state.SkipWithError("the deal did not play to its end");
      break;
    }
  }
}
BENCHMARK(BM_WholeDeal);

void BM_Floor464Draws(benchmark::State& state) {
  TRandom random(1);
  for (auto _ : state) {
    for (int i = 0; i < 464; ++i) benchmark::DoNotOptimize(random.Draw());
  }
}
BENCHMARK(BM_Floor464Draws);

}  // namespace
