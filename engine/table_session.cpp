#include "engine/table_session.h"

#include <algorithm>

#include "engine/computer_player.h"
#include "engine/stake_rule.h"

TTableSession::TTableSession(const TTableLimits& limits, TRunContext& run, TTableObserver& observer)
    : limits_(limits), observer_(observer), game_(limits, run) {}

TRefusal TTableSession::Deal() {
  if (game_.DealActive) return TRefusal::DealRunning;
  if (CheckGameOver()) return TRefusal::None;
  cardsOpen_ = false;
  players_ = nextPlayers_;
  if (!game_.NewDeal()) {
    observer_.Tell(TNotice::DealFailed);
    return TRefusal::None;
  }
  stake_ = game_.GetBet();
  observer_.DealStarted();
  RunComputerTurns(false);
  return TRefusal::None;
}

TRefusal TTableSession::HumanMayAct() const {
  if (!game_.DealActive) return TRefusal::NoDeal;
  if (game_.Current != game_.Human) return TRefusal::NotYourTurn;
  return TRefusal::None;
}

TRefusal TTableSession::Play() {
  if (const TRefusal refusal = HumanMayAct(); refusal != TRefusal::None) return refusal;
  const TGamerTarv& human = *game_.Human;
  if (game_.GetBet() > human.Money) return TRefusal::CannotPayBet;
  if (2 * int64_t{stake_} > human.Money && !observer_.Ask(TQuestion::RiskyBet)) return TRefusal::None;
  // A stake above the current bet is a raise that the following seats must pay.
  game_.SetBet(stake_);
  HumanDecides(DecisionBet);
  return TRefusal::None;
}

TRefusal TTableSession::Drop() {
  if (const TRefusal refusal = HumanMayAct(); refusal != TRefusal::None) return refusal;
  HumanDecides(DecisionDrop);
  return TRefusal::None;
}

TRefusal TTableSession::Open() {
  if (const TRefusal refusal = HumanMayAct(); refusal != TRefusal::None) return refusal;
  const TGamerTarv& human = *game_.Human;
  if (!game_.MayOpen(human)) return TRefusal::NotDealer;
  // Open pays the current bet, whatever the stake.
  if (game_.GetBet() > human.Money) return TRefusal::CannotPayBet;
  HumanDecides(DecisionOpen);
  return TRefusal::None;
}

TRefusal TTableSession::RaiseStake() {
  if (!game_.DealActive) return TRefusal::None;
  switch (CheckRaise(stake_, game_.MinBet, game_.MaxBet, game_.Human->Money)) {
    case TRaiseCheck::AtMaxBet:
      return TRefusal::AtMaxBet;
    case TRaiseCheck::CannotPay:
      return TRefusal::CannotPayRaise;
    case TRaiseCheck::Allowed:
      break;
  }
  stake_ += game_.MinBet;
  return TRefusal::None;
}

TRefusal TTableSession::LowerStake() {
  if (!game_.DealActive) return TRefusal::None;
  if (stake_ <= game_.GetBet()) return TRefusal::AtCurrentBet;
  // Never below the current bet: Play would lower the stake the others paid.
  stake_ = std::max(stake_ - game_.MinBet, game_.GetBet());
  return TRefusal::None;
}

void TTableSession::StopDeal() { game_.DealActive = false; }

void TTableSession::NewGame(const TTableLimits& limits) {
  limits_ = limits;
  game_.ApplySettings(limits_);
  observer_.GameStarted();
}

void TTableSession::Restore(const std::function<void(TCardGameTarv&)>& writeSaved, bool cardsOpen) {
  writeSaved(game_);
  cardsOpen_ = cardsOpen;
  // A loaded deal is a new one to this table: the players chosen now finish it.
  players_ = nextPlayers_;
  // The stake of the game that was on the table before must not carry over.
  stake_ = game_.GetBet();
  observer_.TableRestored();
  // A deal saved while a computer seat was to act goes on at once.
  ResumeComputerTurns();
}

void TTableSession::ResumeComputerTurns() {
  if (ComputerActsNext()) RunComputerTurns(true);
}

void TTableSession::HumanDecides(int32_t decision) {
  TGamerTarv& human = *game_.Human;
  human.Decision = decision;
  if (PlayTurn(human)) RunComputerTurns(false);
}

// Runs until play waits: for the human's command, for the next deal after the end of
// this one, or in watching mode for ResumeComputerTurns before each computer seat acts
// (a resumed run lets the first one act at once).
void TTableSession::RunComputerTurns(bool resumed) {
  for (int turn = 0;; ++turn) {
    if (game_.Current == game_.Human && !humanPlaysAsComputer_) {
      PromptHumanTurn();
      return;
    }
    if (watching_ && !(resumed && turn == 0)) {
      observer_.ComputerTurnWaiting();
      return;
    }
    if (turn == MaxComputerTurns) {
      AbandonDeal();
      return;
    }
    if (!ComputerTurn()) return;
  }
}

// The turn of the seat Current, decided by the computer player. False when play
// stops here: the deal has ended or was abandoned.
bool TTableSession::ComputerTurn() {
  TGamerTarv* seat = game_.Current;
  if (seat == nullptr) {
    AbandonDeal();
    return false;
  }
  game_.DecideComputer(*seat, ComputerPlayer(players_), game_.Run().Random);
  ApplyFirstSetRule(game_, *seat);
  return PlayTurn(*seat);
}

// Carries out the decision of the seat Current and passes the turn on. False when play
// stops here: the turn was refused and the deal abandoned, or the deal has ended (a bet
// never ends it, an Open always does).
bool TTableSession::PlayTurn(TGamerTarv& seat) {
  if (!game_.DoTurn()) {
    AbandonDeal();
    return false;
  }
  Decided(seat);
  if (!game_.DealActive) {
    EndOfDeal();
    return false;
  }
  game_.Current = seat.Next;
  return true;
}

void TTableSession::Decided(TGamerTarv& seat) {
  if (seat.Decision == DecisionBet) stake_ = game_.GetBet();
  observer_.DecisionMade(seat);
}

void TTableSession::PromptHumanTurn() {
  observer_.HumanToAct();
  if (CheckGameOver()) return;
  // Only Drop can succeed now.
  if (game_.GetBet() > game_.Human->Money) observer_.Tell(TNotice::CannotPayAtTurn);
}

void TTableSession::EndOfDeal() {
  cardsOpen_ = true;
  observer_.DealEnded();
  if (game_.SvaraPending) {
    OfferSvara();
  } else {
    CheckGameOver();
  }
}

void TTableSession::OfferSvara() {
  TGamerTarv& human = *game_.Human;
  if (human.IsLinked()) return;  // he tied: he plays the re-deal anyway
  if (!observer_.Ask(TQuestion::JoinSvara)) return;
  const int32_t half = game_.Pot / 2;
  if (!human.CanPay(half)) {
    observer_.Tell(TNotice::SvaraTooDear);
    return;
  }
  // The minimum bet the game was started with, not the controller's: a loaded game may
  // carry another, and the warning speaks of the bets the player chose.
  const int64_t withBet = int64_t{half} + limits_.MinBet;
  if (!human.CanPay(static_cast<int32_t>(std::min<int64_t>(withBet, INT32_MAX)))) {
    observer_.Ask(TQuestion::SvaraLeavesNoBet);  // whatever the answer, he stays out
    return;
  }
  if (game_.JoinSvara(human)) observer_.SvaraJoined();
}

bool TTableSession::CheckGameOver() {
  // A re-deal is played out whatever the money.
  if (game_.SvaraDeal) return false;
  const int32_t state = game_.GameOverState();
  if (state != HumanWon && state != HumanBroke) return false;
  observer_.GameOver(state);
  return true;
}

void TTableSession::AbandonDeal() {
  game_.DealActive = false;
  observer_.Tell(TNotice::TurnFailed);
}
