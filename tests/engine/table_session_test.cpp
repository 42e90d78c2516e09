// SPDX-License-Identifier: GPL-3.0-or-later
// The table session's reports, in the order a window shows them, for scripted deals.
#include "engine/table_session.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/table_limits.h"
#include "tests/engine/stacked_deck.h"

namespace {

constexpr std::string_view Weak = "10C JD QS";    // 10: a computer drops it
constexpr std::string_view Aces = "AC AD AH";     // 77
constexpr std::string_view Hand21 = "AS KS 10H";  // 21: a computer bets it in the first set

// Writes down every report and answers questions from a queue (No when it is empty).
struct Recorder final : TTableObserver {
  std::vector<std::string> steps;
  std::vector<bool> answers;

  void GameStarted() override { steps.push_back("new game"); }
  void TableRestored() override { steps.push_back("restored"); }
  void DealStarted() override { steps.push_back("deal"); }
  void DecisionMade(const TGamerTarv& seat) override {
    steps.push_back("seat " + std::to_string(seat.Index) + " decides " + std::to_string(seat.Decision));
  }
  void HumanToAct() override { steps.push_back("human to act"); }
  void DealEnded() override { steps.push_back("end"); }
  void SvaraJoined() override { steps.push_back("joined"); }
  void GameOver(int32_t state) override { steps.push_back("game over " + std::to_string(state)); }
  void Tell(TNotice notice) override { steps.push_back("tell " + std::to_string(static_cast<int>(notice))); }
  bool Ask(TQuestion question) override {
    steps.push_back("ask " + std::to_string(static_cast<int>(question)));
    if (answers.empty()) return false;
    const bool answer = answers.front();
    answers.erase(answers.begin());
    return answer;
  }
  void ComputerTurnWaiting() override { steps.push_back("waiting"); }
  // An observer that shows each step moving, for as long as this is set.
  bool showing = false;
  bool StillShowing() override { return showing; }
};

// A session of `players` with seat `firstDealer` dealing first, money 50, bets 1 to 5.
struct SessionTable {
  TRandom random{7};
  TSteppingClock clock{1'700'000'000};
  TRunContext run{random, clock};
  Recorder recorder;
  TTableSession session{TTableLimits{}, run, recorder};

  SessionTable(int players, int firstDealer) {
    random.Script(firstDealer);
    session.NewGame({.Players = players});
    recorder.steps.clear();  // the set-up is not what the tests look at
  }

  // The next normal deal hands these out, dealer first; nobody bluffs.
  void ScriptDeal(std::initializer_list<std::string_view> hands) {
    StackDeck(random, session.Game().Deck, Concat(hands));
    for (std::size_t i = 0; i < hands.size(); ++i) random.Script(0);
  }

  std::vector<std::string> TakeSteps() { return std::exchange(recorder.steps, {}); }
};

TEST(TableSession, ReportsEachStepOfADealInOrder) {
  SessionTable t(3, 2);
  t.ScriptDeal({Weak, Aces, Hand21});  // seat 2 deals, then seats 0 and 1
  ASSERT_EQ(t.session.Deal(), TRefusal::None);
  EXPECT_EQ(t.TakeSteps(), (std::vector<std::string>{"deal", "human to act"}));
  EXPECT_EQ(t.session.Open(), TRefusal::NotDealer);

  ASSERT_EQ(t.session.Play(), TRefusal::None);
  // The dealer's drop closes the first set; the turn is back with the human.
  EXPECT_EQ(t.TakeSteps(),
            (std::vector<std::string>{"seat 0 decides 0", "seat 1 decides 0", "seat 2 decides 1", "human to act"}));
  EXPECT_EQ(t.session.Deal(), TRefusal::DealRunning);

  ASSERT_EQ(t.session.Open(), TRefusal::None);
  EXPECT_EQ(t.TakeSteps(), (std::vector<std::string>{"seat 0 decides 2", "end"}));
  EXPECT_TRUE(t.session.CardsOpen());
  EXPECT_EQ(t.session.Game().Seats[0].Money, 50 - 1 - 1 - 1 + 6);
  EXPECT_EQ(t.session.Play(), TRefusal::NoDeal);
}

// The stake is the human's own until Play hands it over: the bet of the following seats.
TEST(TableSession, StakeRaisedByTheHumanIsTheBetTheOthersPay) {
  SessionTable t(2, 1);
  t.ScriptDeal({Hand21, Aces});  // seat 1 deals; the human acts first
  ASSERT_EQ(t.session.Deal(), TRefusal::None);
  EXPECT_EQ(t.session.Stake(), 1);
  EXPECT_EQ(t.session.LowerStake(), TRefusal::AtCurrentBet);
  ASSERT_EQ(t.session.RaiseStake(), TRefusal::None);
  EXPECT_EQ(t.session.Stake(), 2);
  EXPECT_EQ(t.session.Game().GetBet(), 1);

  t.TakeSteps();
  ASSERT_EQ(t.session.Play(), TRefusal::None);
  EXPECT_EQ(t.TakeSteps(), (std::vector<std::string>{"seat 0 decides 0", "seat 1 decides 0", "human to act"}));
  EXPECT_EQ(t.session.Game().Seats[1].Money, 50 - 1 - 2);
  EXPECT_EQ(t.session.Stake(), 2);
}

// A tie ends the deal with the offer to the seat outside it; the offer costs half the pot.
TEST(TableSession, TieOffersTheSvaraToTheHumanOutsideIt) {
  SessionTable t(3, 0);
  t.recorder.answers = {true};
  t.ScriptDeal({Weak, Hand21, "AH KH 10S"});  // the human deals; seats 1 and 2 hold 21 each
  ASSERT_EQ(t.session.Deal(), TRefusal::None);
  ASSERT_EQ(t.session.Play(), TRefusal::None);
  ASSERT_EQ(t.session.Drop(), TRefusal::None);
  std::vector<std::string> steps = t.TakeSteps();
  ASSERT_GE(steps.size(), 3u);
  EXPECT_EQ(std::vector<std::string>(steps.end() - 3, steps.end()),
            (std::vector<std::string>{"end", "ask 1", "joined"}));
  EXPECT_TRUE(t.session.Game().SvaraPending);
  EXPECT_TRUE(t.session.Game().Seats[0].IsLinked());
}

// Watching and an observer that shows every step moving only space the steps out: every
// draw and every decision is the same; each computer seat but the first of a run waits to
// be let on, and with the moving observer every other step waits too.
TEST(TableSession, WaitsChangeNoDecision) {
  int waits = 0;
  const auto play = [&waits](bool watching, bool showing) {
    SessionTable t(5, 3);
    t.session.SetWatching(watching);
    t.recorder.showing = showing;
    std::vector<std::string> steps;
    for (int deal = 0; deal < 30 && t.session.Game().GameOverState() == GameOn; ++deal) {
      t.session.Deal();
      while (t.session.Game().DealActive || t.session.Waiting()) {
        if (t.session.HumansTurn()) {
          t.session.Drop();
        } else {
          t.session.ResumeComputerTurns();
        }
      }
    }
    for (std::string& step : t.TakeSteps()) {
      if (step == "waiting") {
        ++waits;
      } else {
        steps.push_back(std::move(step));
      }
    }
    steps.push_back("next draw " + std::to_string(t.random.Draw()));
    return steps;
  };
  const std::vector<std::string> classic = play(false, false);
  EXPECT_GT(classic.size(), 100u);
  EXPECT_EQ(waits, 0);
  EXPECT_EQ(play(true, false), classic);
  EXPECT_GT(waits, 30);
  waits = 0;
  EXPECT_EQ(play(false, true), classic);
  EXPECT_GT(waits, 30);
  EXPECT_EQ(play(true, true), classic);
}

// While the observer still shows a step moving, play waits before the next one, whoever
// takes it: a computer seat, the human's prompt, the end of the deal, the Svara offer.
// Meanwhile the human's commands get the answers they get between two computer turns.
TEST(TableSession, AMovingStepHoldsTheNext) {
  SessionTable t(3, 0);
  t.recorder.showing = true;
  t.recorder.answers = {true};
  t.ScriptDeal({Weak, Hand21, "AH KH 10S"});  // the human deals; seats 1 and 2 hold 21 each
  const auto betweenTurns = [&t] {
    EXPECT_TRUE(t.session.Waiting());
    EXPECT_FALSE(t.session.HumansTurn());
    EXPECT_EQ(t.session.Play(), TRefusal::NotYourTurn);
    EXPECT_EQ(t.session.Drop(), TRefusal::NotYourTurn);
    EXPECT_EQ(t.session.Open(), TRefusal::NotYourTurn);
    EXPECT_EQ(t.session.Deal(), TRefusal::DealRunning);
  };
  ASSERT_EQ(t.session.Deal(), TRefusal::None);
  EXPECT_EQ(t.TakeSteps(), (std::vector<std::string>{"deal", "waiting"}));
  betweenTurns();
  t.session.ResumeComputerTurns();
  EXPECT_EQ(t.TakeSteps(), (std::vector<std::string>{"seat 1 decides 0", "waiting"}));
  t.session.ResumeComputerTurns();
  EXPECT_EQ(t.TakeSteps(), (std::vector<std::string>{"seat 2 decides 0"}));
  betweenTurns();
  t.session.ResumeComputerTurns();
  EXPECT_EQ(t.TakeSteps(), (std::vector<std::string>{"human to act"}));
  EXPECT_FALSE(t.session.Waiting());
  ASSERT_EQ(t.session.Play(), TRefusal::None);
  EXPECT_EQ(t.TakeSteps(), (std::vector<std::string>{"seat 0 decides 0", "waiting"}));
  while (!t.session.HumansTurn()) t.session.ResumeComputerTurns();
  t.TakeSteps();
  ASSERT_EQ(t.session.Drop(), TRefusal::None);
  EXPECT_EQ(t.TakeSteps(), (std::vector<std::string>{"seat 0 decides 1", "waiting"}));
  while (t.session.Game().DealActive) t.session.ResumeComputerTurns();
  // The last decision still moves: the end of the deal waits.
  EXPECT_EQ(t.TakeSteps().back().substr(0, 5), "seat ");
  betweenTurns();
  t.session.ResumeComputerTurns();
  EXPECT_EQ(t.TakeSteps(), (std::vector<std::string>{"end"}));
  betweenTurns();
  t.session.ResumeComputerTurns();
  EXPECT_EQ(t.TakeSteps(), (std::vector<std::string>{"ask 1", "joined"}));
  EXPECT_FALSE(t.session.Waiting());
  EXPECT_EQ(t.session.Play(), TRefusal::NoDeal);
}

// A table put in place of the running one plays on from its own bet: a stake the human
// raised before does not carry over.
TEST(TableSession, RestoredTableStartsFromItsOwnBet) {
  SessionTable t(2, 1);
  t.ScriptDeal({Hand21, Aces});  // seat 1 deals; the human acts first
  ASSERT_EQ(t.session.Deal(), TRefusal::None);
  ASSERT_EQ(t.session.RaiseStake(), TRefusal::None);
  ASSERT_EQ(t.session.Stake(), 2);
  t.TakeSteps();
  t.session.Restore([](TCardGameTarv& game) { game.Bet = 3; }, false);
  EXPECT_EQ(t.TakeSteps(), (std::vector<std::string>{"restored"}));
  EXPECT_EQ(t.session.Stake(), 3);
}

// The Svara offer's warning speaks of the bets the player chose: it checks the minimum
// bet the game was started with, also when a restored table plays with another.
TEST(TableSession, SvaraOfferChecksTheMinimumBetTheGameWasStartedWith) {
  SessionTable t(3, 0);  // started with the minimum bet 1
  t.recorder.answers = {true};
  t.ScriptDeal({Weak, Hand21, "AH KH 10S"});  // the human deals; seats 1 and 2 hold 21 each
  ASSERT_EQ(t.session.Deal(), TRefusal::None);
  t.session.Restore(
      [](TCardGameTarv& game) {
        game.MinBet = 5;
        game.Seats[0].Money = 8;
      },
      false);
  ASSERT_EQ(t.session.Play(), TRefusal::None);
  t.TakeSteps();
  ASSERT_EQ(t.session.Drop(), TRefusal::None);
  // The pot of 11 costs 5; the 7 left pay that and a bet of 1, not one of 5.
  std::vector<std::string> steps = t.TakeSteps();
  ASSERT_GE(steps.size(), 3u);
  EXPECT_EQ(std::vector<std::string>(steps.end() - 3, steps.end()),
            (std::vector<std::string>{"end", "ask 1", "joined"}));
  EXPECT_EQ(t.session.Game().Seats[0].Money, 2);
}

TEST(TableSession, WatchingWaitsBeforeEachComputerSeat) {
  SessionTable t(3, 2);
  t.session.SetWatching(true);
  t.ScriptDeal({Weak, Hand21, "AH KH 10S"});  // seat 2 deals to the human first
  ASSERT_EQ(t.session.Deal(), TRefusal::None);
  ASSERT_EQ(t.session.Play(), TRefusal::None);
  EXPECT_EQ(t.TakeSteps(), (std::vector<std::string>{"deal", "human to act", "seat 0 decides 0", "waiting"}));
  EXPECT_EQ(t.session.Play(), TRefusal::NotYourTurn);
  EXPECT_EQ(t.session.Deal(), TRefusal::DealRunning);
  t.session.ResumeComputerTurns();
  EXPECT_EQ(t.TakeSteps(), (std::vector<std::string>{"seat 1 decides 0", "waiting"}));
  t.session.ResumeComputerTurns();
  EXPECT_EQ(t.TakeSteps(), (std::vector<std::string>{"seat 2 decides 1", "human to act"}));
}

}  // namespace
