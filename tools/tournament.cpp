// SPDX-License-Identifier: GPL-3.0-or-later
#include "tools/tournament.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <cstddef>
#include <iomanip>
#include <ostream>

#include "engine/computer_player.h"
#include "tools/pot_table.h"

namespace {

// Compares two computer players by playing the same numbered pots at two tables that differ only
// in who holds seat 0. ComparePlayers gathers whole-number sums, and TTournamentResult turns them
// into means and a 99% interval in minimum bets, which PrintTournament shows. The position of a
// name in this list is the numeric value of its TPlayerKind, so the two must change together.
constexpr std::array<std::string_view, 4> PlayerNames = {"easy", "classic", "strong", "tight"};

}  // namespace

// A sum of 300 over 100 pots at a minimum bet of 2 gives 1.5. With no pots played the answer is 0.
double TTournamentResult::PerPot(int64_t sum) const {
  return Pots > 0 ? static_cast<double>(sum) / static_cast<double>(Pots) / MinBet : 0;
}

// Works from the running sums, so no single results need keeping. Differences of 1 and 3 give a
// sum of 4 and squares of 10, so the mean is 2, the variance (10 - 2 * 4) / 1 = 2 and the half
// width about 2.58 at a minimum bet of 1.
double TTournamentResult::HalfWidth99() const {
  if (Pots < 2) return 0;
  const auto n = static_cast<double>(Pots);
  const double mean = static_cast<double>(SumDifference) / n;
  const double variance = (static_cast<double>(SumSquaredDifference) - n * mean * mean) / (n - 1);
  constexpr double z99 = 2.5758293035489004;  // two-sided 99% of the normal distribution
  // Rounding can push a variance near zero slightly below it, and the square root would then be
  // NaN.
  return z99 * std::sqrt(std::max(variance, 0.0) / n) / MinBet;
}

TTournamentResult RunTournament(const TTournamentOptions& options) {
  return ComparePlayers(ComputerPlayer(options.A), ComputerPlayer(options.B), options);
}

TTournamentResult ComparePlayers(const TComputerPlayer& a, const TComputerPlayer& b,
                                 const TTournamentOptions& options) {
  TTableLimits limits;
  limits.Players = options.Players;
  // Seat 0 plays A at one table and B at the other; the other seats play B at both.
  TPotTable withA(limits);
  TPotTable withB(limits);
  for (int seat = 0; seat < options.Players; ++seat) {
    withA.SetPlayer(seat, seat == 0 ? a : b);
    withB.SetPlayer(seat, b);
  }
  const auto seed = static_cast<uint64_t>(options.Seed);

  TTournamentResult result;
  result.MinBet = limits.MinBet;
  const auto started = std::chrono::steady_clock::now();
  for (int64_t pot = 0; pot < options.Pots; ++pot) {
    // Both tables get the same seed and pot number, which is what pairs the results.
    const std::optional<int32_t> a = withA.PlayPot(seed, pot);
    const std::optional<int32_t> b = withB.PlayPot(seed, pot);
    // A pot that fails at either table is left out of both sums, or the pairing would break.
    if (!a || !b) {
      ++result.FailedPots;
      continue;
    }
    ++result.Pots;
    result.SumA += *a;
    result.SumB += *b;
    result.SumDifference += *a - *b;
    // Widened before multiplying: a difference of 50000 squares to 2500000000, too large for 32
    // bits.
    result.SumSquaredDifference += int64_t{*a - *b} * (*a - *b);
  }
  result.Seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
  return result;
}

void PrintTournament(std::ostream& out, const TTournamentOptions& options, const TTournamentResult& result) {
  const double d = result.PerPot(result.SumDifference);
  const double half = result.HalfWidth99();
  // The rate counts each pot twice, as it is played at both tables.
  out << std::fixed << std::setprecision(4) << "A (" << NameOf(options.A)
      << ") in seat 0: " << result.PerPot(result.SumA) << " minimum bets per pot\n"
      << "B (" << NameOf(options.B) << ") in seat 0: " << result.PerPot(result.SumB) << " minimum bets per pot\n"
      << "paired difference: " << d << " [" << d - half << ", " << d + half << "] (99%)\n"
      << "pots per second: "
      << (result.Seconds > 0 ? static_cast<int64_t>(2 * static_cast<double>(result.Pots) / result.Seconds) : 0) << '\n';
}

// The match is exact, including case.
std::optional<TPlayerKind> PlayerNamed(std::string_view name) {
  for (std::size_t i = 0; i < PlayerNames.size(); ++i) {
    if (PlayerNames[i] == name) return static_cast<TPlayerKind>(i);
  }
  return std::nullopt;
}

std::string_view NameOf(TPlayerKind kind) {
  const auto i = static_cast<std::size_t>(kind);
  return i < PlayerNames.size() ? PlayerNames[i] : "?";
}
