#include "tools/simulation.h"

#include <chrono>
#include <ostream>

TComputerTable::TComputerTable(const TTableLimits& limits, TRunContext& run) : session_(limits, run, observer_) {
  session_.SetHumanPlaysAsComputer(true);
}

bool TComputerTable::PlayDeal() {
  observer_.Failed = false;
  session_.Deal();
  return !observer_.Failed;
}

bool SimulationSummary::SameOutcome(const SimulationSummary& other) const {
  return Games == other.Games && Deals == other.Deals && Svaras == other.Svaras && Wins == other.Wins &&
         HumanWon == other.HumanWon && HumanBroke == other.HumanBroke && Capped == other.Capped &&
         FailedDeals == other.FailedDeals;
}

SimulationSummary RunSimulation(const SimulationOptions& options) {
  TSteppingClock clock(options.Seed);
  TRandom random(static_cast<uint64_t>(clock.NowSeconds()));
  TRunContext run{random, clock};

  const TTableLimits limits{
      .Players = options.Players, .StartMoney = options.StartMoney, .MinBet = options.MinBet, .MaxBet = options.MaxBet};
  TComputerTable table(limits, run);
  const TCardGameTarv& game = table.Session().Game();

  SimulationSummary summary;
  const auto started = std::chrono::steady_clock::now();
  for (int64_t g = 0; g < options.Games; ++g) {
    table.Session().NewGame(limits);
    ++summary.Games;
    for (int64_t deals = 0; game.GameOverState() == GameOn; ++deals) {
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
    const int32_t state = game.GameOverState();
    if (state == HumanWon) ++summary.HumanWon;
    if (state == HumanBroke) ++summary.HumanBroke;
  }
  summary.Seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();

  summary.Svaras = game.SvarasPlayed;
  for (std::size_t i = 0; i < summary.Wins.size(); ++i) summary.Wins[i] = game.Seats[i].Wins;
  return summary;
}

void PrintSummary(std::ostream& out, const SimulationSummary& summary) {
  out << "games: " << summary.Games << '\n'
      << "deals: " << summary.Deals << '\n'
      << "svaras: " << summary.Svaras << '\n'
      << "wins per seat:";
  for (const int64_t wins : summary.Wins) out << ' ' << wins;
  out << '\n'
      << "games ended: human won " << summary.HumanWon << ", human broke " << summary.HumanBroke << ", capped "
      << summary.Capped << ", failed " << summary.FailedDeals << '\n'
      << "deals per second: "
      << (summary.Seconds > 0 ? static_cast<int64_t>(static_cast<double>(summary.Deals) / summary.Seconds) : 0)
      << '\n';
}
