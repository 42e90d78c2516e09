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

// Writes down every report; the table answers the questions from a queue.
struct Recorder final : TTableObserver {
  std::vector<std::string> steps;
  const TCardGameTarv* game = nullptr;

  void GameStarted() override { steps.push_back("new game"); }
  void TableRestored() override { steps.push_back("restored"); }
  void DealStarted() override { steps.push_back("deal"); }
  void DecisionMade(int seat) override {
    steps.push_back("seat " + std::to_string(seat) + " decides " +
                    std::to_string(game->Seats[static_cast<std::size_t>(seat)].Decision));
  }
  void SeatToAct(int seat) override { steps.push_back("seat " + std::to_string(seat) + " to act"); }
  void DealEnded(const TDealResult&) override { steps.push_back("end"); }
  void SvaraJoined(int seat) override { steps.push_back("seat " + std::to_string(seat) + " joined"); }
  void GameOver(int winner) override { steps.push_back("game over " + std::to_string(winner)); }
  void Tell(int seat, TNotice notice) override {
    steps.push_back("tell " + std::to_string(seat) + " " + std::to_string(static_cast<int>(notice)));
  }
  void Asked(int seat, TQuestion question) override {
    steps.push_back("ask " + std::to_string(seat) + " " + std::to_string(static_cast<int>(question)));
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
    recorder.game = &session.Game();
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

  // The person in seat 0 at his commands; a question he is asked takes the next answer
  // queued (No when none is) once the session's call has returned, as the window asks.
  TRefusal Deal() { return Answered(session.Deal(0)); }
  TRefusal Play() { return Answered(session.Play(0)); }
  TRefusal Drop() { return Answered(session.Drop(0)); }
  TRefusal Open() { return Answered(session.Open(0)); }
  void Resume() {
    session.ResumeComputerTurns();
    Answered(TRefusal::None);
  }
  void Restore(const std::function<void(TCardGameTarv&)>& writeSaved) {
    session.Restore(writeSaved, false);
    Answered(TRefusal::None);
  }

  TRefusal Answered(TRefusal refusal) {
    while (session.AskedSeat() >= 0) {
      const bool answer = !answers.empty() && answers.front();
      if (!answers.empty()) answers.erase(answers.begin());
      session.Answer(session.AskedSeat(), answer);
    }
    return refusal;
  }

  std::vector<bool> answers;
};

TEST(TableSession, ReportsEachStepOfADealInOrder) {
  SessionTable t(3, 2);
  t.ScriptDeal({Weak, Aces, Hand21});  // seat 2 deals, then seats 0 and 1
  ASSERT_EQ(t.Deal(), TRefusal::None);
  EXPECT_EQ(t.TakeSteps(), (std::vector<std::string>{"deal", "seat 0 to act"}));
  EXPECT_EQ(t.Open(), TRefusal::NotDealer);

  ASSERT_EQ(t.Play(), TRefusal::None);
  // The dealer's drop closes the first set; the turn is back with the human.
  EXPECT_EQ(t.TakeSteps(),
            (std::vector<std::string>{"seat 0 decides 0", "seat 1 decides 0", "seat 2 decides 1", "seat 0 to act"}));
  EXPECT_EQ(t.Deal(), TRefusal::DealRunning);

  ASSERT_EQ(t.Open(), TRefusal::None);
  EXPECT_EQ(t.TakeSteps(), (std::vector<std::string>{"seat 0 decides 2", "end"}));
  EXPECT_TRUE(t.session.CardsOpen());
  EXPECT_EQ(t.session.Game().Seats[0].Money, 50 - 1 - 1 - 1 + 6);
  EXPECT_EQ(t.Play(), TRefusal::NoDeal);
}

// The stake is the human's own until Play hands it over: the bet of the following seats.
TEST(TableSession, StakeRaisedByTheHumanIsTheBetTheOthersPay) {
  SessionTable t(2, 1);
  t.ScriptDeal({Hand21, Aces});  // seat 1 deals; the human acts first
  ASSERT_EQ(t.Deal(), TRefusal::None);
  EXPECT_EQ(t.session.Stake(0), 1);
  EXPECT_EQ(t.session.LowerStake(0), TRefusal::AtCurrentBet);
  ASSERT_EQ(t.session.RaiseStake(0), TRefusal::None);
  EXPECT_EQ(t.session.Stake(0), 2);
  EXPECT_EQ(t.session.Game().GetBet(), 1);

  t.TakeSteps();
  ASSERT_EQ(t.Play(), TRefusal::None);
  EXPECT_EQ(t.TakeSteps(), (std::vector<std::string>{"seat 0 decides 0", "seat 1 decides 0", "seat 0 to act"}));
  EXPECT_EQ(t.session.Game().Seats[1].Money, 50 - 1 - 2);
  EXPECT_EQ(t.session.Stake(0), 2);
}

// A tie ends the deal with the offer to the seat outside it; the offer costs half the pot.
TEST(TableSession, TieOffersTheSvaraToTheHumanOutsideIt) {
  SessionTable t(3, 0);
  t.answers = {true};
  t.ScriptDeal({Weak, Hand21, "AH KH 10S"});  // the human deals; seats 1 and 2 hold 21 each
  ASSERT_EQ(t.Deal(), TRefusal::None);
  ASSERT_EQ(t.Play(), TRefusal::None);
  ASSERT_EQ(t.Drop(), TRefusal::None);
  std::vector<std::string> steps = t.TakeSteps();
  ASSERT_GE(steps.size(), 3u);
  EXPECT_EQ(std::vector<std::string>(steps.end() - 3, steps.end()),
            (std::vector<std::string>{"end", "ask 0 1", "seat 0 joined"}));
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
      t.Deal();
      while (t.session.Game().DealActive || t.session.Waiting()) {
        if (t.session.ToAct(0)) {
          t.Drop();
        } else {
          t.Resume();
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
  t.answers = {true};
  t.ScriptDeal({Weak, Hand21, "AH KH 10S"});  // the human deals; seats 1 and 2 hold 21 each
  const auto betweenTurns = [&t] {
    EXPECT_TRUE(t.session.Waiting());
    EXPECT_FALSE(t.session.ToAct(0));
    EXPECT_EQ(t.Play(), TRefusal::NotYourTurn);
    EXPECT_EQ(t.Drop(), TRefusal::NotYourTurn);
    EXPECT_EQ(t.Open(), TRefusal::NotYourTurn);
    EXPECT_EQ(t.Deal(), TRefusal::DealRunning);
  };
  ASSERT_EQ(t.Deal(), TRefusal::None);
  EXPECT_EQ(t.TakeSteps(), (std::vector<std::string>{"deal", "waiting"}));
  betweenTurns();
  t.Resume();
  EXPECT_EQ(t.TakeSteps(), (std::vector<std::string>{"seat 1 decides 0", "waiting"}));
  t.Resume();
  EXPECT_EQ(t.TakeSteps(), (std::vector<std::string>{"seat 2 decides 0"}));
  betweenTurns();
  t.Resume();
  EXPECT_EQ(t.TakeSteps(), (std::vector<std::string>{"seat 0 to act"}));
  EXPECT_FALSE(t.session.Waiting());
  ASSERT_EQ(t.Play(), TRefusal::None);
  EXPECT_EQ(t.TakeSteps(), (std::vector<std::string>{"seat 0 decides 0", "waiting"}));
  while (!t.session.ToAct(0)) t.Resume();
  t.TakeSteps();
  ASSERT_EQ(t.Drop(), TRefusal::None);
  EXPECT_EQ(t.TakeSteps(), (std::vector<std::string>{"seat 0 decides 1", "waiting"}));
  while (t.session.Game().DealActive) t.Resume();
  // The last decision still moves: the end of the deal waits.
  EXPECT_EQ(t.TakeSteps().back().substr(0, 5), "seat ");
  betweenTurns();
  t.Resume();
  EXPECT_EQ(t.TakeSteps(), (std::vector<std::string>{"end"}));
  betweenTurns();
  t.Resume();
  EXPECT_EQ(t.TakeSteps(), (std::vector<std::string>{"ask 0 1", "seat 0 joined"}));
  EXPECT_FALSE(t.session.Waiting());
  EXPECT_EQ(t.Play(), TRefusal::NoDeal);
}

// A table put in place of the running one plays on from its own bet: a stake the human
// raised before does not carry over.
TEST(TableSession, RestoredTableStartsFromItsOwnBet) {
  SessionTable t(2, 1);
  t.ScriptDeal({Hand21, Aces});  // seat 1 deals; the human acts first
  ASSERT_EQ(t.Deal(), TRefusal::None);
  ASSERT_EQ(t.session.RaiseStake(0), TRefusal::None);
  ASSERT_EQ(t.session.Stake(0), 2);
  t.TakeSteps();
  t.Restore([](TCardGameTarv& game) { game.Bet = 3; });
  EXPECT_EQ(t.TakeSteps(), (std::vector<std::string>{"restored"}));
  EXPECT_EQ(t.session.Stake(0), 3);
}

// The Svara offer's warning speaks of the bets the player chose: it checks the minimum
// bet the game was started with, also when a restored table plays with another.
TEST(TableSession, SvaraOfferChecksTheMinimumBetTheGameWasStartedWith) {
  SessionTable t(3, 0);  // started with the minimum bet 1
  t.answers = {true};
  t.ScriptDeal({Weak, Hand21, "AH KH 10S"});  // the human deals; seats 1 and 2 hold 21 each
  ASSERT_EQ(t.Deal(), TRefusal::None);
  t.Restore([](TCardGameTarv& game) {
    game.MinBet = 5;
    game.Seats[0].Money = 8;
  });
  ASSERT_EQ(t.Play(), TRefusal::None);
  t.TakeSteps();
  ASSERT_EQ(t.Drop(), TRefusal::None);
  // The pot of 11 costs 5; the 7 left pay that and a bet of 1, not one of 5.
  std::vector<std::string> steps = t.TakeSteps();
  ASSERT_GE(steps.size(), 3u);
  EXPECT_EQ(std::vector<std::string>(steps.end() - 3, steps.end()),
            (std::vector<std::string>{"end", "ask 0 1", "seat 0 joined"}));
  EXPECT_EQ(t.session.Game().Seats[0].Money, 2);
}

TEST(TableSession, WatchingWaitsBeforeEachComputerSeat) {
  SessionTable t(3, 2);
  t.session.SetWatching(true);
  t.ScriptDeal({Weak, Hand21, "AH KH 10S"});  // seat 2 deals to the human first
  ASSERT_EQ(t.Deal(), TRefusal::None);
  ASSERT_EQ(t.Play(), TRefusal::None);
  EXPECT_EQ(t.TakeSteps(), (std::vector<std::string>{"deal", "seat 0 to act", "seat 0 decides 0", "waiting"}));
  EXPECT_EQ(t.Play(), TRefusal::NotYourTurn);
  EXPECT_EQ(t.Deal(), TRefusal::DealRunning);
  t.Resume();
  EXPECT_EQ(t.TakeSteps(), (std::vector<std::string>{"seat 1 decides 0", "waiting"}));
  t.Resume();
  EXPECT_EQ(t.TakeSteps(), (std::vector<std::string>{"seat 2 decides 1", "seat 0 to act"}));
}

}  // namespace

namespace {

// Seats 0 and 1 are people, seat 2 a classic computer.
TSeatRoles TwoPeople() {
  TSeatRoles roles = OnePersonTable(TPlayerKind::Classic);
  roles[1] = TSeatRole::Person();
  return roles;
}

// A broke person leaves the game and watches on while another person plays; the game
// ends when no person is left, or when one seat holds all the money.
TEST(TableSession, ABrokePersonLeavesWhileAnotherPlaysOn) {
  SessionTable t(3, 0);
  t.session.SetRoles(TwoPeople());
  t.session.MutableGame().Seats[0].Money = 0;
  ASSERT_EQ(t.session.Deal(1), TRefusal::None);
  EXPECT_EQ(t.TakeSteps().front(), "deal");
  // Seat 0 is dealt no hand; seat 1 plays, or has won if seat 2 dropped at once.
  const TPlayerView view = t.session.ViewOf(1);
  EXPECT_FALSE(view.Seats[0].InDeal);
  EXPECT_TRUE(view.Seats[1].InDeal);
  EXPECT_NE(t.session.Play(0), TRefusal::None);
  t.session.StopDeal();

  t.TakeSteps();
  t.session.MutableGame().Seats[1].Money = 0;
  EXPECT_EQ(t.session.Deal(1), TRefusal::None);
  EXPECT_EQ(t.TakeSteps(), (std::vector<std::string>{"game over 2"}));

  t.session.MutableGame().Seats[1].Money = 5;
  t.session.MutableGame().Seats[2].Money = 0;
  EXPECT_EQ(t.session.Deal(0), TRefusal::None);
  EXPECT_EQ(t.TakeSteps(), (std::vector<std::string>{"game over 1"}));
}

// Each seat's view holds its own cards and no other seat's until the hands are shown.
TEST(TableSession, AViewHoldsNoOtherHandBeforeTheShowDown) {
  SessionTable t(3, 0);
  t.session.SetRoles(TwoPeople());
  t.ScriptDeal({Weak, Aces, Hand21});  // seat 0 deals; seat 1 acts first
  ASSERT_EQ(t.session.Deal(0), TRefusal::None);
  for (int seat = 0; seat < 3; ++seat) {
    const TPlayerView view = t.session.ViewOf(seat);
    for (int other = 0; other < 3; ++other) {
      const TSeenSeat& seen = view.Seats[static_cast<std::size_t>(other)];
      EXPECT_EQ(seen.CardsSeen, other == seat);
      if (other != seat) {
        EXPECT_TRUE(seen.Cards[0].IsEmpty() && seen.Points == 0);
      }
    }
  }
  EXPECT_TRUE(t.session.ToAct(1));
  EXPECT_EQ(t.session.Play(0), TRefusal::NotYourTurn);
  EXPECT_EQ(t.session.RaiseStake(1), TRefusal::None);
  EXPECT_EQ(t.session.Stake(1), 2);
  EXPECT_EQ(t.session.Stake(0), 1);
  ASSERT_EQ(t.session.Open(1), TRefusal::NotDealer);
  ASSERT_EQ(t.session.Drop(1), TRefusal::None);
  // Seat 2 acts, then the dealer: an open ends the deal and shows the hands still in it.
  ASSERT_TRUE(t.session.ToAct(0));
  ASSERT_EQ(t.session.Open(0), TRefusal::None);
  const TPlayerView view = t.session.ViewOf(1);
  EXPECT_TRUE(view.CardsOpen);
  EXPECT_TRUE(view.Seats[0].CardsSeen);
  EXPECT_FALSE(view.Seats[1].InDeal);
}

}  // namespace
