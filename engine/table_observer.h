// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>

struct TGamerTarv;

// What the table session tells the human outside the table's own labels.
enum class TNotice {
  TurnFailed,       // a turn was refused: the deal is abandoned
  DealFailed,       // a new deal could not be dealt
  CannotPayAtTurn,  // his turn, but the current bet is more than he has
  SvaraTooDear,     // he cannot pay half of the pot to join the Svara
};

// Why a running deal was given up before its end.
enum class TDealStop {
  NewGame,     // the human chose New Game
  Options,     // new options took effect in the middle of a deal
  Load,        // a saved game took the table's place
  Exit,        // the program closed
  TurnFailed,  // a turn was refused
};

// What the table session asks the human; the answer is Yes or No.
enum class TQuestion {
  RiskyBet,          // the stake is more than half of what he has: play it?
  JoinSvara,         // buy into the Svara for half of the pot?
  SvaraLeavesNoBet,  // joining would leave him too little for a bet; he stays out anyway
};

// Watches a table session. The session reports each step of a deal in the order it
// happens and waits for the report to return, so whatever the observer shows of one
// computer seat's decision is on screen before the next seat acts:
//
//   DealStarted, then DecisionMade for each turn (HumanToAct when the turn reaches
//   the human and play waits for his command), then DealEnded and, after a winner,
//   possibly GameOver; after a tie the session may Ask to join and then SvaraJoined.
//
// A deal given up before its end (New Game, new options, a load, the program closing, a
// refused turn) reports DealAbandoned in place of DealEnded, before anything else follows.
// Between two of these steps play may wait (see TTableSession::Waiting) until the
// observer lets it go on.
//
// GameStarted and TableRestored come between deals, or after the DealAbandoned of a deal
// that a new game or a loaded one ends; after TableRestored the deal, if one runs, goes
// on with the next report. Tell and Ask may come between any two reports. GameOver
// ends the session's part: the observer may start a new game from inside it.
class TTableObserver {
 public:
  virtual ~TTableObserver() = default;

  // A new game is set up: every seat has its starting money, nothing is dealt.
  virtual void GameStarted() = 0;
  // A saved table has taken the place of the running one.
  virtual void TableRestored() = 0;
  // New hands are dealt, the minimum bets paid, the dealer known.
  virtual void DealStarted() = 0;
  // The seat's decision is made and paid.
  virtual void DecisionMade(const TGamerTarv& seat) = 0;
  // The turn is the human's.
  virtual void HumanToAct() = 0;
  // The deal is over: every hand is open; the pot has a winner, or a Svara is pending.
  virtual void DealEnded() = 0;
  // The human has paid his way into the Svara.
  virtual void SvaraJoined() = 0;
  // The running deal is given up: its pot stays where it is, nobody is paid.
  virtual void DealAbandoned(TDealStop /*why*/) {}
  // The game is over: HumanWon or HumanBroke.
  virtual void GameOver(int32_t state) = 0;
  virtual void Tell(TNotice notice) = 0;
  virtual bool Ask(TQuestion question) = 0;
  // A computer seat is next and waits for ResumeComputerTurns: in watching mode, or
  // while the observer still shows the last step.
  virtual void ComputerTurnWaiting() {}
  // An observer that shows each step moving: true while it still shows the last one.
  // Play then waits for ResumeComputerTurns before it takes the next step.
  virtual bool StillShowing() { return false; }
};

// An observer that shows nothing and answers No, for tools that only play.
class TQuietObserver : public TTableObserver {
 public:
  void GameStarted() override {}
  void TableRestored() override {}
  void DealStarted() override {}
  void DecisionMade(const TGamerTarv&) override {}
  void HumanToAct() override {}
  void DealEnded() override {}
  void SvaraJoined() override {}
  void GameOver(int32_t) override {}
  void Tell(TNotice) override {}
  bool Ask(TQuestion) override { return false; }
};
