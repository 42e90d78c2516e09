// SPDX-License-Identifier: GPL-3.0-or-later
#include "tools/tournament.h"

#include <gtest/gtest.h>

#include <map>
#include <sstream>
#include <utility>

#include "tools/pot_table.h"

namespace {

// Decides as another player does and notes the hand of each seat that decides in the first
// deal of a pot.
struct Recorder final : TComputerPlayer {
  explicit Recorder(const TComputerPlayer& player) : inner(player) {}
  TChoice Decide(const TSeatView& view, TRandom& random) const override {
    if (!view.SvaraDeal) hands->emplace(std::pair{*pot, view.Seat}, view.Hand);
    return inner.Decide(view, random);
  }
  const TComputerPlayer& inner;
  std::map<std::pair<int64_t, int>, std::array<Card, 3>>* hands = nullptr;
  const int64_t* pot = nullptr;
};

TEST(PotTable, DealsAPotsCardsWhoeverPlays) {
  TTableLimits limits;
  limits.Players = 4;
  std::map<std::pair<int64_t, int>, std::array<Card, 3>> seen[2];
  int64_t pot = 0;
  const TPlayerKind seatZero[2] = {TPlayerKind::Strong, TPlayerKind::Easy};
  for (int run = 0; run < 2; ++run) {
    TPotTable table(limits);
    Recorder first(ComputerPlayer(seatZero[run]));
    Recorder others(ComputerPlayer(TPlayerKind::Classic));
    for (Recorder* r : {&first, &others}) {
      r->hands = &seen[run];
      r->pot = &pot;
    }
    table.SetPlayer(0, first);
    for (int seat = 1; seat < limits.Players; ++seat) table.SetPlayer(seat, others);
    for (pot = 0; pot < 300; ++pot) ASSERT_TRUE(table.PlayPot(9, pot));
  }
  int compared = 0;
  for (const auto& [key, hand] : seen[0]) {
    const auto other = seen[1].find(key);
    if (other == seen[1].end()) continue;
    EXPECT_EQ(hand, other->second) << "pot " << key.first << " seat " << key.second;
    ++compared;
  }
  EXPECT_GT(compared, 600);
}

// A run's pots are seeded from its seed and the pot's number mixed: a run whose seed is a few
// higher does not deal the pots of the first a few places on.
TEST(PotTable, NearSeedsDealOtherCards) {
  TTableLimits limits;
  limits.Players = 2;
  std::map<std::pair<int64_t, int>, std::array<Card, 3>> seen[2];
  int64_t pot = 0;
  const TComputerPlayer& tight = ComputerPlayer(TPlayerKind::Tight);
  Recorder recorder(tight);
  recorder.pot = &pot;
  for (int run = 0; run < 2; ++run) {
    TPotTable table(limits);
    recorder.hands = &seen[run];
    for (int seat = 0; seat < limits.Players; ++seat) table.SetPlayer(seat, recorder);
    // Seed 7 from pot 2 on against seed 9 from pot 0: what a sum of the two would make equal.
    for (int64_t p = 0; p < 200; ++p) {
      pot = p;
      ASSERT_TRUE(table.PlayPot(run == 0 ? 7 : 9, run == 0 ? p + 2 : p));
    }
  }
  int same = 0;
  for (const auto& [key, hand] : seen[0]) {
    const auto other = seen[1].find(key);
    same += other != seen[1].end() && other->second == hand ? 1 : 0;
  }
  EXPECT_LT(same, 5);
}

// Whatever was played before: the classic player in seat 0 also leaves no bluff flag behind.
TEST(PotTable, PlaysAPotAgainExactly) {
  TPotTable table(TTableLimits{});
  std::vector<std::optional<int32_t>> first;
  for (int64_t pot = 0; pot < 50; ++pot) first.push_back(table.PlayPot(3, pot));
  for (int64_t pot = 49; pot >= 0; --pot) EXPECT_EQ(table.PlayPot(3, pot), first[static_cast<std::size_t>(pot)]) << pot;
}

// The harness is fair: the same player in seat 0 comes out exactly even with itself.
TEST(Tournament, APlayerAgainstItselfComesOutEven) {
  for (const TPlayerKind kind : {TPlayerKind::Easy, TPlayerKind::Classic, TPlayerKind::Strong, TPlayerKind::Tight}) {
    const TTournamentResult result = RunTournament({kind, kind, 3, 500, 4});
    EXPECT_EQ(result.Pots, 500);
    EXPECT_EQ(result.SumA, result.SumB) << NameOf(kind);
    EXPECT_EQ(result.SumSquaredDifference, 0) << NameOf(kind);
  }
}

TEST(Tournament, PrintsTheMeansTheIntervalAndTheSpeed) {
  TTournamentResult result;
  result.Pots = 4;
  result.SumA = 6;
  result.SumB = -2;
  result.SumDifference = 8;                     // differences 1, 3, 1, 3: mean 2
  result.SumSquaredDifference = 1 + 9 + 1 + 9;  // sample variance 4/3
  result.Seconds = 0.5;
  std::ostringstream out;
  PrintTournament(out, {TPlayerKind::Strong, TPlayerKind::Tight}, result);
  // 2.5758 x sqrt(4/3 / 4) = 1.4872
  EXPECT_EQ(out.str(),
            "A (strong) in seat 0: 1.5000 minimum bets per pot\n"
            "B (tight) in seat 0: -0.5000 minimum bets per pot\n"
            "paired difference: 2.0000 [0.5128, 3.4872] (99%)\n"
            "pots per second: 16\n");
}

TEST(Tournament, KnowsThePlayersByName) {
  for (const TPlayerKind kind : {TPlayerKind::Easy, TPlayerKind::Classic, TPlayerKind::Strong, TPlayerKind::Tight}) {
    EXPECT_EQ(PlayerNamed(NameOf(kind)), kind);
  }
  EXPECT_EQ(PlayerNamed("Strong"), std::nullopt);
  EXPECT_EQ(PlayerNamed(""), std::nullopt);
}

}  // namespace
