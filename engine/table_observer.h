// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <array>
#include <cstdint>

#include "engine/seat_view.h"

// What the table session tells a person (or everyone, seat -1) outside the table's
// own labels.
enum class TNotice {
  TurnFailed,       // a turn was refused: the deal is abandoned
  DealFailed,       // a new deal could not be dealt
  CannotPayAtTurn,  // his turn, but the current bet is more than he has
  SvaraTooDear,     // he cannot pay half of the pot to join the Svara
};

// Why a running deal was given up before its end.
enum class TDealStop {
  NewGame,     // a person chose New Game
  Options,     // new options took effect in the middle of a deal
  Load,        // a saved game took the table's place
  Exit,        // the program closed
  TurnFailed,  // a turn was refused
};

// What the table session asks a person; play stops until TTableSession::Answer.
enum class TQuestion {
  RiskyBet,          // the stake is more than half of what he has: play it?
  JoinSvara,         // buy into the Svara for half of the pot?
  SvaraLeavesNoBet,  // joining would leave him too little for a bet; he stays out anyway
};

// How a deal ended: a winner who took the pot, or a tie whose seats play a Svara for it.
struct TDealResult {
  bool Svara = false;
  int Winner = -1;  // the seat paid, -1 for none
  // The tied seats, in the order of the ring from its head (the order their names are told).
  std::array<int8_t, SeatSlots> Tied{};
  int TiedCount = 0;
  int32_t Pot = 0;
};

// Watches a table session. The session reports each step of a deal in the order it
// happens and waits for the report to return, so whatever the observer shows of one
// computer seat's decision is on screen before the next seat acts:
//
//   DealStarted, then DecisionMade for each turn (SeatToAct when the turn reaches a
//   person and play waits for his command), then DealEnded and, after a winner,
//   possibly GameOver; after a tie each person outside it may be Asked to join, and
//   SvaraJoined follows a join.
//
// A deal given up before its end (New Game, new options, a load, the program closing, a
// refused turn) reports DealAbandoned in place of DealEnded, before anything else follows.
// Between two of these steps play may wait (see TTableSession::Waiting) until the
// observer lets it go on, and after Asked it waits for the person's answer.
//
// GameStarted and TableRestored come between deals, or after the DealAbandoned of a deal
// that a new game or a loaded one ends; after TableRestored the deal, if one runs, goes
// on with the next report. Tell may come between any two reports. GameOver is the last
// report of the session's call: an observer must not start a new game from inside it.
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
  virtual void DecisionMade(int seat) = 0;
  // The turn is the person's at this seat.
  virtual void SeatToAct(int /*seat*/) {}
  // The deal is over: every hand is open; the pot has a winner, or a Svara is pending.
  virtual void DealEnded(const TDealResult& result) = 0;
  // The person at this seat has paid his way into the Svara.
  virtual void SvaraJoined(int /*seat*/) {}
  // The running deal is given up: its pot stays where it is, nobody is paid.
  virtual void DealAbandoned(TDealStop /*why*/) {}
  // The game is over: winner holds all the money, or -1 when no person is left in it.
  virtual void GameOver(int /*winner*/) {}
  // seat: the person told, or -1 for everyone.
  virtual void Tell(int /*seat*/, TNotice /*notice*/) {}
  // Play waits for the person at this seat to answer the question.
  virtual void Asked(int /*seat*/, TQuestion /*question*/) {}
  // A computer seat is next and waits for ResumeComputerTurns: in watching mode, or
  // while the observer still shows the last step.
  virtual void ComputerTurnWaiting() {}
  // An observer that shows each step moving: true while it still shows the last one.
  // Play then waits for ResumeComputerTurns before it takes the next step.
  virtual bool StillShowing() { return false; }
};

// An observer that shows nothing, for tools that only play.
class TQuietObserver : public TTableObserver {
 public:
  void GameStarted() override {}
  void TableRestored() override {}
  void DealStarted() override {}
  void DecisionMade(int) override {}
  void DealEnded(const TDealResult&) override {}
};
