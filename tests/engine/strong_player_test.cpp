// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/strong_strategy.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "engine/gamer.h"
#include "engine/gamer_pack.h"
#include "engine/pack.h"
#include "engine/players.h"
#include "engine/random_source.h"
#include "tests/engine/stacked_deck.h"

namespace {

// Checks the computer player that decides from a precomputed table, following a decision from
// cards to choice. HandIndex numbers a hand, StrongState folds what a seat sees into one state
// number, StrongPolicy holds action weights by state, and StrongChoice turns an action into a
// decision the seat can make. The last test runs the whole path through Decide with scripted
// draws. Tests that need a seat's view start from ViewOfSeat2 and change copies of it, so a
// failure points to the changed field.
std::array<Card, 3> Hand(std::string_view names) {
  const std::vector<Card> cards = CardsNamed(names);
  return {cards.at(0), cards.at(1), cards.at(2)};
}

TEST(StrongStrategy, NumbersEveryHandOnceWhateverTheOrderOfItsCards) {
  const TPack deck;
  std::set<int> numbers;
  for (std::size_t a = 0; a < deck.Cards.size(); ++a) {
    for (std::size_t b = a + 1; b < deck.Cards.size(); ++b) {
      for (std::size_t c = b + 1; c < deck.Cards.size(); ++c) {
        // The loops keep a < b < c, so a hand comes up once; the rotated order c, a, b has to give
        // the same number.
        const int number = HandIndex({deck.Cards[a], deck.Cards[b], deck.Cards[c]});
        EXPECT_EQ(HandIndex({deck.Cards[c], deck.Cards[a], deck.Cards[b]}), number);
        numbers.insert(number);
      }
    }
  }
  // The set drops repeats, so this size together with a smallest number of 0 and a largest of
  // HandCount - 1 means the numbers run without gaps and can index an array.
  EXPECT_EQ(numbers.size(), static_cast<std::size_t>(HandCount));
  EXPECT_EQ(*numbers.begin(), 0);
  EXPECT_EQ(*numbers.rbegin(), HandCount - 1);
  // A repeated card, an empty card and suit 4 (suits run from 0 to 3) make no hand, and the answer
  // is -1 instead of some other hand's number.
  EXPECT_EQ(HandIndex(Hand("AC AC KS")), -1);
  EXPECT_EQ(HandIndex({Card{}, CardNamed("AC"), CardNamed("KS")}), -1);
  EXPECT_EQ(HandIndex({Card{4, RankAce, 11}, CardNamed("AC"), CardNamed("KS")}), -1);
}

// The shipped tables were computed for the encoding of decisions this build uses.
TEST(StrongStrategy, TablesAreTheEncodingsAndHoldOnlyStatesThereAre) {
  EXPECT_EQ(StrongTableEncoding, StrongEncodingDigest());
  EXPECT_FALSE(StrongPolicy.empty());
  // With <= as the comparison, two neighbours with equal states count as unsorted, so this demands
  // strictly rising states. Binary search by state relies on that order.
  EXPECT_TRUE(std::is_sorted(StrongPolicy.begin(), StrongPolicy.end(),
                             [](const TStrongEntry& a, const TStrongEntry& b) { return a.State <= b.State; }));
  for (const TStrongEntry& entry : StrongPolicy) {
    EXPECT_LT(entry.State, static_cast<uint32_t>(StrongStates));
    // Summed as int, because a uint8_t total would wrap past 255 and hide an excess.
    int sum = 0;
    for (const uint8_t w : entry.Weights) sum += w;
    EXPECT_LE(sum, 255) << entry.State;
  }
  // A byte holds one bit per possible number of opponents, so no bit at or above position
  // MaxOpponents may be set.
  for (const uint8_t bits : StrongUpperHalf) EXPECT_LT(bits, 1 << MaxOpponents);
}

// Seat 2 of five decides in the second set; seat 4 deals.
TSeatView ViewOfSeat2() {
  // The points must agree with the cards: AC and KC share a suit and make 11 + 10 = 21, while 10H
  // alone counts less.
  TSeatView view;
  view.Seat = 2;
  view.Hand = Hand("AC KC 10H");
  view.HandPoints = 21;
  view.Money = 50;
  view.Players = 5;
  view.Dealer = 4;
  view.Bet = 1;
  view.MinBet = 1;
  view.MaxBet = 5;
  view.SetNumber = 2;
  view.RingCount = 4;
  view.SeatsIn = 4;
  view.MayOpen = true;
  return view;
}

TEST(StrongStrategy, KnowsADecisionByWhatTheSeatSees) {
  const TSeatView view = ViewOfSeat2();
  const int state = StrongState(view, StrongUpperHalf);
  ASSERT_GE(state, 0);
  ASSERT_LT(state, StrongStates);
  // Changes a copy, so every check starts from the same view and tests the effect of its own
  // change.
  const auto differs = [&](auto change) {
    TSeatView other = view;
    change(other);
    return StrongState(other, StrongUpperHalf) != state;
  };
  EXPECT_TRUE(differs([](TSeatView& v) { v.SeatsIn = 3; }));
  EXPECT_TRUE(differs([](TSeatView& v) { v.HandPoints = 22; }));
  EXPECT_TRUE(differs([](TSeatView& v) { v.SetNumber = 3; }));
  EXPECT_TRUE(differs([](TSeatView& v) { v.Bet = 2; }));
  EXPECT_TRUE(differs([](TSeatView& v) { v.Dealer = 2; }));
  EXPECT_TRUE(differs([](TSeatView& v) { v.MayOpen = false; }));
  EXPECT_TRUE(differs([](TSeatView& v) { v.SvaraDeal = true; }));
  EXPECT_TRUE(differs([](TSeatView& v) { v.Money = 2; }));
  // The betting: a raise of another that waits for an answer, one answered, its own raise.
  const auto betting = [&](std::initializer_list<TDealMove> moves) {
    // The bet in the view stays 1 whatever moves are added, so differing states can come only from
    // the history.
    TSeatView other = view;
    for (const TDealMove& move : moves) other.History.Add(move);
    return StrongState(other, StrongUpperHalf);
  };
  const int waits = betting({{3, DecisionBet, 2, 3}});
  const int answered = betting({{3, DecisionBet, 2, 3}, {2, DecisionBet, 2, 3}});
  const int own = betting({{2, DecisionBet, 2, 3}});
  const int twice = betting({{3, DecisionBet, 2, 3}, {4, DecisionBet, 2, 4}});
  // Five numbers left in the set means that no two of the five situations share a state.
  EXPECT_EQ((std::set<int>{state, waits, answered, own, twice}.size()), 5u);
  EXPECT_EQ(betting({{3, DecisionBet, 2, 1}, {2, DecisionBet, 2, 1}}), state);  // bets of the minimum only
  // The pot has no part in the state: views that differ just in the pot get the same decision
  // weights.
  EXPECT_FALSE(differs([](TSeatView& v) { v.Pot = 40; }));
  // Sets from the fourth on, bets from five minimum bets to nine, and money from ten bets on
  // are one state each.
  const auto same = [&](auto change, auto changeToo) {
    TSeatView one = view;
    TSeatView other = view;
    change(one);
    changeToo(other);
    return StrongState(one, StrongUpperHalf) == StrongState(other, StrongUpperHalf);
  };
  EXPECT_TRUE(same([](TSeatView& v) { v.SetNumber = 4; }, [](TSeatView& v) { v.SetNumber = 9; }));
  EXPECT_TRUE(same(
      [](TSeatView& v) {
        // Money 100 keeps the money group fixed while the bet changes: it is 20 bets of 5, 11 of 9
        // and 10 of 10, ten or more each time. Any difference must therefore come from the bet.
        v.Bet = 5;
        v.Money = 100;
      },
      [](TSeatView& v) {
        v.Bet = 9;
        v.Money = 100;
      }));
  EXPECT_FALSE(same(
      [](TSeatView& v) {
        v.Bet = 9;
        v.Money = 100;
      },
      [](TSeatView& v) {
        v.Bet = 10;
        v.Money = 100;
      }));
  EXPECT_TRUE(same([](TSeatView& v) { v.Money = 10; }, [](TSeatView& v) { v.Money = 1000; }));

  // Views without a state: a score of 23, a seat with no opponent left, more seats than the table
  // has, and a hand holding one card twice. Lambdas without captures convert to plain function
  // pointers, which lets different ones share a list.
  for (const auto& none : std::initializer_list<void (*)(TSeatView&)>{
           [](TSeatView& v) { v.HandPoints = 23; }, [](TSeatView& v) { v.SeatsIn = 1; },
           [](TSeatView& v) { v.SeatsIn = 6; }, [](TSeatView& v) { v.Hand[1] = v.Hand[0]; }}) {
    TSeatView other = view;
    none(other);
    EXPECT_EQ(StrongState(other, StrongUpperHalf), -1);
  }
}

TEST(StrongStrategy, AnActionTheSeatMayNotTakeBecomesTheNearestItMay) {
  struct Case {
    const char* what;
    TStrongAction action;
    void (*change)(TSeatView&);
    int32_t decision;
    int32_t stake;
  };
  // With bet 1, minimum 1 and maximum 5, RaiseMax gives 5, but with money 3 it stops at 3. An
  // action that cannot be taken steps down: a raise to the plain bet, an open to a bet, and either
  // a bet or an open to a drop when there is no money.
  const Case cases[] = {
      {"raise one", TStrongAction::RaiseOne, [](TSeatView&) {}, DecisionBet, 2},
      {"raise to the maximum", TStrongAction::RaiseMax, [](TSeatView&) {}, DecisionBet, 5},
      {"raise at the maximum", TStrongAction::RaiseOne, [](TSeatView& v) { v.Bet = 5; }, DecisionBet, 5},
      {"raise past the money", TStrongAction::RaiseMax, [](TSeatView& v) { v.Money = 3; }, DecisionBet, 3},
      {"open", TStrongAction::Open, [](TSeatView&) {}, DecisionOpen, 1},
      {"open when it may not", TStrongAction::Open, [](TSeatView& v) { v.MayOpen = false; }, DecisionBet, 1},
      {"bet without the money", TStrongAction::Bet, [](TSeatView& v) { v.Money = 0; }, DecisionDrop, 1},
      {"open without the money", TStrongAction::Open, [](TSeatView& v) { v.Money = 0; }, DecisionDrop, 1},
      {"drop", TStrongAction::Drop, [](TSeatView&) {}, DecisionDrop, 1},
  };
  for (const Case& c : cases) {
    TSeatView view = ViewOfSeat2();
    c.change(view);
    const TChoice choice = StrongChoice(c.action, view);
    EXPECT_EQ(choice.Decision, c.decision) << c.what;
    // The stake matters for a bet alone; the stake column of the drop and open rows is not
    // compared.
    if (choice.Decision == DecisionBet) {
      EXPECT_EQ(choice.Stake, c.stake) << c.what;
    }
  }
}

// The strong player takes only decisions the seat may take, draws one number of the
// generator it is handed for each decision its table knows, and mixes its actions.
TEST(StrongPlayer, DecidesLegallyFromItsOwnGenerator) {
  const TComputerPlayer& strong = ComputerPlayer(TPlayerKind::Strong);
  const TPack deck;
  std::set<std::pair<int, int32_t>> made;
  int known = 0;
  // Steps through the deck three cards at a time, which gives 7 separate hands from 21 cards,
  // enough for a sample of states.
  for (std::size_t a = 0; a + 2 < deck.Cards.size(); a += 3) {
    for (const int32_t bet : {1, 2, 5}) {
      for (const bool raised : {false, true}) {
        TSeatView view = ViewOfSeat2();
        view.Hand = {deck.Cards[a], deck.Cards[a + 1], deck.Cards[a + 2]};
        TGamerPack pack;
        std::copy(view.Hand.begin(), view.Hand.end(), pack.Cards.begin());
        // Points are scored from the cards just dealt in; keeping the 21 of ViewOfSeat2 would
        // describe a hand that does not match its score.
        view.HandPoints = ScoreHand(pack);
        view.Bet = bet;
        if (raised) view.History.Add({3, DecisionBet, 2, bet});
        // A view without a state gives -1, which the cast turns into the largest uint32_t. Table
        // states lie below StrongStates, so the search misses it as it should.
        const bool inTable =
            std::binary_search(StrongPolicy.begin(), StrongPolicy.end(),
                               TStrongEntry{static_cast<uint32_t>(StrongState(view, StrongUpperHalf)), {}},
                               [](const TStrongEntry& x, const TStrongEntry& y) { return x.State < y.State; });
        known += inTable ? 1 : 0;
        // Fifteen draws from 0 to 238, spread over the range of the weights so that different
        // actions of a mixed state come up.
        for (int32_t draw = 0; draw < 255; draw += 17) {
          TRandom random;
          random.Script(draw);
          const TChoice choice = strong.Decide(view, random);
          // One number is scripted, so 0 left means the decision used it and 1 left means a state
          // outside the table was decided without drawing.
          EXPECT_EQ(random.ScriptedLeft(), inTable ? 0u : 1u);
          if (choice.Decision == DecisionBet) {
            EXPECT_TRUE(view.MayStake(choice.Stake)) << choice.Stake;
          } else {
            EXPECT_TRUE(choice.Decision == DecisionDrop || choice.Decision == DecisionOpen) << choice.Decision;
          }
          // Drops and opens are stored with stake 0, so whatever stake they carry cannot add to
          // the number of distinct choices.
          made.insert({choice.Decision, choice.Decision == DecisionBet ? choice.Stake : 0});
        }
      }
    }
  }
  // Guards the loop above: if no sampled view were in the table, the checks would pass without
  // testing a table decision.
  EXPECT_GT(known, 0);
  EXPECT_GE(made.size(), 3u);  // drops, bets and raises at least
}

}  // namespace
