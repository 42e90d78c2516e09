// SPDX-License-Identifier: GPL-3.0-or-later
// The roles at the table: one kind of computer player for every computer seat, taken up
// by the next deal or a loaded table.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/table_session.h"
#include "tests/engine/stacked_deck.h"

namespace {

struct Decisions final : TQuietObserver {
  std::vector<std::string> made;
  const TCardGameTarv* game = nullptr;
  void DecisionMade(int seat) override {
    made.push_back(std::to_string(seat) + ":" + std::to_string(game->Seats[static_cast<std::size_t>(seat)].Decision));
  }
};

// Two seats, seat 1 deals first so that the human acts first.
struct ChoiceTable : testing::Test {
  ChoiceTable() {
    limits.Players = 2;
    decisions.game = &session.Game();
    random.Script(1);
    session.NewGame(limits);
  }

  // Seat 1 holds 20 points: the classic player bets them in the first set, the tight one
  // drops them.
  void Deal() {
    StackDeck(random, session.Game().Deck, CardsNamed("JC QC AD 10C JD QS"));
    random.Script(0);  // nobody bluffs
    random.Script(0);
    ASSERT_EQ(session.Deal(0), TRefusal::None);
    ASSERT_TRUE(session.ToAct(0));
  }

  TRandom random{7};
  TSteppingClock clock{1'700'000'000};
  TRunContext run{random, clock};
  TTableLimits limits;
  Decisions decisions;
  TTableSession session{limits, run, decisions};
};

TEST_F(ChoiceTable, TakesEffectFromTheNextDeal) {
  Deal();
  session.SetRoles(OnePersonTable(TPlayerKind::Tight));
  ASSERT_EQ(session.Play(0), TRefusal::None);
  EXPECT_EQ(decisions.made, (std::vector<std::string>{"0:0", "1:0"}));
  ASSERT_EQ(session.Drop(0), TRefusal::None);  // seat 1 wins and deals next

  decisions.made.clear();
  Deal();
  ASSERT_EQ(session.Play(0), TRefusal::None);
  EXPECT_EQ(decisions.made, (std::vector<std::string>{"0:0", "1:1"}));
}

TEST_F(ChoiceTable, ALoadedTableIsPlayedByThePlayersChosenNow) {
  Deal();
  session.SetRoles(OnePersonTable(TPlayerKind::Tight));
  session.Restore([](TCardGameTarv&) {}, false);  // the same table, as if loaded
  ASSERT_EQ(session.Play(0), TRefusal::None);
  EXPECT_EQ(decisions.made, (std::vector<std::string>{"0:0", "1:1"}));
}

}  // namespace
