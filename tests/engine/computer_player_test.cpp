// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "table_fixture.h"

namespace {

// Checks how a computer seat picks bet, open or drop from its points, the set, the ring, the bet
// and its money. Each case is copied onto a fresh Table, DecideComputer runs once, and the answer
// is read back from the seat's Decision. Draws come from a script, so the tests can also count how
// many a decision uses up. The bluff flag has tests of its own, since deciding may clear it.
// ApplyFirstSetRule rewrites a Decision already made, so its cases set that field by hand.
struct DecideCase {
  const char* name;
  int32_t points;
  int32_t setNumber;
  int32_t ringCount;
  int32_t bet;
  int32_t minBet;
  bool bluff;
  bool svaraDeal;
  bool isDealer;
  int32_t money;
  int32_t expected;
};

class DecideComputer : public testing::TestWithParam<DecideCase> {};

// Seat 3 decides; seat 1 deals unless the case makes seat 3 the dealer. Past the
// first set the bluff draw is odd, so the flag is kept.
TEST_P(DecideComputer, ChoosesAsTheRulesSay) {
  const DecideCase& c = GetParam();
  Table t;
  TGamerTarv& seat = t.seat(3);
  seat.HandPoints = c.points;
  seat.Bluff = c.bluff;
  seat.Money = c.money;
  t.g().SetNumber = c.setNumber;
  // Only the number is written and the ring itself is not relinked, which lets a case ask for 6
  // seats or -1.
  t.g().RingCount = c.ringCount;
  t.g().Bet = c.bet;
  t.g().MinBet = c.minBet;
  t.g().SvaraDeal = c.svaraDeal;
  t.g().Dealer = c.isDealer ? &seat : &t.seat(1);
  // The first set draws nothing, so a value scripted there would be left over and fail the last
  // check. Later sets take one draw even with Bluff false, and even when the points give no
  // decision, as 23 does in set 2.
  if (c.setNumber > 1) t.random.Script(1);
  t.g().DecideComputer(seat);
  EXPECT_EQ(seat.Decision, c.expected);
  EXPECT_EQ(t.random.ScriptedLeft(), 0u);
}

// ShortOfTwiceTheBetOpens: money 5 covers the bet of 3 but not twice it, 6, so 33 points open.
// CannotPayTheBetDrops: money 0 is below the bet of 1, so even 77 drops.
INSTANTIATE_TEST_SUITE_P(
    WorkedExamples, DecideComputer,
    testing::Values(DecideCase{"StrongEnoughToBet", 21, 1, 5, 1, 1, false, false, false, 100, DecisionBet},
                    DecideCase{"WeakHandDrops", 10, 1, 5, 1, 1, false, false, false, 100, DecisionDrop},
                    DecideCase{"BluffCarriesAWeakHand", 10, 1, 5, 1, 1, true, false, false, 100, DecisionBet},
                    DecideCase{"ShortOfTwiceTheBetOpens", 33, 3, 3, 3, 1, false, false, false, 5, DecisionOpen},
                    DecideCase{"DoubtfulButGoodOpens", 22, 2, 4, 5, 1, false, false, false, 100, DecisionOpen},
                    DecideCase{"TwentyOneAgainstFourMinBetsDrops", 21, 2, 2, 4, 1, false, false, false, 100,
                               DecisionDrop},
                    DecideCase{"SvaraDealerBets", 20, 1, 3, 1, 1, false, true, true, 100, DecisionBet},
                    DecideCase{"SvaraElevenOpens", 11, 2, 2, 2, 1, false, true, false, 100, DecisionOpen},
                    DecideCase{"CannotPayTheBetDrops", 77, 1, 5, 1, 1, false, false, false, 0, DecisionDrop}),
    [](const auto& info) { return std::string(info.param.name); });

// Some rows have a twin that moves one value over a boundary: a bet of 10 against 11 with 31
// points, or 5 seats against 6 with 22. In OddRaiseSubtractsNothing, 7 / 2 leaves a remainder of
// 1, so nothing is taken off and 21 points still bet. Points without a rule, such as 0, 23, -1 and
// 78, must give DecisionNone.
INSTANTIATE_TEST_SUITE_P(
    EdgeCases, DecideComputer,
    testing::Values(
        // Short of twice the bet in the first set: a seat that did not deal still bets...
        DecideCase{"FirstSetNonDealerBetsOnLittleMoney", 33, 1, 5, 3, 1, false, false, false, 5, DecisionBet},
        // ...the dealer opens.
        DecideCase{"FirstSetDealerOpensOnLittleMoney", 33, 1, 5, 3, 1, false, false, true, 5, DecisionOpen},
        DecideCase{"ShortOfTwiceTheBetWithElevenDrops", 11, 1, 5, 1, 1, true, false, true, 1, DecisionDrop},
        // A bet that is no whole multiple of the minimum costs no confidence.
        DecideCase{"OddRaiseSubtractsNothing", 21, 1, 5, 7, 2, false, false, false, 100, DecisionBet},
        DecideCase{"TenMinBetsSubtract44", 31, 1, 5, 10, 1, false, false, false, 100, DecisionBet},
        DecideCase{"MoreThanTenMinBetsSubtract46", 31, 1, 5, 11, 1, false, false, false, 100, DecisionOpen},
        // Past the first set five seats cost 13, six (a re-deal with joiners) nothing.
        DecideCase{"FiveSeatsCost13", 22, 3, 5, 1, 1, false, false, false, 100, DecisionOpen},
        DecideCase{"SixSeatsCostNothing", 22, 3, 6, 1, 1, false, false, false, 100, DecisionBet},
        // A ring count from a damaged saved game costs nothing either.
        DecideCase{"NegativeRingCountCostsNothing", 22, 3, -1, 1, 1, false, false, false, 100, DecisionBet},
        DecideCase{"TwentyOneBelowFourMinBetsOpens", 21, 2, 2, 3, 1, false, false, false, 100, DecisionOpen},
        DecideCase{"SvaraTenStillDrops", 10, 2, 2, 1, 1, false, true, false, 100, DecisionDrop},
        DecideCase{"UnknownPointsGiveNone", 0, 1, 5, 1, 1, false, false, false, 100, DecisionNone},
        DecideCase{"UnknownPointsGiveNoneLater", 23, 2, 5, 1, 1, false, false, false, 100, DecisionNone},
        DecideCase{"NegativePointsGiveNone", -1, 1, 5, 1, 1, false, false, false, 100, DecisionNone},
        DecideCase{"PointsAboveTheBestHandGiveNone", 78, 1, 5, 1, 1, false, false, false, 100, DecisionNone},
        DecideCase{"HugePointsGiveNone", INT32_MAX, 1, 5, 1, 1, false, false, false, 100, DecisionNone}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(DecideComputerBluff, TheFirstSetDrawsNothing) {
  Table t;
  t.seat(2).HandPoints = 10;
  t.seat(2).Bluff = true;
  t.g().SetNumber = 1;
  // An even draw would clear the flag if it were used. Finding it still in the script, with Bluff
  // still set, shows that the first set does not look at it.
  t.random.Script(0);
  t.g().DecideComputer(t.seat(2));
  EXPECT_EQ(t.random.ScriptedLeft(), 1u);
  EXPECT_TRUE(t.seat(2).Bluff);
}

TEST(DecideComputerBluff, AnEvenDrawClearsTheFlagAfterTheFirstSet) {
  for (int32_t draw : {0, 1, 2, 7}) {
    // A new table for each draw, because a flag cleared by 0 would otherwise still be down when 1
    // is tried.
    Table t;
    t.seat(2).HandPoints = 10;
    t.seat(2).Bluff = true;
    t.g().SetNumber = 2;
    t.random.Script(draw);
    t.g().DecideComputer(t.seat(2));
    EXPECT_EQ(t.seat(2).Bluff, draw % 2 == 1) << draw;
    EXPECT_EQ(t.random.ScriptedLeft(), 0u);
  }
}

TEST(DecideComputerBluff, FromTheFourthSetTheFlagIsAlwaysCleared) {
  Table t;
  t.seat(2).HandPoints = 30;
  t.seat(2).Bluff = true;
  t.g().SetNumber = 4;
  // An odd draw keeps the flag in set 2, so scripting 1 shows that in set 4 the set number alone
  // clears it.
  t.random.Script(1);
  t.g().DecideComputer(t.seat(2));
  EXPECT_FALSE(t.seat(2).Bluff);
}

TEST(DecideComputerBluff, TheBonusShrinksWithARaise) {
  // 10 points in set 1: -20, plus 35 / 20 / 15 for the bluff, minus the raise.
  struct Row {
    int32_t bet;
    int32_t expected;
  };
  // Bet 1 gives -20 + 35 = 15 and bets. Bet 2 gives -20 + 20 = 0 and bet 3 gives -20 + 15 = -5,
  // both before the raise is taken off, and both drop.
  for (const Row& row : {Row{1, DecisionBet}, Row{2, DecisionDrop}, Row{3, DecisionDrop}}) {
    Table t;
    t.seat(2).HandPoints = 10;
    t.seat(2).Bluff = true;
    t.seat(2).Money = 100;
    t.g().SetNumber = 1;
    t.g().Bet = row.bet;
    t.g().DecideComputer(t.seat(2));
    EXPECT_EQ(t.seat(2).Decision, row.expected) << row.bet;
  }
}

struct FirstSetCase {
  int32_t decision;
  int32_t setNumber;
  bool dealer;
  bool svaraDeal;
  int32_t expected;
};

class FirstSetRule : public testing::TestWithParam<FirstSetCase> {};

TEST_P(FirstSetRule, TurnsAnEarlyOpenIntoADrop) {
  const FirstSetCase& c = GetParam();
  Table t;
  t.g().SetNumber = c.setNumber;
  t.g().SvaraDeal = c.svaraDeal;
  t.g().Dealer = c.dealer ? &t.seat(2) : &t.seat(1);
  t.seat(2).Decision = c.decision;
  ApplyFirstSetRule(t.g(), t.seat(2));
  EXPECT_EQ(t.seat(2).Decision, c.expected);
}

// The first row is the one that changes: an open in set 1 by a seat that is not the dealer,
// outside a svara deal. Each later row alters one of those four inputs and must keep its decision.
INSTANTIATE_TEST_SUITE_P(Cases, FirstSetRule,
                         testing::Values(FirstSetCase{DecisionOpen, 1, false, false, DecisionDrop},
                                         FirstSetCase{DecisionOpen, 1, true, false, DecisionOpen},
                                         FirstSetCase{DecisionOpen, 1, false, true, DecisionOpen},
                                         FirstSetCase{DecisionOpen, 2, false, false, DecisionOpen},
                                         FirstSetCase{DecisionBet, 1, false, false, DecisionBet},
                                         FirstSetCase{DecisionNone, 1, false, false, DecisionNone}),
                         // "OpenInSet1ByTheDealerGivesOpen"
                         [](const testing::TestParamInfo<FirstSetCase>& info) {
                           const auto name = [](int32_t decision) -> std::string {
                             return decision == DecisionOpen   ? "Open"
                                    : decision == DecisionDrop ? "Drop"
                                    : decision == DecisionBet  ? "Bet"
                                                               : "None";
                           };
                           const FirstSetCase& c = info.param;
                           // All five fields go into the name, since GoogleTest refuses duplicates
                           // within one list. The fourth row becomes OpenInSet2GivesOpen.
                           return name(c.decision) + "InSet" + std::to_string(c.setNumber) +
                                  (c.dealer ? "ByTheDealer" : "") + (c.svaraDeal ? "InASvara" : "") + "Gives" +
                                  name(c.expected);
                         });

}  // namespace
