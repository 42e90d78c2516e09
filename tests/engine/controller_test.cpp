// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <string>

#include "table_fixture.h"

namespace {

// Plays deals on the game controller and checks money, pot, ring and deal state after each step.
// NewDeal collects the stakes and deals; turn then applies one decision for the current seat and
// next moves on to the following one. Scripted draws fix the first dealer and the cards, and they
// must be queued in the order the game uses them. SetBetCounter lives in the run context and not
// in the game, so it outlasts a change of settings and even a new game object.
TEST(Controller, ConstructionSeatsTheWholeTableWithARandomFirstDealer) {
  TRandom random;
  TSteppingClock clock(0);
  TRunContext run{random, clock};
  // Players is 3, yet the constructor builds all five seats and reduces the draw by 5. Reduced by
  // 3 it would be 7 mod 3 = 1, and seat 1 would deal.
  const TTableLimits limits{.Players = 3, .StartMoney = 50, .MinBet = 1, .MaxBet = 5};
  random.Script(7);  // 7 mod 5: seat 2 deals first
  random.Script(123);
  TCardGameTarv game(limits, run);

  EXPECT_EQ(random.ScriptedLeft(), 1u);
  EXPECT_EQ(game.SeatCount, 5);
  EXPECT_EQ(game.MinBet, 1);
  EXPECT_EQ(game.MaxBet, 5);
  EXPECT_EQ(game.StartMoney, 50);
  EXPECT_EQ(game.InitialMoney, 50);
  EXPECT_EQ(game.DeckCards, 21);
  EXPECT_EQ(game.DeckCards2, 21);
  for (int i = 0; i < 5; ++i) {
    EXPECT_EQ(game.Seats[static_cast<std::size_t>(i)].Money, 50);
    EXPECT_EQ(game.Seats[static_cast<std::size_t>(i)].Index, i);
    EXPECT_EQ(game.Seats[static_cast<std::size_t>(i)].Wins, 0);
  }
  EXPECT_EQ(game.RingCount, 5);
  EXPECT_EQ(game.Human, &game.Seats[0]);
  EXPECT_EQ(game.RingHead, &game.Seats[2]);
  EXPECT_EQ(game.Dealer, &game.Seats[2]);
  EXPECT_EQ(game.Current, nullptr);
  EXPECT_EQ(game.Opener, nullptr);
  EXPECT_FALSE(game.DealActive || game.SvaraDeal || game.SvaraPending || game.MarkFlag);
  EXPECT_EQ(game.Pot, 0);
  EXPECT_EQ(game.GamesPlayed, 0);
}

TEST(Controller, NewDealTakesTheStakesAndDealsFromTheDealerRound) {
  Table t(2);
  // Dealing starts at the dealer (seat 2) and goes round in seat order.
  t.scriptDeal({"AC AD AH", "10C JD KH", "Joker AS KS", "JC QC 10H", "10D QD KD"}, {2, 6, 7, 1, 4});
  t.random.Script(-1);  // must be left over: a deal draws 462 + one per seat
  // The hands go to seats 2, 3, 4, 0 and 1 in that order. The five numbers after them are the
  // bluff draws in the same order, so 6 belongs to seat 3.
  ASSERT_TRUE(t.g().NewDeal());

  EXPECT_EQ(t.random.ScriptedLeft(), 1u);
  EXPECT_TRUE(t.g().DealActive);
  EXPECT_EQ(t.g().Pot, 5);
  EXPECT_EQ(t.g().Bet, 1);
  EXPECT_EQ(t.g().GetBet(), 1);
  EXPECT_EQ(t.g().SetNumber, 1);
  EXPECT_EQ(t.g().Dealer, &t.seat(2));
  EXPECT_EQ(t.g().Current, &t.seat(3));
  // Top starts at 20, and five hands of three take 15 cards.
  EXPECT_EQ(t.g().Deck.Top, 5);
  for (int i = 0; i < 5; ++i) {
    EXPECT_EQ(t.seat(i).Money, 49);
    EXPECT_TRUE(t.seat(i).InDeal);
  }
  EXPECT_EQ(t.seat(2).Hand.Cards[0], CardNamed("AC"));
  EXPECT_EQ(t.seat(2).Hand.Cards[2], CardNamed("AH"));
  EXPECT_EQ(t.seat(2).HandPoints, 77);
  EXPECT_EQ(t.seat(3).HandPoints, 10);
  EXPECT_EQ(t.seat(4).HandPoints, 32);
  EXPECT_EQ(t.seat(0).HandPoints, 20);
  EXPECT_EQ(t.seat(1).HandPoints, 30);
  EXPECT_TRUE(t.seat(1).Hand.Cards[3].IsEmpty());
  // Draw mod 4 = 2 marks a bluffer only below 22 points: 77 with draw 2 does not
  // bluff, 10 with draw 6 does.
  EXPECT_FALSE(t.seat(2).Bluff);
  EXPECT_TRUE(t.seat(3).Bluff);
  EXPECT_FALSE(t.seat(4).Bluff);
  EXPECT_FALSE(t.seat(0).Bluff);
  EXPECT_FALSE(t.seat(1).Bluff);
}

TEST(Controller, NewDealUsesTheClockTwice) {
  Table t;
  t.random.ClearScript();
  const int64_t before = t.clock.NowSeconds();
  ASSERT_TRUE(t.g().NewDeal());
  // Each reading moves the clock on by one: the test's first reading is N, the deal takes N + 1
  // and N + 2, and this one gets N + 3.
  EXPECT_EQ(t.clock.NowSeconds(), before + 3);
}

// Ring 0, 1, 2 with seat 2 dealing.
struct ThreeSeats : testing::Test {
  Table t{0};
  void SetUp() override {
    TTableLimits s = t.limits;
    s.Players = 3;
    // Queued before the hands because ApplySettings draws first: 2 mod 3 makes seat 2 the dealer.
    t.random.Script(2);
    t.g().ApplySettings(s);
    t.scriptDeal({"AC AD AH", "10C JD KH", "JC QC AS"});
    // The hands go to seats 2, 0 and 1, worth 77, 10 and 20 points. Each seat pays 1 from its 50,
    // so the tests begin with 49 apiece, a pot of 3 and seat 0 to act.
    ASSERT_TRUE(t.g().NewDeal());
    ASSERT_EQ(t.g().Current, &t.seat(0));
  }
};

TEST_F(ThreeSeats, TheDealersBetEndsTheSet) {
  t.turn(DecisionBet);
  EXPECT_EQ(t.run.SetBetCounter, 1);
  t.next();
  t.turn(DecisionBet);
  EXPECT_EQ(t.run.SetBetCounter, 2);
  EXPECT_EQ(t.g().SetNumber, 1);
  t.next();
  t.turn(DecisionBet);
  // The third bet is the dealer's, so the set closes and the counter returns to 0 instead of
  // reaching 3. The pot is three stakes plus three bets.
  EXPECT_EQ(t.g().SetNumber, 2);
  EXPECT_EQ(t.run.SetBetCounter, 0);
  EXPECT_EQ(t.g().Pot, 6);
}

TEST_F(ThreeSeats, AfterTheDealerDroppedOnlyTheCountEndsASet) {
  t.turn(DecisionBet);
  t.next();
  t.turn(DecisionBet);
  t.next();
  // Two bets are in when this drop leaves two seats, so the set closes at once. With the dealer
  // gone, seat 0's next bet makes 1 of 2 and seat 1's completes the set.
  t.turn(DecisionDrop);
  EXPECT_EQ(t.g().SetNumber, 2);
  EXPECT_EQ(t.run.SetBetCounter, 0);
  EXPECT_EQ(t.g().RingCount, 2);
  EXPECT_TRUE(t.g().DealActive);
  t.next();
  t.turn(DecisionBet);
  EXPECT_EQ(t.g().SetNumber, 2);
  t.next();
  t.turn(DecisionBet);
  EXPECT_EQ(t.g().SetNumber, 3);
  EXPECT_EQ(t.run.SetBetCounter, 0);
}

TEST_F(ThreeSeats, ARaisedBetIsWhatEverySeatPays) {
  t.g().SetBet(3);
  t.turn(DecisionBet);
  t.next();
  t.turn(DecisionBet);
  EXPECT_EQ(t.seat(0).Money, 46);
  EXPECT_EQ(t.seat(1).Money, 46);
  EXPECT_EQ(t.g().Pot, 9);
}

TEST_F(ThreeSeats, TheLastSeatLeftTakesThePotAndDealsNext) {
  t.turn(DecisionBet);  // seat 0 pays 1, pot 4
  t.next();
  t.turn(DecisionDrop);
  EXPECT_TRUE(t.g().DealActive);
  t.next();
  // Set by hand so that the 0 expected after the deal proves a reset.
  t.run.SetBetCounter = 1;
  t.turn(DecisionDrop);  // seat 2 leaves seat 0 alone
  EXPECT_FALSE(t.g().DealActive);
  EXPECT_EQ(t.g().RingHead, &t.seat(0));
  EXPECT_EQ(t.seat(0).Money, 49 - 1 + 4);
  EXPECT_EQ(t.seat(0).Wins, 1);
  EXPECT_EQ(t.g().GamesPlayed, 1);
  EXPECT_EQ(t.g().Pot, 4);  // stays on show
  EXPECT_EQ(t.run.SetBetCounter, 0);
  EXPECT_FALSE(t.seat(1).InDeal);

  t.scriptDeal({"AC AD AH", "10C JD KH", "JC QC AS"});
  ASSERT_TRUE(t.g().NewDeal());
  EXPECT_EQ(t.g().Dealer, &t.seat(0));
  EXPECT_EQ(t.g().Current, &t.seat(1));
  // Three new stakes only. The 4 left on show was already paid to seat 0, so carrying it over
  // would hand it out twice.
  EXPECT_EQ(t.g().Pot, 3);
}

TEST_F(ThreeSeats, AnOpenWithOneBestHandPaysIt) {
  t.turn(DecisionBet);
  t.next();
  t.turn(DecisionOpen);  // seat 1 (20 points) pays and shows; seat 2 (77) wins
  EXPECT_FALSE(t.g().DealActive);
  EXPECT_FALSE(t.g().SvaraPending);
  EXPECT_EQ(t.g().Opener, &t.seat(1));
  EXPECT_EQ(t.g().RingHead, &t.seat(2));
  // Seat 0's bet and the opener's own payment raise the pot from 3 to 5 before the hands are
  // compared, and 77 takes it over 10 and 20.
  EXPECT_EQ(t.seat(2).Money, 49 + 5);
  EXPECT_EQ(t.seat(2).Wins, 1);
  EXPECT_EQ(t.seat(1).Money, 48);
  EXPECT_EQ(t.run.SetBetCounter, 0);
}

TEST_F(ThreeSeats, AnUnknownDecisionChangesNothing) {
  for (int32_t code : {int32_t{DecisionNone}, int32_t{3}, int32_t{-1}}) {
    const int32_t pot = t.g().Pot;
    EXPECT_FALSE(t.turn(code));
    EXPECT_EQ(t.g().Pot, pot);
    EXPECT_EQ(t.seat(0).Money, 49);
    EXPECT_EQ(t.g().RingCount, 3);
    EXPECT_EQ(t.g().SetNumber, 1);
    EXPECT_EQ(t.run.SetBetCounter, 0);
    EXPECT_TRUE(RingIs(t, 0, {0, 1, 2}));
  }
}

TEST(Controller, SetBetCounterSurvivesDealsSettingsAndNewGames) {
  Table t;
  // Not 0, since 0 would hide a reset. The end of a set or a deal clears the counter, but starting
  // a deal, applying settings or building a second game on the same run must not.
  t.run.SetBetCounter = 2;
  t.random.ClearScript();
  ASSERT_TRUE(t.g().NewDeal());
  EXPECT_EQ(t.run.SetBetCounter, 2);
  t.g().ApplySettings(t.limits);
  EXPECT_EQ(t.run.SetBetCounter, 2);
  TCardGameTarv another(t.limits, t.run);
  EXPECT_EQ(t.run.SetBetCounter, 2);
}

TEST(Controller, EndDealWithATiePaysNobody) {
  Table t;
  t.g().Pot = 12;
  t.g().DealActive = true;
  // This flag holds the pot back: the 12 is paid to nobody, yet the deal still counts in
  // GamesPlayed.
  t.g().SvaraPending = true;
  t.g().EndDeal();
  EXPECT_EQ(t.g().Pot, 12);
  EXPECT_EQ(t.g().GamesPlayed, 1);
  EXPECT_FALSE(t.g().DealActive);
  for (int i = 0; i < 5; ++i) {
    EXPECT_EQ(t.seat(i).Money, 50);
    EXPECT_EQ(t.seat(i).Wins, 0);
  }
}

TEST(Controller, ApplySettingsStartsANewGameForThePlayersOnly) {
  Table t;
  t.seat(0).Wins = 4;
  t.seat(3).Money = 7;
  t.seat(4).Money = 9;
  t.g().Pot = 6;
  t.g().GamesPlayed = 3;
  const TTableLimits s{.Players = 3, .StartMoney = 100, .MinBet = 2, .MaxBet = 20};
  t.random.Script(4);  // 4 mod 3: seat 1 deals first
  // Seats 3 and 4 lie outside the new count of 3 and keep their money, while wins, pot and games
  // played stay as they were. StartMoney becomes 100, but InitialMoney keeps the 50 from
  // construction.
  t.g().ApplySettings(s);
  EXPECT_EQ(t.g().SeatCount, 3);
  EXPECT_EQ(t.g().MinBet, 2);
  EXPECT_EQ(t.g().MaxBet, 20);
  EXPECT_EQ(t.g().StartMoney, 100);
  EXPECT_EQ(t.g().InitialMoney, 50);
  EXPECT_EQ(t.g().RingHead, &t.seat(1));
  EXPECT_TRUE(RingIs(t, 0, {0, 1, 2}));
  EXPECT_EQ(t.seat(0).Money, 100);
  EXPECT_EQ(t.seat(2).Money, 100);
  EXPECT_EQ(t.seat(3).Money, 7);
  EXPECT_EQ(t.seat(4).Money, 9);
  EXPECT_EQ(t.seat(0).Wins, 4);
  EXPECT_EQ(t.g().Pot, 6);
  EXPECT_EQ(t.g().GamesPlayed, 3);
}

struct OverCase {
  int32_t human;
  std::vector<int32_t> computers;  // seats 1..4
  int32_t seatCount;
  bool svaraDeal;
  bool svaraPending;
  int32_t expected;
};

class GameOver : public testing::TestWithParam<OverCase> {};

TEST_P(GameOver, AnswersFromTheMoneyOfThePlayers) {
  const OverCase& c = GetParam();
  // A seat needs 2 to stay in here, as the cases show: a human with 2 plays on, one with 1 is
  // broke.
  Table t(0, 50, 2);
  t.g().SeatCount = c.seatCount;
  t.seat(0).Money = c.human;
  // Seats past seatCount get money too. With seatCount 3, the two seats holding 50 are ignored,
  // and the human has won against 0 and 1.
  for (std::size_t i = 0; i < c.computers.size(); ++i) t.seat(static_cast<int>(i) + 1).Money = c.computers[i];
  t.g().SvaraDeal = c.svaraDeal;
  t.g().SvaraPending = c.svaraPending;
  EXPECT_EQ(t.g().GameOverState(), c.expected);
}

INSTANTIATE_TEST_SUITE_P(Cases, GameOver,
                         testing::Values(OverCase{2, {2, 0, 0, 0}, 5, false, false, GameOn},
                                         OverCase{1, {9, 9, 9, 9}, 5, false, false, HumanBroke},
                                         OverCase{2, {1, 1, 0, -3}, 5, false, false, HumanWon},
                                         // Seats past the players do not count.
                                         OverCase{2, {0, 1, 50, 50}, 3, false, false, HumanWon},
                                         OverCase{0, {0, 0, 0, 0}, 5, true, false, GameOn},
                                         // A pending tie owes its pot, so nobody has won or lost yet.
                                         OverCase{0, {9, 9, 9, 9}, 5, false, true, GameOn},
                                         OverCase{9, {0, 0, 0, 0}, 5, false, true, GameOn}),
                         // "Human2Seats3GivesHumanWon"
                         [](const testing::TestParamInfo<OverCase>& info) {
                           const OverCase& c = info.param;
                           const char* state = c.expected == HumanWon     ? "HumanWon"
                                               : c.expected == HumanBroke ? "HumanBroke"
                                                                          : "GameOn";
                           // The computers' money is not in the name, so two cases that differ
                           // only there would clash. A negative human amount would add a minus
                           // sign, which GoogleTest does not accept.
                           return "Human" + std::to_string(c.human) + "Seats" + std::to_string(c.seatCount) +
                                  (c.svaraDeal ? "SvaraDeal" : "") + (c.svaraPending ? "SvaraPending" : "") + "Gives" +
                                  state;
                         });

// A game restarted in the middle of a deal or a tie starts clean, and a dealer
// who can no longer pay the stake hands the deal on.

TEST(Restarts, AHeadLeftOutOfTheRingPassesTheDealOn) {
  Table t(3);
  t.seat(3).Money = 0;
  t.random.ClearScript();
  ASSERT_TRUE(t.g().NewDeal());
  // The head moves on to the next seat that can pay, and Dealer follows it. The pot is four
  // stakes, as seat 3 sits out.
  EXPECT_EQ(t.g().RingHead, &t.seat(4));
  EXPECT_EQ(t.g().Dealer, &t.seat(4));
  EXPECT_EQ(t.g().Current, &t.seat(0));
  EXPECT_EQ(t.g().Pot, 4);
}

TEST(Restarts, PassingTheDealWrapsToTheHuman) {
  Table t(3);
  t.seat(3).Money = 0;
  t.seat(4).Money = 0;
  t.random.ClearScript();
  ASSERT_TRUE(t.g().NewDeal());
  EXPECT_EQ(t.g().Dealer, &t.seat(0));
  EXPECT_EQ(t.g().Current, &t.seat(1));
}

TEST(Restarts, ATiedHeadThatBetEverythingDoesNotBreakTheNextGame) {
  // A Svara is pending with seat 3 at its head and broke; New Game is cancelled
  // (settings unchanged, the deal abandoned), then Deal.
  Table t;
  // The old ring holds only the tied seats. NewDeal has to rebuild it from the seats that can pay,
  // or 0, 2 and 4 would stay out.
  t.linkRing({1, 3});
  t.g().RingHead = &t.seat(3);
  t.seat(3).Money = 0;
  t.g().SvaraDeal = true;  // the re-deal was running when it was abandoned
  t.g().DealActive = false;
  t.random.ClearScript();
  ASSERT_TRUE(t.g().NewDeal());
  EXPECT_FALSE(t.g().SvaraDeal);
  EXPECT_EQ(t.g().Dealer, &t.seat(4));
  EXPECT_TRUE(RingIs(t, 0, {0, 1, 2, 4}));
}

TEST(Restarts, ApplySettingsDropsAPendingTie) {
  Table t;
  t.g().SvaraPending = true;
  t.g().SvaraDeal = true;
  t.g().ApplySettings(t.limits);
  EXPECT_FALSE(t.g().SvaraPending);
  EXPECT_FALSE(t.g().SvaraDeal);
  t.random.ClearScript();
  ASSERT_TRUE(t.g().NewDeal());
  EXPECT_FALSE(t.g().SvaraDeal);
  // With both flags down this is an ordinary deal, in which all five seats pay 1.
  EXPECT_EQ(t.g().Pot, 5);
}

}  // namespace
