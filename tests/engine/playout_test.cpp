// SPDX-License-Identifier: GPL-3.0-or-later
// Seeded whole games at a table session where every seat, the human's too, plays as
// the computer does and nobody buys into a Svara. Invariants are checked after every turn.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <string>

#include "engine/table_limits.h"
#include "engine/table_session.h"

namespace {

constexpr std::array<int32_t, 13> LegalPoints = {10, 11, 20, 21, 22, 30, 31, 32, 33, 44, 55, 66, 77};

// Checks the invariants after every step of play the session reports.
struct Playout final : TQuietObserver {
  const TCardGameTarv* game = nullptr;
  int64_t startTotal = 0;
  testing::AssertionResult verdict = testing::AssertionSuccess();
  bool refused = false;

  void DealStarted() override { Check(nullptr); }
  void DecisionMade(int seat) override { Check(&game->Seats[static_cast<std::size_t>(seat)]); }
  void Tell(int, TNotice) override { refused = true; }

  void Check(const TGamerTarv* acted) {
    if (verdict) verdict = invariants(acted);
  }

  int64_t moneyOnTable() const {
    int64_t total = 0;
    for (int i = 0; i < game->SeatCount; ++i) total += game->Seats[static_cast<std::size_t>(i)].Money;
    // The pot counts until it is paid out: during a deal and while a tie waits.
    if (game->DealActive || game->SvaraPending) total += game->Pot;
    return total;
  }

  testing::AssertionResult invariants(const TGamerTarv* acted) const {
    const auto inSeats = [this](const TGamerTarv* ref) { return ref == nullptr || game->SeatIndexOf(ref) >= 0; };
    for (const TGamerTarv* ref : {game->RingHead, game->Dealer, game->Human, game->Current, game->Opener}) {
      if (!inSeats(ref)) return testing::AssertionFailure() << "reference outside Seats";
    }
    for (int i = 0; i < SeatSlots; ++i) {
      const TGamerTarv& s = game->Seats[static_cast<std::size_t>(i)];
      if (!inSeats(s.Prev) || !inSeats(s.Next))
        return testing::AssertionFailure() << "seat " << i << " links outside Seats";
    }
    if (moneyOnTable() != startTotal) {
      return testing::AssertionFailure() << "money " << moneyOnTable() << " instead of " << startTotal;
    }
    if (!game->DealActive) return testing::AssertionSuccess();

    // The ring closes both ways, in rising seat order with one wrap. A seat that has
    // just dropped keeps its links to the ring it left.
    const TGamerTarv* first = acted == nullptr ? game->Current : (acted->IsLinked() ? acted : acted->Next);
    int linked = 0;
    int wraps = 0;
    const TGamerTarv* s = first;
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
    } while (s != first && linked <= SeatSlots);
    if (s != first || wraps != 1) return testing::AssertionFailure() << "ring does not close in order";
    // A re-deal keeps counting the seats of the tied deal.
    if (game->SvaraDeal ? game->RingCount < linked : game->RingCount != linked) {
      return testing::AssertionFailure() << "RingCount " << game->RingCount << " with " << linked << " linked";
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

void PlayGames(uint32_t seed, int games, Totals& totals, TPlayerKind players = TPlayerKind::Classic) {
  TSteppingClock clock(seed);
  TRandom random(7);
  TRunContext run{random, clock};
  Playout playout;
  TTableSession session(TTableLimits{}, run, playout);
  session.SetRoles(ComputerTable(players));
  const TCardGameTarv& game = session.Game();
  playout.game = &game;
  constexpr int DealCap = 5000;

  for (int g = 0; g < games; ++g) {
    session.NewGame({.Players = 2 + g % 4, .StartMoney = 5 + (g * 7) % 11, .MinBet = 1 + g % 3, .MaxBet = 10});
    playout.startTotal = playout.moneyOnTable();
    ASSERT_TRUE(playout.invariants(nullptr)) << "new game " << g;

    int deals = 0;
    while (game.GameOverState() == GameOn && deals < DealCap) {
      session.Deal(0);
      ++deals;
      ASSERT_FALSE(playout.refused) << "refused deal or turn, game " << g << " deal " << deals;
      ASSERT_TRUE(playout.verdict) << "game " << g << " deal " << deals;
    }
    totals.deals += deals;
    totals.svaras += game.SvarasPlayed;
    if (deals == DealCap) ++totals.capped;
    if (game.GameOverState() == HumanWon) ++totals.humanWon;
    if (game.GameOverState() == HumanBroke) ++totals.humanBroke;
    session.MutableGame().SvarasPlayed = 0;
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

// Every choice of computer players, raises included, keeps the table sound.
TEST(Playout, EveryKindOfComputerPlayerKeepsTheInvariants) {
  for (const TPlayerKind kind : {TPlayerKind::Easy, TPlayerKind::Strong, TPlayerKind::Tight}) {
    Totals totals;
    PlayGames(1'700'000'000, 300, totals, kind);
    if (HasFatalFailure()) return;
    EXPECT_GT(totals.humanWon + totals.humanBroke, 250) << static_cast<int>(kind);
  }
}
