// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <array>
#include <cstdint>
#include <functional>

#include "engine/card_game.h"
#include "engine/player_view.h"
#include "engine/seat_role.h"
#include "engine/table_limits.h"
#include "engine/table_observer.h"

// Why a command of a person was not carried out. None: it was, or there is nothing
// to tell (+ and - with no deal, or No to the risky-bet question).
enum class TRefusal {
  None,
  DealRunning,     // Deal while a deal runs
  NoDeal,          // Play, Drop or Open with no deal running
  NotYourTurn,     // also: the seat is no person's, or play waits for another's answer
  CannotPayBet,    // the current bet is more than the person has
  NotDealer,       // Open in the first set by a person who did not deal, outside a re-deal
  AtMaxBet,        // + with the stake at the maximum bet or above
  CannotPayRaise,  // + would stake more than the person has
  AtCurrentBet,    // - with the stake at the current bet
};

// The bet Play uses before the first deal has set one.
inline constexpr int32_t FirstStake = 1;

// Far more computer turns than a deal can take without a person (confidence falls
// with every set): a run of computer turns that has not stopped by then is abandoned
// like a failed turn, so that a damaged saved game cannot hold the table for ever.
inline constexpr int MaxComputerTurns = 1000;

// A running game's flow at the table: each seat's role, the people's commands with their
// checks, the computer seats' turns up to a person's next turn or the end of the deal, the
// questions that wait for a person's answer, the end of a deal with its Svara offer, and
// the end of the game. The window, the tools and the tests all drive it; it reports every
// step to its observer, never shows anything itself and never waits for a front end.
class TTableSession {
 public:
  TTableSession(const TTableLimits& limits, TRunContext& run, TTableObserver& observer);
  TTableSession(const TTableSession&) = delete;
  TTableSession& operator=(const TTableSession&) = delete;

  const TCardGameTarv& Game() const { return game_; }
  // For the engine's own tools and tests, which set up states play would take long to
  // reach; the program changes the game only through the commands below.
  TCardGameTarv& MutableGame() { return game_; }
  // The limits the running game was started with; a loaded game keeps them.
  const TTableLimits& Limits() const { return limits_; }
  // The bet the person's Play will use: the current bet, raised or lowered by him.
  int32_t Stake(int seat) const;
  // Every hand in the deal is shown face up: from the end of a deal to the next deal.
  bool CardsOpen() const { return cardsOpen_; }
  // The person at the seat may act: his turn, and play waits for nothing else.
  bool ToAct(int seat) const;
  // Play waits for ResumeComputerTurns before its next step: before a computer seat acts in
  // watching mode, or before any step while the observer still shows the last one. The
  // people's commands are then answered as between two computer turns.
  bool Waiting() const { return waiting_; }
  // The seat whose answer play waits for, or -1.
  int AskedSeat() const { return askedSeat_; }
  // What the seat may see of the table now.
  TPlayerView ViewOf(int seat) const;

  // A person's commands, each by the seat that gives it. Each refusal leaves everything as
  // it was. Any seat may deal; the tools deal at tables of computers alone.
  TRefusal Deal(int seat);
  TRefusal Play(int seat);
  TRefusal Drop(int seat);
  TRefusal Open(int seat);
  TRefusal RaiseStake(int seat);
  TRefusal LowerStake(int seat);
  // The answer of the seat that play waits for; any other seat is refused.
  TRefusal Answer(int seat, bool yes);

  // New Game (or the program closing): the running deal, if any, is abandoned with its
  // pot and money as they are.
  void StopDeal(TDealStop why = TDealStop::NewGame);
  // A new game with these limits: every seat's money again, a new first dealer; a deal
  // that runs is reported abandoned for the new options.
  void NewGame(const TTableLimits& limits);
  // Puts a saved table in place of this one (writeSaved fills the controller from a
  // checked file; a running deal is reported abandoned first), reports it, and lets the
  // computer seats act if the turn is theirs, the first after its pause when watched.
  void Restore(const std::function<void(TCardGameTarv&)>& writeSaved, bool cardsOpen);
  // For the tools that compare players pot by pot: every seat has the game's start money
  // again and no bluff, no tie is pending, the deck lies in its first order, and the seat
  // `dealer` deals next.
  void NewPot(int dealer);
  // Play goes on from where it waits; without a wait, the computer seats act if the next
  // turn is theirs.
  void ResumeComputerTurns();

  // Watching mode: before each computer seat acts, play waits for ResumeComputerTurns
  // (the observer hears of it), so that every decision can be followed.
  void SetWatching(bool on) { watching_ = on; }
  bool Watching() const { return watching_; }
  // A deal runs and the seat to act next is played by the computer.
  bool ComputerActsNext() const;
  // Who plays each seat: at once between deals, else from the next deal or loaded table on
  // (a deal in play keeps its roles). A person in seat 0 and classic computers elsewhere
  // until set.
  void SetRoles(const TSeatRoles& roles);

 private:
  bool IsPerson(int seat) const;
  // The next step of a running deal's flow.
  enum class TStep {
    None,       // play waits for a person: his turn, his answer, or the next deal
    Turn,       // the seat Current acts, or its person is asked to
    EndOfDeal,  // the hands are shown and the result told
    Settle,     // the Svara is offered, or the end of the game checked
  };

  TRefusal PersonMayAct(int seat) const;
  void PersonDecides(int seat, int32_t decision);
  void GoOn(bool resumed);
  bool Holds(bool computersTurn) const;
  void ComputerTurn();
  bool PlayTurn(TGamerTarv& seat);
  void Decided(TGamerTarv& seat);
  void PromptPersonTurn(int seat);
  void EndOfDeal();
  void Settle();
  void OfferSvara(int from);
  void AnswerSvara(int seat, bool yes);
  void Ask(int seat, TQuestion question);
  bool CheckGameOver();
  // The game's end for the people at the table: -2 while it goes on, else the seat
  // holding all the money, or -1.
  int GameEnd() const;
  void AbandonDeal();
  void ReportAbandoned(TDealStop why);
  void StopFlow();
  void TakeRoles();
  int PersonCount() const;

  TTableLimits limits_;
  TTableObserver& observer_;
  TCardGameTarv game_;
  std::array<int32_t, SeatSlots> stakes_{};
  bool cardsOpen_ = false;
  bool watching_ = false;
  TStep next_ = TStep::None;
  bool waiting_ = false;
  int askedSeat_ = -1;
  TQuestion asked_ = TQuestion::RiskyBet;
  TSeatRoles roles_;
  TSeatRoles nextRoles_;
};
