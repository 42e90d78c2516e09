// Seeded whole games in which every seat, the human's too, plays as the computer
// does and nobody buys into a Svara. Invariants are checked after every turn.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <string>

#include "table_fixture.h"

namespace {

constexpr std::array<int32_t, 13> LegalPoints = {10, 11, 20, 21, 22, 30, 31, 32, 33, 44, 55, 66, 77};

struct Playout {
  Table& t;
  int64_t startTotal = 0;

  TCardGameTarv& g() { return t.g(); }

  int64_t moneyOnTable() {
    int64_t total = 0;
    for (int i = 0; i < g().SeatCount; ++i) total += t.seat(i).Money;
    // The pot counts until it is paid out: during a deal and while a tie waits.
    if (g().DealActive || g().SvaraPending) total += g().Pot;
    return total;
  }

  testing::AssertionResult invariants() {
    TCardGameTarv& game = g();
    for (const TGamerTarv* ref : {game.RingHead, game.Dealer, game.Human, game.Current, game.Opener}) {
      if (ref != nullptr && t.indexOf(ref) < 0) return testing::AssertionFailure() << "reference outside Seats";
    }
    for (int i = 0; i < SeatSlots; ++i) {
      const TGamerTarv& s = t.seat(i);
      if ((s.Prev != nullptr && t.indexOf(s.Prev) < 0) || (s.Next != nullptr && t.indexOf(s.Next) < 0)) {
        return testing::AssertionFailure() << "seat " << i << " links outside Seats";
      }
    }
    if (moneyOnTable() != startTotal) {
      return testing::AssertionFailure() << "money " << moneyOnTable() << " instead of " << startTotal;
    }
    if (!game.DealActive) return testing::AssertionSuccess();

    // The ring through Current closes both ways, in rising seat order with one wrap.
    int linked = 0;
    int wraps = 0;
    const TGamerTarv* s = game.Current;
    do {
      if (s == nullptr || s->Next == nullptr || s->Next->Prev != s) {
        return testing::AssertionFailure() << "ring broken";
      }
      if (!s->InDeal) return testing::AssertionFailure() << "seat " << s->Index << " in the ring but not dealt";
      if (std::find(LegalPoints.begin(), LegalPoints.end(), s->HandPoints) == LegalPoints.end() ||
          s->HandPoints != ScoreHand(s->Hand)) {
        return testing::AssertionFailure() << "seat " << s->Index << " scores " << s->HandPoints;
      }
      if (s->Next->Index <= s->Index) ++wraps;
      s = s->Next;
      ++linked;
    } while (s != game.Current && linked <= SeatSlots);
    if (s != game.Current || wraps != 1) return testing::AssertionFailure() << "ring does not close in order";
    // A re-deal keeps counting the seats of the tied deal.
    if (game.SvaraDeal ? game.RingCount < linked : game.RingCount != linked) {
      return testing::AssertionFailure() << "RingCount " << game.RingCount << " with " << linked << " linked";
    }
    return testing::AssertionSuccess();
  }
};

struct Totals {
  int64_t deals = 0;
  int64_t svaras = 0;
  int capped = 0;
  int humanWon = 0;
  int humanBroke = 0;
};

void PlayGames(uint32_t seed, int games, Totals& totals) {
  Table t;
  t.random.ClearScript();
  t.clock = TSteppingClock(seed);
  constexpr int DealCap = 5000;
  constexpr int TurnCap = 1000;

  for (int game = 0; game < games; ++game) {
    GameSettings s;
    s.SetOptions(2 + game % 4, 1 + game % 3, 10, 5 + (game * 7) % 11, 0);
    t.g().ApplySettings(s);
    Playout p{t};
    p.startTotal = p.moneyOnTable();
    ASSERT_TRUE(p.invariants());

    int deals = 0;
    while (t.g().GameOverState() == GameOn && deals < DealCap) {
      ASSERT_TRUE(t.g().NewDeal());
      ++deals;
      ASSERT_TRUE(p.invariants()) << "after dealing, game " << game;
      int turns = 0;
      while (t.g().DealActive) {
        ASSERT_LT(++turns, TurnCap) << "deal does not end, game " << game;
        ASSERT_TRUE(t.computerTurn()) << "refused turn, game " << game;
        if (t.g().DealActive) t.next();
        ASSERT_TRUE(p.invariants()) << "game " << game << " deal " << deals << " turn " << turns;
      }
    }
    totals.deals += deals;
    totals.svaras += t.g().SvarasPlayed;
    if (deals == DealCap) ++totals.capped;
    if (t.g().GameOverState() == HumanWon) ++totals.humanWon;
    if (t.g().GameOverState() == HumanBroke) ++totals.humanBroke;
    t.g().SvarasPlayed = 0;
  }
}

TEST(Playout, SeededGamesKeepTheInvariantsAfterEveryTurn) {
  Totals totals;
  PlayGames(1'700'000'000, 2000, totals);
  if (HasFatalFailure()) return;
  RecordProperty("deals", std::to_string(totals.deals));
  RecordProperty("svaras", std::to_string(totals.svaras));
  // The games are varied enough to mean something: both endings and some ties occur.
  EXPECT_GT(totals.humanWon, 0);
  EXPECT_GT(totals.humanBroke, 0);
  EXPECT_GT(totals.svaras, 0);
  EXPECT_LT(totals.capped, 20);  // a game of thousands of deals is possible but rare
}

}  // namespace
