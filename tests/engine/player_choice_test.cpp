// The choice of computer players at the table: one kind for every computer seat, taken up
// by the next deal.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/table_session.h"
#include "tests/engine/stacked_deck.h"

namespace {

struct Decisions final : TQuietObserver {
  std::vector<std::string> made;
  void DecisionMade(const TGamerTarv& seat) override {
    made.push_back(std::to_string(seat.Index) + ":" + std::to_string(seat.Decision));
  }
};

TEST(ComputerPlayersChoice, TakesEffectFromTheNextDeal) {
  TRandom random(7);
  TSteppingClock clock(1'700'000'000);
  TRunContext run{random, clock};
  TTableLimits limits;
  limits.Players = 2;
  Decisions decisions;
  TTableSession session(limits, run, decisions);
  random.Script(1);  // seat 1 deals first, the human acts first
  session.NewGame(limits);

  // Seat 1 holds 20 points: the classic player bets them in the first set, the tight one
  // drops them.
  const auto deal = [&] {
    StackDeck(random, session.MutableGame().Deck, CardsNamed("JC QC AD 10C JD QS"));
    random.Script(0);  // nobody bluffs
    random.Script(0);
    ASSERT_EQ(session.Deal(), TRefusal::None);
    ASSERT_TRUE(session.HumansTurn());
  };
  deal();
  session.SetComputerPlayers(TPlayerKind::Tight);
  ASSERT_EQ(session.Play(), TRefusal::None);
  EXPECT_EQ(decisions.made, (std::vector<std::string>{"0:0", "1:0"}));
  ASSERT_EQ(session.Drop(), TRefusal::None);  // seat 1 wins and deals next

  decisions.made.clear();
  deal();
  ASSERT_EQ(session.Play(), TRefusal::None);
  EXPECT_EQ(decisions.made, (std::vector<std::string>{"0:0", "1:1"}));
}

}  // namespace
