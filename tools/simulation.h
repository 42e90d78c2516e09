#pragma once

#include <array>
#include <cstdint>
#include <iosfwd>

class TCardGameTarv;

// Plays the running deal to its end with every seat, the human's too, deciding as
// the computer player does (with the first-set rule). Nobody joins a Svara.
// Returns false when a turn is refused; the deal is then abandoned as the window does.
bool PlayDealByComputer(TCardGameTarv& game);

struct SimulationOptions {
  int64_t Games = 0;
  int64_t Seed = 0;
  int32_t Players = 5;
  int32_t MinBet = 1;
  int32_t MaxBet = 5;
  int32_t StartMoney = 50;
};

inline constexpr int64_t SimulationDealCap = 100000;

struct SimulationSummary {
  int64_t Games = 0;
  int64_t Deals = 0;
  int64_t Svaras = 0;
  std::array<int64_t, 5> Wins{};
  int64_t HumanWon = 0;
  int64_t HumanBroke = 0;
  int64_t Capped = 0;        // games stopped after SimulationDealCap deals
  int64_t FailedDeals = 0;   // NewDeal or a turn refused; the game stops there
  double Seconds = 0;

  // Everything but the time taken.
  bool SameOutcome(const SimulationSummary& other) const;
};

// Whole games on one controller, a new game by ApplySettings each time, as the
// program does. The clock starts at the seed and advances a second per read.
SimulationSummary RunSimulation(const SimulationOptions& options);

void PrintSummary(std::ostream& out, const SimulationSummary& summary);
