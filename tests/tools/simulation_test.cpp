// SPDX-License-Identifier: GPL-3.0-or-later
#include "tools/simulation.h"

#include <gtest/gtest.h>

#include <numeric>
#include <sstream>

namespace {

// Sets three options and leaves the rest at their defaults. The seed comes first here, while the
// braced options further down begin with the number of games.
TSimulationOptions Options(int64_t seed, int32_t players, int64_t games) {
  TSimulationOptions options;
  options.Games = games;
  options.Seed = seed;
  options.Players = players;
  return options;
}

TEST(SimulationTest, ASeedRepeatsARunExactly) {
  const TSimulationSummary first = RunSimulation(Options(42, 5, 20));
  EXPECT_TRUE(first.SameOutcome(RunSimulation(Options(42, 5, 20))));
  // A neighbouring seed must give another outcome, which also shows that SameOutcome can tell two
  // runs apart.
  EXPECT_FALSE(first.SameOutcome(RunSimulation(Options(43, 5, 20))));
}

// Any change to dealing, deciding or paying shows here first; a deliberate change
// must explain the new counts.
TEST(SimulationTest, SeededRunsGiveTheirKnownCounts) {
  struct Case {
    TSimulationOptions options;
    TSimulationSummary expected;
  };
  // The counts in a row agree with each other: in the first, the wins add up to 73680, which is
  // 79624 deals less 5944 svaras, and 15 games won plus 85 broke make the 100 played.
  const Case cases[] = {
      {Options(42, 5, 100), {100, 79624, 5944, {32965, 6595, 11011, 10972, 12137}, 15, 85, 0, 0, 0}},
      {{100, 42, 3, 2, 10, 30}, {100, 3306, 205, {1462, 910, 729, 0, 0}, 40, 60, 0, 0, 0}},
  };
  for (const Case& c : cases) {
    const TSimulationSummary summary = RunSimulation(c.options);
    EXPECT_TRUE(summary.SameOutcome(c.expected))
        << "players " << c.options.Players << ": " << summary.Deals << " deals, " << summary.Svaras << " svaras";
  }
}

TEST(SimulationTest, EveryGameEndsWithAWinnerOrABrokeHuman) {
  for (const int32_t players : {2, 3, 5}) {
    const TSimulationSummary summary = RunSimulation(Options(7, players, 50));
    EXPECT_EQ(summary.Capped, 0) << players;
    EXPECT_EQ(summary.FailedDeals, 0) << players;
    // With no capped game and no failed deal, these two endings must account for all the games.
    EXPECT_EQ(summary.HumanWon + summary.HumanBroke, summary.Games) << players;
    // A deal pays one winner unless it ties; only a tie leads to a Svara re-deal.
    const int64_t wins = std::accumulate(summary.Wins.begin(), summary.Wins.end(), int64_t{0});
    EXPECT_LE(wins, summary.Deals - summary.Svaras) << players;
    // Seats beyond the number of players must never win: with 2 players, seats 2, 3 and 4 are
    // checked.
    for (int32_t seat = players; seat < 5; ++seat) EXPECT_EQ(summary.Wins[static_cast<std::size_t>(seat)], 0);
  }
}

TEST(SimulationTest, SummaryNamesEveryCount) {
  TSimulationSummary summary;
  summary.Games = 2;
  summary.Deals = 30;
  summary.Svaras = 3;
  summary.Wins = {10, 5, 4, 3, 2};
  summary.HumanWon = 1;
  summary.HumanBroke = 1;
  std::ostringstream out;
  // The summary is filled by hand without a run, and the speed line is expected to read 0 although
  // Deals is 30.
  PrintSummary(out, summary);
  EXPECT_EQ(out.str(),
            "games: 2\n"
            "deals: 30\n"
            "svaras: 3\n"
            "wins per seat: 10 5 4 3 2\n"
            "games ended: human won 1, human broke 1, capped 0, failed 0\n"
            "deals per second: 0\n");
}

}  // namespace
