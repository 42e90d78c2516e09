#include "tools/simulation.h"

#include <chrono>
#include <ostream>

#include "engine/card_game.h"
#include "settings/game_settings.h"

bool PlayDealByComputer(TCardGameTarv& game) {
  while (game.DealActive) {
    TGamerTarv* seat = game.Current;
    if (seat == nullptr) break;
    game.DecideComputer(*seat);
    ApplyFirstSetRule(game, *seat);
    if (!game.DoTurn()) break;
    if (game.DealActive) game.Current = seat->Next;
  }
  if (!game.DealActive) return true;
  game.DealActive = false;
  return false;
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

  GameSettings settings;
  settings.SetOptions(options.Players, options.MinBet, options.MaxBet, options.StartMoney, settings.Lang);
  TCardGameTarv game(settings, run);

  SimulationSummary summary;
  const auto started = std::chrono::steady_clock::now();
  for (int64_t g = 0; g < options.Games; ++g) {
    game.ApplySettings(settings);
    ++summary.Games;
    for (int64_t deals = 0; game.GameOverState() == GameOn; ++deals) {
      if (deals == SimulationDealCap) {
        ++summary.Capped;
        break;
      }
      ++summary.Deals;
      if (!game.NewDeal() || !PlayDealByComputer(game)) {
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
