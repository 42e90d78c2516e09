// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <array>
#include <cstdint>
#include <iosfwd>
#include <string>

#include "engine/observer_fan_out.h"
#include "engine/table_session.h"

// A table at which every seat, seat 0's too, is played by the classic computer player
// (with the first-set rule), so nobody buys into a Svara.
class TComputerTable {
 public:
  TComputerTable(const TTableLimits& limits, TRunContext& run);

  // listener hears every report of the session too (the history's recorder).
  void AddListener(TTableObserver& listener) { observers_.AddListener(listener); }

  // Deals and plays the deal to its end. False when the deal could not be dealt or a
  // turn was refused; the deal is then abandoned as at the table.
  bool PlayDeal();
  TTableSession& Session() { return session_; }

 private:
  struct Observer final : TQuietObserver {
    void Tell(int, TNotice) override { Failed = true; }
    bool Failed = false;
  };

  Observer observer_;
  TObserverFanOut observers_{observer_};
  TTableSession session_;
};

struct TSimulationOptions {
  int64_t Games = 0;
  int64_t Seed = 0;
  int32_t Players = 5;
  int32_t MinBet = 1;
  int32_t MaxBet = 5;
  int32_t StartMoney = 50;
  std::string HistoryFile{};  // where every deal is recorded; empty: nowhere
};

inline constexpr int64_t SimulationDealCap = 100000;

struct TSimulationSummary {
  int64_t Games = 0;
  int64_t Deals = 0;
  int64_t Svaras = 0;
  std::array<int64_t, 5> Wins{};
  int64_t HumanWon = 0;
  int64_t HumanBroke = 0;
  int64_t Capped = 0;          // games stopped after SimulationDealCap deals
  int64_t FailedDeals = 0;     // NewDeal or a turn refused; the game stops there
  bool HistoryFailed = false;  // a game could not be written to the history file
  double Seconds = 0;

  // Everything but the time taken.
  bool SameOutcome(const TSimulationSummary& other) const;
};

// Whole games at one table, a new game from the settings each time, as the program
// starts them. The clock starts at the seed and advances a second per read.
TSimulationSummary RunSimulation(const TSimulationOptions& options);

void PrintSummary(std::ostream& out, const TSimulationSummary& summary);
