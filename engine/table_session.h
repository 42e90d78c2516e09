#pragma once

#include <cstdint>
#include <functional>

#include "engine/card_game.h"
#include "engine/player_kind.h"
#include "engine/table_limits.h"
#include "engine/table_observer.h"

// Why a command of the human was not carried out. None: it was, or there is nothing
// to tell (+ and - with no deal, or No to the risky-bet question).
enum class TRefusal {
  None,
  DealRunning,  // Deal while a deal runs
  NoDeal,       // Play, Drop or Open with no deal running
  NotYourTurn,
  CannotPayBet,    // the current bet is more than the human has
  NotDealer,       // Open in the first set by a human who did not deal, outside a re-deal
  AtMaxBet,        // + with the stake at the maximum bet or above
  CannotPayRaise,  // + would stake more than the human has
  AtCurrentBet,    // - with the stake at the current bet
};

// The bet Play uses before the first deal has set one.
inline constexpr int32_t FirstStake = 1;

// Far more computer turns than a deal can take without the human (confidence falls
// with every set): a run of computer turns that has not stopped by then is abandoned
// like a failed turn, so that a damaged saved game cannot hold the table for ever.
inline constexpr int MaxComputerTurns = 1000;

// A running game's flow at the table: the human's commands with their checks, the
// computer seats' turns up to the human's next turn or the end of the deal, the end
// of a deal with its Svara offer, and the end of the game. The window, the tools and
// the tests all drive it; it reports every step to its observer and never shows
// anything itself.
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
  // The bet Play will use: the current bet, raised or lowered by the human.
  int32_t Stake() const { return stake_; }
  // Every hand in the deal is shown face up: from the end of a deal to the next deal.
  bool CardsOpen() const { return cardsOpen_; }
  bool HumansTurn() const { return game_.DealActive && game_.Current == game_.Human && !waiting_; }
  // Play waits for ResumeComputerTurns before its next step: before a computer seat acts in
  // watching mode, or before any step while the observer still shows the last one. The
  // human's commands are then answered as between two computer turns.
  bool Waiting() const { return waiting_; }

  // The human's commands. Each refusal leaves everything as it was.
  TRefusal Deal();
  TRefusal Play();
  TRefusal Drop();
  TRefusal Open();
  TRefusal RaiseStake();
  TRefusal LowerStake();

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
  // Play goes on from where it waits; without a wait, the computer seats act if the next
  // turn is theirs.
  void ResumeComputerTurns();

  // Watching mode: before each computer seat acts, play waits for ResumeComputerTurns
  // (the observer hears of it), so that every decision can be followed.
  void SetWatching(bool on) { watching_ = on; }
  bool Watching() const { return watching_; }
  // A deal runs and the seat to act next is played by the computer.
  bool ComputerActsNext() const { return game_.DealActive && (game_.Current != game_.Human || humanPlaysAsComputer_); }
  // For tools and tests: the human's seat decides as the computer seats do, with no
  // prompt and no check of the end of the game between turns.
  void SetHumanPlaysAsComputer(bool on) { humanPlaysAsComputer_ = on; }
  // Who decides for the computer seats, from the next deal or loaded table on (a deal in
  // play keeps its players). Classic until set.
  void SetComputerPlayers(TPlayerKind kind) { nextPlayers_ = kind; }

 private:
  TRefusal HumanMayAct() const;
  void HumanDecides(int32_t decision);
  // The next step of a running deal's flow.
  enum class TStep {
    None,       // play waits for the human: his turn, or the next deal
    Turn,       // the seat Current acts, or the human is asked to
    EndOfDeal,  // the hands are shown and the result told
    Settle,     // the Svara is offered, or the end of the game checked
  };

  void GoOn(bool resumed);
  bool Holds(bool computersTurn) const;
  void ComputerTurn();
  bool PlayTurn(TGamerTarv& seat);
  void Decided(TGamerTarv& seat);
  void PromptHumanTurn();
  void EndOfDeal();
  void Settle();
  void OfferSvara();
  bool CheckGameOver();
  void AbandonDeal();
  void ReportAbandoned(TDealStop why);
  void StopFlow();

  TTableLimits limits_;
  TTableObserver& observer_;
  TCardGameTarv game_;
  int32_t stake_ = FirstStake;
  bool cardsOpen_ = false;
  bool watching_ = false;
  TStep next_ = TStep::None;
  bool waiting_ = false;
  bool humanPlaysAsComputer_ = false;
  TPlayerKind players_ = TPlayerKind::Classic;
  TPlayerKind nextPlayers_ = TPlayerKind::Classic;
};
