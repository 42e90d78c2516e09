// SPDX-License-Identifier: GPL-3.0-or-later
// States that play never reaches (a saved game may hold anything): every
// operation must neither crash, nor overflow, nor loop without end. Run under
// AddressSanitizer and UndefinedBehaviorSanitizer in the sanitizer build.
#include <gtest/gtest.h>

#include <limits>
#include <random>

#include "engine/computer_player.h"
#include "table_fixture.h"

namespace {

constexpr int32_t Min32 = std::numeric_limits<int32_t>::min();
constexpr int32_t Max32 = std::numeric_limits<int32_t>::max();

// All draws come from one seeded generator, so a run repeats with the same standard library.
// Adding, removing or reordering a draw changes every state and operation after it.
class Chaos {
 public:
  explicit Chaos(uint32_t seed) : gen_(seed) {}

  // Both bounds of the distribution are inclusive, hence n - 1; n must be at least 1.
  int pick(int n) { return std::uniform_int_distribution<int>(0, n - 1)(gen_); }
  bool coin() { return pick(2) == 0; }

  // Half the draws are picked from the list, which holds the int32 limits and their neighbours,
  // where unchecked sums overflow. The rest are small amounts from -100 to 100.
  int32_t amount() {
    static constexpr int32_t extremes[] = {Min32, Min32 + 1, -1000, -1, 0, 1, 2, 5, 50, 1000, Max32 - 1, Max32};
    if (coin()) return extremes[pick(std::size(extremes))];
    return std::uniform_int_distribution<int32_t>(-100, 100)(gen_);
  }

  // The first thirteen values are scores a hand can have; the last four are not.
  int32_t points() {
    static constexpr int32_t values[] = {10, 11, 20, 21, 22, 30, 31, 32, 33, 44, 55, 66, 77, 0, -5, 23, Max32};
    return values[pick(std::size(values))];
  }

  // The one extra outcome stands for null. Every other result is a seat of this table, so stray
  // pointers found later come from the operations, not from the scrambling.
  TGamerTarv* seatOrNull(Table& t) {
    const int i = pick(SeatSlots + 1);
    return i == SeatSlots ? nullptr : &t.seat(i);
  }

  Card card() {
    // One card in eight gets arbitrary fields. The range -128 to 127 is all that int8_t holds, so
    // the casts change nothing.
    if (pick(8) == 0)
      return Card{static_cast<int8_t>(pick(256) - 128), static_cast<int8_t>(pick(256) - 128),
                  static_cast<int8_t>(pick(256) - 128)};
    return TPack().Cards[static_cast<std::size_t>(pick(21))];
  }

  // Each field is drawn on its own, so they need not agree: links may be one-sided, RingCount may
  // not match the ring, and MinBet may exceed MaxBet.
  void scramble(Table& t) {
    TCardGameTarv& g = t.g();
    for (int i = 0; i < SeatSlots; ++i) {
      TGamerTarv& s = t.seat(i);
      s.Prev = seatOrNull(t);
      s.Next = seatOrNull(t);
      s.Money = amount();
      s.Wins = amount();
      s.Index = pick(12) - 3;
      s.Decision = pick(5) == 0 ? amount() : pick(3);
      s.HandPoints = points();
      s.InDeal = coin();
      s.Bluff = coin();
      for (Card& c : s.Hand.Cards) c = card();
    }
    g.RingHead = seatOrNull(t);
    g.Dealer = seatOrNull(t);
    g.Human = seatOrNull(t);
    g.Current = seatOrNull(t);
    g.Opener = seatOrNull(t);
    g.RingCount = pick(3) == 0 ? amount() : pick(8);
    g.SeatCount = pick(3) == 0 ? amount() : pick(8);
    g.SetNumber = pick(3) == 0 ? amount() : pick(6);
    g.Bet = amount();
    g.MinBet = amount();
    g.MaxBet = amount();
    g.Pot = amount();
    g.StartMoney = amount();
    g.GamesPlayed = amount();
    g.SvarasPlayed = amount();
    g.DealActive = coin();
    g.SvaraDeal = coin();
    g.SvaraPending = coin();
    // Top runs from -10 to 29, which covers both sides of the 21 valid positions.
    g.Deck.Top = pick(40) - 10;
    g.Deck.Count = pick(5) == 0 ? amount() : 21;
    g.Deck.HasCards = coin();
    t.run.SetBetCounter = amount();
  }

  // Performs one random operation with no regard to whether the state allows it. Results are
  // ignored, since the operation only has to survive.
  void operate(Table& t) {
    TCardGameTarv& g = t.g();
    // The scripted number may lie far outside the range that the code drawing it expects.
    if (pick(20) == 0) t.random.Script(amount());
    switch (pick(18)) {
      case 0:
        g.NewDeal();
        break;
      case 1:
      case 2:
        g.DoTurn();
        break;
      case 3:
        // Next may be null or lead out of any proper ring, so later turns can start from there.
        if (g.Current != nullptr) g.Current = g.Current->Next;
        break;
      case 4:
        if (TGamerTarv* s = seatOrNull(t)) {
          g.DecideComputer(*s);
          ApplyFirstSetRule(g, *s);
        }
        break;
      case 5:
        if (TGamerTarv* s = seatOrNull(t)) g.JoinSvara(*s);
        break;
      case 6:
        g.GameOverState();
        break;
      case 7:
        g.CutToWinners(seatOrNull(t));
        break;
      case 8:
        g.BuildRing();
        break;
      case 9:
        if (TGamerTarv* s = seatOrNull(t)) g.PlaceJoiner(*s);
        break;
      case 10:
        g.EndDeal();
        break;
      case 11:
        if (TGamerTarv* s = seatOrNull(t)) g.DealHand(*s);
        break;
      case 12:
        g.ResetForDeal();
        break;
      case 13:
        g.DealSvara();
        break;
      case 14: {
        TTableLimits s;
        s.Players = pick(3) == 0 ? amount() : pick(8);
        s.MinBet = amount();
        s.MaxBet = amount();
        s.StartMoney = amount();
        g.ApplySettings(s);
        break;
      }
      case 15:
        if (TGamerTarv* s = seatOrNull(t)) s->Decision = pick(4);
        break;
      case 16:
        if (TGamerTarv* s = seatOrNull(t)) {
          g.DecideComputer(*s, ComputerPlayer(static_cast<TPlayerKind>(pick(4))), t.random);
          ApplyFirstSetRule(g, *s);
        }
        break;
      default:
        // Reached only for 17, and then one time in ten, so about once in 180 operations the whole
        // state is drawn afresh.
        if (pick(10) == 0) scramble(t);
        break;
    }
  }

 private:
  std::mt19937 gen_;
};

bool PointsIntoSeats(Table& t, const TGamerTarv* s) { return s == nullptr || t.indexOf(s) >= 0; }

// Runs 600 states of 200 operations each. The references are checked after every operation,
// because a stray pointer might do visible harm only much later; the state and operation numbers
// tell where it appeared.
TEST(Robustness, ScrambledStatesSurviveEveryOperation) {
  Chaos chaos(20240611);
  for (int state = 0; state < 600; ++state) {
    Table t;
    // Drops any draws the fixture has scripted, so that the operations do not begin with them.
    t.random.ClearScript();
    chaos.scramble(t);
    for (int op = 0; op < 200; ++op) {
      chaos.operate(t);
      TCardGameTarv& g = t.g();
      for (const TGamerTarv* ref : {g.RingHead, g.Dealer, g.Human, g.Current, g.Opener}) {
        ASSERT_TRUE(PointsIntoSeats(t, ref)) << "state " << state << " op " << op;
      }
      for (int i = 0; i < SeatSlots; ++i) {
        ASSERT_TRUE(PointsIntoSeats(t, t.seat(i).Prev));
        ASSERT_TRUE(PointsIntoSeats(t, t.seat(i).Next));
      }
    }
  }
}

TEST(Robustness, MissingSeatsMakeOperationsRefuse) {
  Table t;
  t.g().Current = nullptr;
  EXPECT_FALSE(t.g().DoTurn());
  EXPECT_EQ(t.g().CutToWinners(nullptr), nullptr);

  t.g().SvaraPending = true;
  t.g().RingHead = nullptr;
  EXPECT_FALSE(t.g().NewDeal());
  EXPECT_FALSE(t.g().DealActive);

  // Set again so that the table has a tie waiting whatever NewDeal left behind.
  t.g().SvaraPending = true;
  EXPECT_FALSE(t.g().JoinSvara(t.seat(0)));
}

// The links run 1, 2, 3, 2, 3 and so on, never back to seat 1. A walk that ends only on meeting
// its start would not end, so NewDeal has to notice this and fail.
TEST(Robustness, ARingThatDoesNotCloseFailsTheReDeal) {
  Table t;
  t.seat(1).Next = &t.seat(2);
  t.seat(2).Next = &t.seat(3);
  t.seat(3).Next = &t.seat(2);
  t.g().RingHead = &t.seat(1);
  t.g().SvaraPending = true;
  EXPECT_FALSE(t.g().NewDeal());
  EXPECT_FALSE(t.g().DealActive);
}

// The bet would push the pot above the upper limit and the seat's money below the lower one; both
// stay at their limits instead of wrapping round.
TEST(Robustness, AmountsAtTheLimitsSaturate) {
  Table t;
  t.g().Pot = Max32;
  t.g().Bet = Max32;
  t.seat(0).Money = Min32;
  t.g().Current = &t.seat(0);
  t.g().Dealer = &t.seat(1);
  EXPECT_TRUE(t.turn(DecisionBet));
  EXPECT_EQ(t.g().Pot, Max32);
  EXPECT_EQ(t.seat(0).Money, Min32);

  // With no tie waiting, EndDeal pays the pot to the seat at RingHead. Only 1 of it fits, so the
  // money stops at the limit.
  t.g().RingHead = &t.seat(2);
  t.seat(2).Money = Max32 - 1;
  t.g().SvaraPending = false;
  t.g().EndDeal();
  EXPECT_EQ(t.seat(2).Money, Max32);
}

TEST(Robustness, ADeckWithAStrayTopDealsNothingBeyondItsCards) {
  TPack deck;
  deck.Top = 40;
  EXPECT_EQ(deck.TakeCard(), nullptr);
  EXPECT_FALSE(deck.HasCards);
  // The failed take has cleared the flag. It is raised again so that the negative Top is what gets
  // tested, not an empty deck.
  deck.HasCards = true;
  deck.Top = -3;
  EXPECT_EQ(deck.TakeCard(), nullptr);
}

}  // namespace
