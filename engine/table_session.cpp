// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/table_session.h"

#include <algorithm>
#include <cstddef>

#include "engine/computer_player.h"
#include "engine/ring_walk.h"
#include "engine/stake_rule.h"

namespace {
constexpr int GameGoesOn = -2;

bool ValidSeat(int seat) { return seat >= 0 && seat < SeatSlots; }
}  // namespace

TTableSession::TTableSession(const TTableLimits& limits, TRunContext& run, TTableObserver& observer)
    : limits_(limits),
      observer_(observer),
      game_(limits, run),
      roles_(OnePersonTable(TPlayerKind::Classic)),
      nextRoles_(roles_) {
  stakes_.fill(FirstStake);
}

int32_t TTableSession::Stake(int seat) const {
  return ValidSeat(seat) ? stakes_[static_cast<std::size_t>(seat)] : game_.GetBet();
}

bool TTableSession::IsPerson(int seat) const {
  return ValidSeat(seat) && roles_[static_cast<std::size_t>(seat)].IsPerson();
}

int TTableSession::PersonCount() const {
  const int seats = std::clamp<int32_t>(game_.SeatCount, 0, SeatSlots);
  int people = 0;
  for (int i = 0; i < seats; ++i) people += IsPerson(i) ? 1 : 0;
  return people;
}

bool TTableSession::ToAct(int seat) const {
  return IsPerson(seat) && game_.DealActive && game_.SeatIndexOf(game_.Current) == seat && !waiting_ && askedSeat_ < 0;
}

bool TTableSession::ComputerActsNext() const {
  if (!game_.DealActive) return false;
  // A damaged saved game's turn without a seat is the computer's, to be abandoned.
  return !IsPerson(game_.SeatIndexOf(game_.Current));
}

void TTableSession::SetRoles(const TSeatRoles& roles) {
  nextRoles_ = roles;
  if (!game_.DealActive) TakeRoles();
}

void TTableSession::TakeRoles() {
  roles_ = nextRoles_;
  // A broke seat 0 leaves the ring like any other once it is not the only person's.
  game_.KeepBrokeSeatZero = PersonCount() < 2;
}

TRefusal TTableSession::Deal(int seat) {
  if (!ValidSeat(seat) || askedSeat_ >= 0) return TRefusal::NotYourTurn;
  // While play waits, the deal is still on the table, its end too.
  if (game_.DealActive || waiting_) return TRefusal::DealRunning;
  TakeRoles();
  if (CheckGameOver()) return TRefusal::None;
  cardsOpen_ = false;
  if (!game_.NewDeal()) {
    observer_.Tell(-1, TNotice::DealFailed);
    return TRefusal::None;
  }
  stakes_.fill(game_.GetBet());
  observer_.DealStarted();
  next_ = TStep::Turn;
  GoOn(false);
  return TRefusal::None;
}

TRefusal TTableSession::PersonMayAct(int seat) const {
  if (!IsPerson(seat) || waiting_ || askedSeat_ >= 0) return TRefusal::NotYourTurn;
  if (!game_.DealActive) return TRefusal::NoDeal;
  if (game_.SeatIndexOf(game_.Current) != seat) return TRefusal::NotYourTurn;
  return TRefusal::None;
}

TRefusal TTableSession::Play(int seat) {
  if (const TRefusal refusal = PersonMayAct(seat); refusal != TRefusal::None) return refusal;
  const TGamerTarv& person = *game_.Current;
  if (game_.GetBet() > person.Money) return TRefusal::CannotPayBet;
  if (2 * int64_t{Stake(seat)} > person.Money) {
    Ask(seat, TQuestion::RiskyBet);
    return TRefusal::None;
  }
  // A stake above the current bet is a raise that the following seats must pay.
  game_.SetBet(Stake(seat));
  PersonDecides(seat, DecisionBet);
  return TRefusal::None;
}

TRefusal TTableSession::Drop(int seat) {
  if (const TRefusal refusal = PersonMayAct(seat); refusal != TRefusal::None) return refusal;
  PersonDecides(seat, DecisionDrop);
  return TRefusal::None;
}

TRefusal TTableSession::Open(int seat) {
  if (const TRefusal refusal = PersonMayAct(seat); refusal != TRefusal::None) return refusal;
  const TGamerTarv& person = *game_.Current;
  if (!game_.MayOpen(person)) return TRefusal::NotDealer;
  // Open pays the current bet, whatever the stake.
  if (game_.GetBet() > person.Money) return TRefusal::CannotPayBet;
  PersonDecides(seat, DecisionOpen);
  return TRefusal::None;
}

TRefusal TTableSession::RaiseStake(int seat) {
  if (!IsPerson(seat) || askedSeat_ >= 0) return TRefusal::NotYourTurn;
  if (!game_.DealActive) return TRefusal::None;
  int32_t& stake = stakes_[static_cast<std::size_t>(seat)];
  switch (CheckRaise(stake, game_.MinBet, game_.MaxBet, game_.Seats[static_cast<std::size_t>(seat)].Money)) {
    case TRaiseCheck::AtMaxBet:
      return TRefusal::AtMaxBet;
    case TRaiseCheck::CannotPay:
      return TRefusal::CannotPayRaise;
    case TRaiseCheck::Allowed:
      break;
  }
  stake += game_.MinBet;
  return TRefusal::None;
}

TRefusal TTableSession::LowerStake(int seat) {
  if (!IsPerson(seat) || askedSeat_ >= 0) return TRefusal::NotYourTurn;
  if (!game_.DealActive) return TRefusal::None;
  int32_t& stake = stakes_[static_cast<std::size_t>(seat)];
  if (stake <= game_.GetBet()) return TRefusal::AtCurrentBet;
  // Never below the current bet: Play would lower the stake the others paid.
  stake = std::max(stake - game_.MinBet, game_.GetBet());
  return TRefusal::None;
}

TRefusal TTableSession::Answer(int seat, bool yes) {
  if (askedSeat_ < 0 || seat != askedSeat_) return TRefusal::NotYourTurn;
  askedSeat_ = -1;
  switch (asked_) {
    case TQuestion::RiskyBet:
      if (yes) {
        game_.SetBet(Stake(seat));
        PersonDecides(seat, DecisionBet);
      }
      break;
    case TQuestion::JoinSvara:
      AnswerSvara(seat, yes);
      break;
    case TQuestion::SvaraLeavesNoBet:
      // Whatever the answer, he stays out; the offer goes on to the next person.
      OfferSvara(seat + 1);
      break;
  }
  return TRefusal::None;
}

void TTableSession::Ask(int seat, TQuestion question) {
  askedSeat_ = seat;
  asked_ = question;
  observer_.Asked(seat, question);
}

void TTableSession::StopDeal(TDealStop why) {
  ReportAbandoned(why);
  game_.DealActive = false;
  StopFlow();
}

void TTableSession::StopFlow() {
  next_ = TStep::None;
  waiting_ = false;
  askedSeat_ = -1;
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
  // A loaded deal is a new one to this table: the roles chosen now finish it.
  TakeRoles();
  // The stake of the game that was on the table before must not carry over.
  stakes_.fill(game_.GetBet());
  observer_.TableRestored();
  // A deal saved while a computer seat was to act goes on, after its pause when watched.
  if (ComputerActsNext()) {
    next_ = TStep::Turn;
    GoOn(false);
  }
}

void TTableSession::NewPot(int dealer) {
  StopDeal();
  const int seats = std::clamp<int32_t>(game_.SeatCount, 1, SeatSlots);
  for (int i = 0; i < seats; ++i) {
    TGamerTarv& seat = game_.Seats[static_cast<std::size_t>(i)];
    // A new deal clears the bluff flags of seats 1 to 4 only; a pot must not inherit the
    // last one's flag in seat 0 either.
    seat.Bluff = false;
    seat.Money = game_.StartMoney;
  }
  // A shuffle permutes the order the last deal left: the same seeds deal the same cards
  // only from the same order.
  game_.Deck = TPack();
  game_.RingHead = &game_.Seats[static_cast<std::size_t>(std::clamp(dealer, 0, seats - 1))];
  game_.SvaraPending = false;
}

void TTableSession::ResumeComputerTurns() {
  if (askedSeat_ >= 0) return;
  if (!waiting_) {
    if (!ComputerActsNext()) return;
    next_ = TStep::Turn;
  }
  GoOn(true);
}

void TTableSession::PersonDecides(int seat, int32_t decision) {
  TGamerTarv& person = game_.Seats[static_cast<std::size_t>(seat)];
  person.Decision = decision;
  PlayTurn(person);
  GoOn(false);
}

// Takes the deal's steps until play waits: for a person's command or answer, for the next
// deal after the end of this one, or for ResumeComputerTurns (a resumed run takes its
// first step at once).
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
          PromptPersonTurn(game_.SeatIndexOf(game_.Current));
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

// The turn of the seat Current, decided by its computer player.
void TTableSession::ComputerTurn() {
  TGamerTarv* seat = game_.Current;
  const int index = game_.SeatIndexOf(seat);
  if (index < 0) {
    AbandonDeal();
    return;
  }
  const TSeatRole& role = roles_[static_cast<std::size_t>(index)];
  game_.DecideComputer(*seat, *role.Player, role.Random != nullptr ? *role.Random : game_.Run().Random);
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
  if (seat.Decision == DecisionBet) stakes_.fill(game_.GetBet());
  observer_.DecisionMade(game_.SeatIndexOf(&seat));
}

void TTableSession::PromptPersonTurn(int seat) {
  observer_.SeatToAct(seat);
  if (CheckGameOver()) return;
  // Only Drop can succeed now.
  if (game_.GetBet() > game_.Seats[static_cast<std::size_t>(seat)].Money)
    observer_.Tell(seat, TNotice::CannotPayAtTurn);
}

void TTableSession::EndOfDeal() {
  cardsOpen_ = true;
  next_ = TStep::Settle;
  TDealResult result;
  result.Pot = game_.Pot;
  result.Svara = game_.SvaraPending;
  if (result.Svara) {
    WalkRing(game_.RingHead, [&](const TGamerTarv& seat) {
      result.Tied[static_cast<std::size_t>(result.TiedCount++)] = static_cast<int8_t>(game_.SeatIndexOf(&seat));
      return true;
    });
  } else {
    result.Winner = game_.SeatIndexOf(game_.RingHead);
  }
  observer_.DealEnded(result);
}

void TTableSession::Settle() {
  next_ = TStep::None;
  if (game_.SvaraPending) {
    OfferSvara(0);
  } else {
    CheckGameOver();
  }
}

// Each person outside the tie, in seat order from `from`, is asked in turn; a person in
// the tie plays the re-deal anyway.
void TTableSession::OfferSvara(int from) {
  const int seats = std::clamp<int32_t>(game_.SeatCount, 0, SeatSlots);
  for (int seat = std::max(from, 0); seat < seats; ++seat) {
    if (IsPerson(seat) && !game_.Seats[static_cast<std::size_t>(seat)].IsLinked()) {
      Ask(seat, TQuestion::JoinSvara);
      return;
    }
  }
}

void TTableSession::AnswerSvara(int seat, bool yes) {
  TGamerTarv& person = game_.Seats[static_cast<std::size_t>(seat)];
  const int32_t half = game_.Pot / 2;
  if (yes && !person.CanPay(half)) {
    observer_.Tell(seat, TNotice::SvaraTooDear);
  } else if (yes) {
    // The minimum bet the game was started with, not the controller's: a loaded game may
    // carry another, and the warning speaks of the bets the player chose.
    const int64_t withBet = int64_t{half} + limits_.MinBet;
    if (!person.CanPay(static_cast<int32_t>(std::min<int64_t>(withBet, INT32_MAX)))) {
      Ask(seat, TQuestion::SvaraLeavesNoBet);
      return;
    }
    if (game_.JoinSvara(person)) observer_.SvaraJoined(seat);
  }
  OfferSvara(seat + 1);
}

int TTableSession::GameEnd() const {
  // A tie, pending or being re-dealt, still owes its pot: the game goes on.
  if (game_.SvaraDeal || game_.SvaraPending) return GameGoesOn;
  const int seats = std::clamp<int32_t>(game_.SeatCount, 0, SeatSlots);
  // A table of computers alone is judged for seat 0, as the tools count their games.
  const bool people = PersonCount() > 0;
  int solvent = 0, last = -1;
  bool personIn = false;
  for (int i = 0; i < seats; ++i) {
    if (!game_.Seats[static_cast<std::size_t>(i)].CanPay(game_.MinBet)) continue;
    ++solvent;
    last = i;
    if (people ? IsPerson(i) : i == 0) personIn = true;
  }
  if (!personIn) return solvent == 1 ? last : -1;
  return solvent == 1 ? last : GameGoesOn;
}

bool TTableSession::CheckGameOver() {
  const int end = GameEnd();
  if (end == GameGoesOn) return false;
  observer_.GameOver(end);
  return true;
}

void TTableSession::AbandonDeal() {
  ReportAbandoned(TDealStop::TurnFailed);
  game_.DealActive = false;
  next_ = TStep::None;
  observer_.Tell(-1, TNotice::TurnFailed);
}

void TTableSession::ReportAbandoned(TDealStop why) {
  if (game_.DealActive) observer_.DealAbandoned(why);
}

TPlayerView TTableSession::ViewOf(int seat) const {
  TPlayerView view;
  view.Seat = std::clamp(seat, 0, SeatSlots - 1);
  view.Players = std::clamp<int32_t>(game_.SeatCount, 0, SeatSlots);
  view.DealRunning = game_.DealActive;
  view.CardsOpen = cardsOpen_;
  view.Dealer = game_.SeatIndexOf(game_.Dealer);
  view.ToAct = game_.DealActive ? game_.SeatIndexOf(game_.Current) : -1;
  view.Pot = game_.Pot;
  view.Bet = game_.GetBet();
  view.Stake = Stake(view.Seat);
  view.MinBet = game_.MinBet;
  view.MaxBet = game_.MaxBet;
  for (int i = 0; i < SeatSlots; ++i) {
    const TGamerTarv& gamer = game_.Seats[static_cast<std::size_t>(i)];
    TSeenSeat& seen = view.Seats[static_cast<std::size_t>(i)];
    seen.Seated = i < view.Players;
    // Seats beyond this game's players may still carry InDeal from an earlier, larger game.
    seen.InDeal = seen.Seated && gamer.InDeal;
    seen.Decision = gamer.Decision;
    seen.Money = gamer.Money;
    // A hand is shown at the show-down to everyone; before it, only to its own seat.
    seen.CardsSeen = i == view.Seat || (cardsOpen_ && seen.InDeal);
    if (!seen.CardsSeen) continue;
    std::copy_n(gamer.Hand.Cards.begin(), seen.Cards.size(), seen.Cards.begin());
    seen.Points = gamer.HandPoints;
  }
  if (game_.SvaraPending && !game_.DealActive) {
    WalkRing(game_.RingHead, [&](const TGamerTarv& tied) {
      view.Tied[static_cast<std::size_t>(view.TiedCount++)] = static_cast<int8_t>(game_.SeatIndexOf(&tied));
      return true;
    });
  }
  return view;
}
