// SPDX-License-Identifier: GPL-3.0-or-later
// The deal history's cost, on files on disk: recording one deal at the end of a deal (the
// table waits for it; goal a median of at most 1 ms), the simulator recording every deal
// of --simulate 1000 --seed 7 (goal at least 50,000 deals a second), and the history
// window and the statistics of all games opening over 100,000 deals (goal under 200 ms),
// with the file's bytes per deal (goal under 1 KB). Run it with
//   --benchmark_repetitions=9 --benchmark_report_aggregates_only=true
// and compare the medians.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>

#include "engine/random_source.h"
#include "game/tarv_program.h"
#include "history/history_store.h"
#include "tools/bench/quiet_interaction.h"
#include "tools/bench/scratch_folder.h"
#include "tools/simulation.h"
#include "ui/all_games_window.h"
#include "ui/bitmaps.h"
#include "ui/history_window.h"

namespace {

namespace fs = std::filesystem;

constexpr int LargeHistory = 100000;

TDealRecord FiveSeatDeal(int64_t i) {
  TDealRecord deal;
  deal.Game = {1 + i / 900, 1'700'000'000, 5, 50, 1, 5};
  deal.PlayedAt = 1'700'000'000 + i;
  deal.Dealer = static_cast<int8_t>(i % 5);
  deal.Pot = 14;
  deal.Winner = static_cast<int8_t>(i % 5);
  deal.Course = {{1, TDecisionKind::Bet, 1}, {2, TDecisionKind::Bet, 1}, {3, TDecisionKind::Drop, 0},
                 {4, TDecisionKind::Bet, 2}, {0, TDecisionKind::Bet, 2}, {1, TDecisionKind::Drop, 0},
                 {2, TDecisionKind::Bet, 2}, {4, TDecisionKind::Open, 2}};
  const char* names[] = {"Zuru", "Diru", "Zurad", "Dad", "Didud"};
  for (std::size_t s = 0; s < 5; ++s) {
    deal.Seats[s] = {names[s], true, true, 50, 47, {Card{0, 0, 11}, Card{1, 4, 10}, Card{2, 2, 10}}, 31, s % 2 == 0};
  }
  deal.Seats[static_cast<std::size_t>(deal.Winner)].MoneyAfter = 61;
  return deal;
}

// A folder whose tarv.db holds 100,000 five-seat deals, made at its first use and removed
// when the program ends.
struct TLargeHistory {
  TScratchFolder Folder;
  TLargeHistory() {
    THistoryStore store((Folder.Path() / "tarv.db").string());
    store.BeginBatch();
    for (int64_t i = 0; i < LargeHistory; ++i) store.RecordDeal(FiveSeatDeal(i));
    store.EndBatch();
  }
};

const fs::path& LargeHistoryFolder() {
  static const TLargeHistory history;
  return history.Folder.Path();
}

void BM_RecordDealOnDisk(benchmark::State& state) {
  const TScratchFolder scratch;
  const fs::path& folder = scratch.Path();
  THistoryStore store((folder / "tarv.db").string());
  int64_t i = 0;
  for (auto _ : state) store.RecordDeal(FiveSeatDeal(i++));
  state.counters["bytes/deal"] =
      static_cast<double>(fs::file_size(folder / "tarv.db") + fs::file_size(folder / "tarv.db-wal")) /
      static_cast<double>(i);
}
BENCHMARK(BM_RecordDealOnDisk)->Unit(benchmark::kMicrosecond);

void BM_Simulate1000Seed7WithHistory(benchmark::State& state) {
  for (auto _ : state) {
    const TScratchFolder folder;
    TSimulationOptions options;
    options.Games = 1000;
    options.Seed = 7;
    options.HistoryFile = (folder.Path() / "sim.db").string();
    const TSimulationSummary summary = RunSimulation(options);
    state.counters["deals"] = static_cast<double>(summary.Deals);
    state.counters["deals/s"] = static_cast<double>(summary.Deals) / summary.Seconds;
    state.counters["bytes/deal"] =
        static_cast<double>(fs::file_size(options.HistoryFile)) / static_cast<double>(summary.Deals);
  }
}
BENCHMARK(BM_Simulate1000Seed7WithHistory)->Unit(benchmark::kSecond)->Iterations(1);

// Both windows as the player opens them: the program starts on the folder, the window
// reads what it shows.
void BM_OpenWindowsOver100000Deals(benchmark::State& state) {
  const fs::path& folder = LargeHistoryFolder();
  TRandom random(1);
  TSystemClock clock;
  TRunContext run{random, clock};
  TQuietInteraction quiet;
  TBitmaps bitmaps;
  const bool allGames = state.range(0) == 1;
  for (auto _ : state) {
    TTarvProgram program(folder.string(), run, quiet);
    if (allGames) {
      TAllGamesWindow window(program, nullptr);
      window.Fill();
    } else {
      THistoryWindow window(program, bitmaps, nullptr);
      window.Fill();
    }
  }
  state.SetLabel(allGames ? "all games" : "history of deals");
  state.counters["bytes/deal"] =
      static_cast<double>(fs::file_size(folder / "tarv.db")) / static_cast<double>(LargeHistory);
}
BENCHMARK(BM_OpenWindowsOver100000Deals)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace
