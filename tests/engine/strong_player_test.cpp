// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/strong_strategy.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "engine/pack.h"
#include "tests/engine/stacked_deck.h"

namespace {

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
        const int number = HandIndex({deck.Cards[a], deck.Cards[b], deck.Cards[c]});
        EXPECT_EQ(HandIndex({deck.Cards[c], deck.Cards[a], deck.Cards[b]}), number);
        numbers.insert(number);
      }
    }
  }
  EXPECT_EQ(numbers.size(), static_cast<std::size_t>(HandCount));
  EXPECT_EQ(*numbers.begin(), 0);
  EXPECT_EQ(*numbers.rbegin(), HandCount - 1);
  EXPECT_EQ(HandIndex(Hand("AC AC KS")), -1);
  EXPECT_EQ(HandIndex({Card{}, CardNamed("AC"), CardNamed("KS")}), -1);
  EXPECT_EQ(HandIndex({Card{4, RankAce, 11}, CardNamed("AC"), CardNamed("KS")}), -1);
}

TEST(StrongStrategy, TablesHoldOnlyStatesAndActionsThereAre) {
  EXPECT_TRUE(std::is_sorted(StrongPolicy.begin(), StrongPolicy.end(),
                             [](const TStrongEntry& a, const TStrongEntry& b) { return a.State <= b.State; }));
  for (const TStrongEntry& entry : StrongPolicy) {
    EXPECT_LT(entry.State, static_cast<uint32_t>(StrongStates));
    EXPECT_LT(entry.Action, StrongActions);
  }
  for (const uint8_t bits : StrongUpperHalf) EXPECT_LT(bits, 1 << MaxOpponents);
}

// Seat 2 of five decides in the second set; seat 4 deals.
TSeatView ViewOfSeat2() {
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
  EXPECT_TRUE(differs([](TSeatView& v) {
    v.History.Add({3, DecisionBet, 2, 3});  // seat 3 raised to 3
  }));
  EXPECT_FALSE(differs([](TSeatView& v) { v.History.Add({2, DecisionBet, 2, 3}); }));  // its own raise
  EXPECT_FALSE(differs([](TSeatView& v) { v.Pot = 40; }));
  // Sets from the fourth on, and bets from five minimum bets to nine, are one state each.
  const auto same = [&](auto change, auto changeToo) {
    TSeatView one = view;
    TSeatView other = view;
    change(one);
    changeToo(other);
    return StrongState(one, StrongUpperHalf) == StrongState(other, StrongUpperHalf);
  };
  EXPECT_TRUE(same([](TSeatView& v) { v.SetNumber = 4; }, [](TSeatView& v) { v.SetNumber = 9; }));
  EXPECT_TRUE(same([](TSeatView& v) { v.Bet = 5; }, [](TSeatView& v) { v.Bet = 9; }));
  EXPECT_FALSE(same([](TSeatView& v) { v.Bet = 9; }, [](TSeatView& v) { v.Bet = 10; }));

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
    if (choice.Decision == DecisionBet) {
      EXPECT_EQ(choice.Stake, c.stake) << c.what;
    }
  }
}

}  // namespace
