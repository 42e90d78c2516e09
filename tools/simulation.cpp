// SPDX-License-Identifier: GPL-3.0-or-later
#include "tools/simulation.h"

#include <chrono>
#include <optional>
#include <ostream>

#include "game/history_recorder.h"
#include "history/history_store.h"
#include "texts/languages.h"

// Plays whole games at one table with the classic computer player in each seat and adds up how
// they ended. RunSimulation builds the clock, the random source and the table, hooks the history
// recorder up if a file is named, then drives each game deal by deal through PlayDeal. A notice
// from the session marks the deal as failed and stops that game. The clock is part of the result,
// since each read moves it, so the number and order of reads must stay as they are.
TComputerTable::TComputerTable(const TTableLimits& limits, TRunContext& run) : session_(limits, run, observers_) {
  session_.SetRoles(ComputerTable(TPlayerKind::Classic));
}

bool TComputerTable::PlayDeal() {
  // The flag stays set once a notice arrives, so it is cleared before each deal or one failure
  // would fail the rest.
  observer_.Failed = false;
  session_.Deal(0);
  return !observer_.Failed;
}

bool TSimulationSummary::SameOutcome(const TSimulationSummary& other) const {
  // HistoryFailed is not compared, so a recorded and an unrecorded run can match.
  return Games == other.Games && Deals == other.Deals && Svaras == other.Svaras && Wins == other.Wins &&
         HumanWon == other.HumanWon && HumanBroke == other.HumanBroke && Capped == other.Capped &&
         FailedDeals == other.FailedDeals;
}

TSimulationSummary RunSimulation(const TSimulationOptions& options) {
  TSteppingClock clock(options.Seed);
  TRandom random(static_cast<uint64_t>(clock.NowSeconds()));
  TRunContext run{random, clock};

  const TTableLimits limits{
      .Players = options.Players, .StartMoney = options.StartMoney, .MinBet = options.MinBet, .MaxBet = options.MaxBet};
  TComputerTable table(limits, run);
  // The history reads a clock of its own: a read of the run's clock would change the
  // seed of every deal after it.
  TSystemClock historyClock;
  // Declared before the recorder that is built on it, so it is destroyed after it.
  std::optional<THistoryStore> history;
  std::optional<THistoryRecorder> recorder;
  if (!options.HistoryFile.empty()) {
    history.emplace(options.HistoryFile);
    const TNameTable& names = DefaultNamesOf(LanguageEnglish);
    recorder.emplace(
        table.Session(), [&names](int seat) { return std::string(names.at(static_cast<std::size_t>(seat))); },
        historyClock, *history);
    table.AddListener(*recorder);
  }
  const TCardGameTarv& game = table.Session().Game();

  TSimulationSummary summary;
  const auto started = std::chrono::steady_clock::now();
  for (int64_t g = 0; g < options.Games; ++g) {
    // One transaction per game: the file takes a whole game at a time.
    if (history) summary.HistoryFailed |= !history->BeginBatch();
    table.Session().NewGame(limits);
    ++summary.Games;
    for (int64_t deals = 0; game.GameOverState() == GameOn; ++deals) {
      // The loop condition is tested first, so a game that ends on exactly deal 100000 is not
      // counted as capped.
      if (deals == SimulationDealCap) {
        ++summary.Capped;
        break;
      }
      ++summary.Deals;
      if (!table.PlayDeal()) {
        ++summary.FailedDeals;
        break;
      }
    }
    // Reached after a break too, so a capped or failed game still closes its batch.
    if (history) summary.HistoryFailed |= !history->EndBatch();
    const int32_t state = game.GameOverState();
    if (state == HumanWon) ++summary.HumanWon;
    if (state == HumanBroke) ++summary.HumanBroke;
  }
  summary.Seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();

  // Read once after the last game, so these cover the whole run only while NewGame leaves the
  // counters running.
  summary.Svaras = game.SvarasPlayed;
  for (std::size_t i = 0; i < summary.Wins.size(); ++i) summary.Wins[i] = game.Seats[i].Wins;
  return summary;
}

void PrintSummary(std::ostream& out, const TSimulationSummary& summary) {
  out << "games: " << summary.Games << '\n'
      << "deals: " << summary.Deals << '\n'
      << "svaras: " << summary.Svaras << '\n'
      << "wins per seat:";
  for (const int64_t wins : summary.Wins) out << ' ' << wins;
  out << '\n'
      << "games ended: human won " << summary.HumanWon << ", human broke " << summary.HumanBroke << ", capped "
      << summary.Capped << ", failed " << summary.FailedDeals << '\n'
      << "deals per second: "
      << (summary.Seconds > 0 ? static_cast<int64_t>(static_cast<double>(summary.Deals) / summary.Seconds) : 0) << '\n';
}
