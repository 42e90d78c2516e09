// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <iosfwd>
#include <optional>
#include <string_view>

#include "engine/player_kind.h"

class TComputerPlayer;

// Two players compared on the very same deals: seat 0 plays A against Players - 1 seats
// of B, then seat 0 plays B against the same seats, pot by pot. A pot is a normal deal
// with the Svara re-deals that follow it until it is paid (nobody buys in). Every pot
// starts with the money of a new game at every seat and the dealer one seat on, at the
// options' default bets.
struct TTournamentOptions {
  TPlayerKind A = TPlayerKind::Classic;
  TPlayerKind B = TPlayerKind::Classic;
  int32_t Players = 5;
  int64_t Pots = 1000000;
  int64_t Seed = 1;
};

struct TTournamentResult {
  int64_t Pots = 0;
  int32_t MinBet = 1;
  // Seat 0's money won (or lost) in each pot, summed over the pots.
  int64_t SumA = 0;
  int64_t SumB = 0;
  // The paired differences A - B: their sum and the sum of their squares.
  int64_t SumDifference = 0;
  int64_t SumSquaredDifference = 0;
  int64_t FailedPots = 0;  // a deal could not be dealt or a turn was refused
  double Seconds = 0;

  // A sum's mean per pot, in minimum bets.
  double PerPot(int64_t sum) const;
  // Half the width of the 99% confidence interval of the mean paired difference, in
  // minimum bets.
  double HalfWidth99() const;
};

TTournamentResult RunTournament(const TTournamentOptions& options);
// The same with any two players; the kinds of the options are not read.
TTournamentResult ComparePlayers(const TComputerPlayer& a, const TComputerPlayer& b, const TTournamentOptions& options);

void PrintTournament(std::ostream& out, const TTournamentOptions& options, const TTournamentResult& result);

// "easy", "classic", "strong" or "tight".
std::optional<TPlayerKind> PlayerNamed(std::string_view name);
std::string_view NameOf(TPlayerKind kind);
