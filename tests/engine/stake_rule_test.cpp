// SPDX-License-Identifier: GPL-3.0-or-later
// One rule for how far a stake may rise: the human's + and a computer seat's raise.
#include "engine/stake_rule.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/computer_player.h"
#include "engine/table_session.h"
#include "table_fixture.h"

namespace {

TEST(StakeRule, ARaiseStepNeedsRoomBelowTheMaximumAndTheMoneyForIt) {
  struct Case {
    int32_t stake, minBet, maxBet, money;
    TRaiseCheck expected;
  };
  const Case cases[] = {
      {1, 1, 5, 50, TRaiseCheck::Allowed},
      {4, 1, 5, 50, TRaiseCheck::Allowed},
      {5, 1, 5, 50, TRaiseCheck::AtMaxBet},
      {9, 1, 5, 50, TRaiseCheck::AtMaxBet},
      {4, 3, 5, 50, TRaiseCheck::Allowed},  // to 7: past the maximum by less than a minimum bet
      {4, 1, 5, 4, TRaiseCheck::CannotPay},
      {4, 1, 5, 5, TRaiseCheck::Allowed},
      {5, 1, 5, 0, TRaiseCheck::AtMaxBet},  // the maximum is tested first
      {INT32_MAX - 1, 10, INT32_MAX, INT32_MAX, TRaiseCheck::CannotPay},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(CheckRaise(c.stake, c.minBet, c.maxBet, c.money), c.expected)
        << c.stake << " " << c.minBet << " " << c.maxBet << " " << c.money;
  }
}

// StakeAllowed and HighestStake say in one step what raising one minimum bet at a time
// reaches.
TEST(StakeRule, AllowedStakesAreThoseTheStepsReach) {
  for (int32_t bet = 1; bet <= 8; ++bet) {
    for (int32_t minBet = 1; minBet <= 4; ++minBet) {
      for (int32_t maxBet = 1; maxBet <= 14; ++maxBet) {
        for (int32_t money = 0; money <= 20; ++money) {
          std::vector<int32_t> reached{bet};
          while (CheckRaise(reached.back(), minBet, maxBet, money) == TRaiseCheck::Allowed) {
            reached.push_back(reached.back() + minBet);
          }
          const auto where = [&] {
            return testing::Message() << bet << " " << minBet << " " << maxBet << " " << money;
          };
          EXPECT_EQ(HighestStake(bet, minBet, maxBet, money), reached.back()) << where();
          for (int32_t stake = 0; stake <= 30; ++stake) {
            const bool reachable = std::find(reached.begin(), reached.end(), stake) != reached.end();
            EXPECT_EQ(StakeAllowed(stake, bet, minBet, maxBet, money), reachable) << where() << " stake " << stake;
          }
        }
      }
    }
  }
}

TEST(StakeRule, ANonPositiveMinimumBetAllowsOnlyTheBet) {
  EXPECT_TRUE(StakeAllowed(3, 3, 0, 10, 50));
  EXPECT_FALSE(StakeAllowed(4, 3, 0, 10, 50));
  EXPECT_FALSE(StakeAllowed(4, 3, -1, 10, 50));
  EXPECT_EQ(HighestStake(3, 0, 10, 50), 3);
}

// Asks for the same stake whatever it sees.
struct Raiser final : TComputerPlayer {
  int32_t stake = 0;
  TChoice Decide(const TSeatView& view, TRandom&) const override { return {DecisionBet, stake, view.Bluff}; }
};

// Three seats, seat 0 deals: seat 1 acts first, then seat 2, then the human.
struct RaiseTable : Table {
  RaiseTable() {
    limits.Players = 3;
    random.Script(0);  // the first dealer of the new game
    g().ApplySettings(limits);
    scriptDeal({"10C JD QS", "AC AD AH", "KC KD KH"});
    g().NewDeal();
  }
};

TEST(ComputerRaise, IsTheBetTheFollowingSeatsPay) {
  RaiseTable t;
  Raiser raiser;
  raiser.stake = 4;
  ASSERT_EQ(t.indexOf(t.g().Current), 1);
  t.g().DecideComputer(t.seat(1), raiser, t.random);
  EXPECT_EQ(t.seat(1).Decision, DecisionBet);
  EXPECT_EQ(t.g().GetBet(), 4);
  ASSERT_TRUE(t.g().DoTurn());
  t.next();
  EXPECT_EQ(t.seat(1).Money, 50 - 1 - 4);

  // The classic player of seat 2 pays the raised bet.
  t.random.Script(1);
  t.g().DecideComputer(t.seat(2));
  ASSERT_EQ(t.seat(2).Decision, DecisionBet);
  ASSERT_TRUE(t.g().DoTurn());
  EXPECT_EQ(t.seat(2).Money, 50 - 1 - 4);
  EXPECT_EQ(t.g().Pot, 3 + 4 + 4);
}

TEST(ComputerRaise, BeyondWhatTheRuleAllowsIsNotMadeAndTheSeatBetsTheBet) {
  struct Case {
    int32_t stake;
    int32_t money;
  };
  // Maximum bet 5, minimum bet 1: 6 is beyond the maximum, 0 below the bet, and 4 more than
  // a seat with 3 can pay.
  for (const Case c : {Case{6, 50}, Case{100, 50}, Case{0, 50}, Case{4, 3}}) {
    RaiseTable t;
    t.seat(1).Money = c.money;
    Raiser raiser;
    raiser.stake = c.stake;
    t.g().DecideComputer(t.seat(1), raiser, t.random);
    EXPECT_EQ(t.seat(1).Decision, DecisionBet) << c.stake;
    EXPECT_EQ(t.g().GetBet(), 1) << c.stake;
  }
}

// The human's + reaches exactly the stakes a computer seat with the same money may bet.
TEST(ComputerRaise, ReachesNoFurtherThanTheHumansPlus) {
  for (const int32_t money : {2, 4, 9, 50}) {
    TRandom random(7);
    TSteppingClock clock(1'700'000'000);
    TRunContext run{random, clock};
    TTableLimits limits;
    limits.Players = 2;
    TQuietObserver observer;
    TTableSession session(limits, run, observer);
    random.Script(1);  // seat 1 deals: the human acts first
    session.NewGame(limits);
    StackDeck(random, session.MutableGame().Deck, CardsNamed("10C JD QS AC AD AH"));
    random.Script(0);
    random.Script(0);
    ASSERT_EQ(session.Deal(0), TRefusal::None);
    TCardGameTarv& game = session.MutableGame();
    ASSERT_TRUE(session.ToAct(0));
    game.Human->Money = money;

    std::vector<int32_t> plus{session.Stake(0)};
    while (session.RaiseStake(0) == TRefusal::None) plus.push_back(session.Stake(0));
    for (int32_t stake = 0; stake <= 12; ++stake) {
      const bool reached = std::find(plus.begin(), plus.end(), stake) != plus.end();
      EXPECT_EQ(game.ViewFor(*game.Human).MayStake(stake), reached) << "money " << money << " stake " << stake;
    }
  }
}

}  // namespace
