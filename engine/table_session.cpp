#include "engine/table_session.h"

#include <algorithm>

#include "engine/computer_player.h"
#include "engine/stake_rule.h"

TTableSession::TTableSession(const TTableLimits& limits, TRunContext& run, TTableObserver& observer)
    : limits_(limits), observer_(observer), game_(limits, run) {}

TRefusal TTableSession::Deal() {
  // While play waits, the deal is still on the table, its end too.
  if (game_.DealActive || waiting_) return TRefusal::DealRunning;
  if (CheckGameOver()) return TRefusal::None;
  cardsOpen_ = false;
  players_ = nextPlayers_;
  if (!game_.NewDeal()) {
    observer_.Tell(TNotice::DealFailed);
    return TRefusal::None;
  }
  stake_ = game_.GetBet();
  observer_.DealStarted();
  next_ = TStep::Turn;
  GoOn(false);
  return TRefusal::None;
}

TRefusal TTableSession::HumanMayAct() const {
  if (waiting_) return TRefusal::NotYourTurn;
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

void TTableSession::StopDeal(TDealStop why) {
  ReportAbandoned(why);
  game_.DealActive = false;
  StopFlow();
}

void TTableSession::StopFlow() {
  next_ = TStep::None;
  waiting_ = false;
}

void TTableSession::NewGame(const TTableLimits& limits) {
  ReportAbandoned(TDealStop::Options);
  StopFlow();
  limits_ = limits;
  game_.ApplySettings(limits_);
  observer_.GameStarted();
}

void TTableSession::Restore(const std::function<void(TCardGameTarv&)>& writeSaved, bool cardsOpen) {
  ReportAbandoned(TDealStop::Load);
  StopFlow();
  writeSaved(game_);
  cardsOpen_ = cardsOpen;
  // A loaded deal is a new one to this table: the players chosen now finish it.
  players_ = nextPlayers_;
  // The stake of the game that was on the table before must not carry over.
  stake_ = game_.GetBet();
  observer_.TableRestored();
  // A deal saved while a computer seat was to act goes on, after its pause when watched.
  if (ComputerActsNext()) {
    next_ = TStep::Turn;
    GoOn(false);
  }
}

void TTableSession::ResumeComputerTurns() {
  if (!waiting_) {
    if (!ComputerActsNext()) return;
    next_ = TStep::Turn;
  }
  GoOn(true);
}

void TTableSession::HumanDecides(int32_t decision) {
  TGamerTarv& human = *game_.Human;
  human.Decision = decision;
  PlayTurn(human);
  GoOn(false);
}

// Takes the deal's steps until play waits: for the human's command, for the next deal
// after the end of this one, or for ResumeComputerTurns (a resumed run takes its first
// step at once).
void TTableSession::GoOn(bool resumed) {
  waiting_ = false;
  for (int step = 0, turns = 0; next_ != TStep::None; ++step) {
    const bool computersTurn = next_ == TStep::Turn && ComputerActsNext();
    if (!(resumed && step == 0) && Holds(computersTurn)) {
      waiting_ = true;
      if (computersTurn) observer_.ComputerTurnWaiting();
      return;
    }
    switch (next_) {
      case TStep::Turn:
        if (!computersTurn) {
          next_ = TStep::None;
          PromptHumanTurn();
        } else if (turns++ == MaxComputerTurns) {
          AbandonDeal();
        } else {
          ComputerTurn();
        }
        break;
      case TStep::EndOfDeal:
        EndOfDeal();
        break;
      case TStep::Settle:
        Settle();
        break;
      case TStep::None:
        break;
    }
  }
}

// Play waits before a step while the observer still shows the last one, and in watching
// mode before each computer seat acts.
bool TTableSession::Holds(bool computersTurn) const { return observer_.StillShowing() || (watching_ && computersTurn); }

// The turn of the seat Current, decided by the computer player.
void TTableSession::ComputerTurn() {
  TGamerTarv* seat = game_.Current;
  if (seat == nullptr) {
    AbandonDeal();
    return;
  }
  game_.DecideComputer(*seat, ComputerPlayer(players_), game_.Run().Random);
  ApplyFirstSetRule(game_, *seat);
  PlayTurn(*seat);
}

// Carries out the decision of the seat Current and passes the turn on; the deal ends
// after an Open, or when one seat is left, and is abandoned when the turn is refused.
// False when the deal does not go on with a next turn.
bool TTableSession::PlayTurn(TGamerTarv& seat) {
  if (!game_.DoTurn()) {
    AbandonDeal();
    return false;
  }
  Decided(seat);
  if (!game_.DealActive) {
    next_ = TStep::EndOfDeal;
    return false;
  }
  game_.Current = seat.Next;
  next_ = TStep::Turn;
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
  next_ = TStep::Settle;
  observer_.DealEnded();
}

void TTableSession::Settle() {
  next_ = TStep::None;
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
  ReportAbandoned(TDealStop::TurnFailed);
  game_.DealActive = false;
  next_ = TStep::None;
  observer_.Tell(TNotice::TurnFailed);
}

void TTableSession::ReportAbandoned(TDealStop why) {
  if (game_.DealActive) observer_.DealAbandoned(why);
}
