// SPDX-License-Identifier: GPL-3.0-or-later
#include "game/table_presenter.h"

#include <algorithm>
#include <utility>

#include "engine/Tgamer.h"
#include "engine/chances.h"
#include "engine/table_session.h"
#include "game/program_view.h"
#include "game/user_interaction.h"
#include "game/words.h"
#include "settings/saved_game.h"
#include "texts/table_option_texts.h"

namespace {
std::string Number(int32_t value) { return std::to_string(value); }
}  // namespace

TTablePresenter::TTablePresenter(const TWords& words, TUserInteraction& ui, int seat)
    : words_(words), ui_(ui), seat_(std::clamp(seat, 0, Seats - 1)), bet_(Number(FirstStake)) {}

void TTablePresenter::Bind(TTableSession& session) { session_ = &session; }

TPlayerView TTablePresenter::View() const { return session_->ViewOf(seat_); }

const std::string& TTablePresenter::SeatName(int seat) const { return words_.Name(seat); }

TSeatShown TTablePresenter::Seat(int seat) const {
  const TPlayerView view = View();
  const TSeenSeat& seen = view.Seats.at(static_cast<std::size_t>(seat));
  TSeatShown shown;
  shown.Seated = seen.Seated;
  shown.HandShown = seen.InDeal;
  shown.FaceUp = seen.CardsSeen;
  shown.Cards = seen.Cards;
  return shown;
}

bool TTablePresenter::CardsOpen() const { return session_->CardsOpen(); }

bool TTablePresenter::PlayWaits() const { return session_->Waiting(); }

bool TTablePresenter::DealRunning() const { return View().DealRunning; }

int TTablePresenter::DealerSeat() const { return View().Dealer; }

uint16_t TTablePresenter::Language() const { return words_.Language(); }

void TTablePresenter::Deal() {
  Refuse(session_->Deal(seat_), true);
  FollowUp();
}

void TTablePresenter::Play() {
  Refuse(session_->Play(seat_), true);
  FollowUp();
}

// Drop's "Not your turn" is the one that does not name the player.
void TTablePresenter::Drop() {
  const TRefusal refusal = session_->Drop(seat_);
  Refuse(refusal, refusal != TRefusal::NotYourTurn);
  FollowUp();
}

// Open's "Not enough money" is the one that does not name the player.
void TTablePresenter::Open() {
  const TRefusal refusal = session_->Open(seat_);
  Refuse(refusal, refusal != TRefusal::CannotPayBet);
  FollowUp();
}

void TTablePresenter::RaiseStake() {
  const TRefusal refusal = session_->RaiseStake(seat_);
  ShowStake();
  Changed(TTableChange::Stake);
  Refuse(refusal, refusal != TRefusal::CannotPayRaise);
}

void TTablePresenter::LowerStake() {
  const TRefusal refusal = session_->LowerStake(seat_);
  ShowStake();
  Changed(TTableChange::Stake);
  Refuse(refusal, true);
}

void TTablePresenter::Answer(bool yes) {
  if (!question_) return;
  question_.reset();
  questionHandedOn_ = false;
  session_->Answer(seat_, yes);
  FollowUp();
}

void TTablePresenter::StartNewGame() {
  newGameAsked_ = true;
  if (view_) view_->OptionsRequested();
  newGameAsked_ = false;
}

void TTablePresenter::EndWait() {
  SetWaitingSeat(-1);
  session_->ResumeComputerTurns();
  FollowUp();
}

void TTablePresenter::FollowUp() {
  if (const std::optional<int> winner = std::exchange(gameOver_, std::nullopt)) {
    TellGameOver(*winner);
    if (seat_ == 0) {
      // The game is over: its deal is given up whatever the options bring.
      session_->StopDeal();
      SetWaitingSeat(-1);
      StartNewGame();
    }
  }
  // Handed on once: the front end may keep it for later.
  if (question_ && !questionHandedOn_) {
    questionHandedOn_ = true;
    if (view_) view_->QuestionWaiting();
  }
}

void TTablePresenter::Restore(const TSaveContents& saved) {
  SetWaitingSeat(-1);
  savedLabels_ = &saved.View;
  RestoreSavedGame(*session_, saved);
  savedLabels_ = nullptr;
  FollowUp();
}

void TTablePresenter::CaptureLabels(ViewBlock& view) const {
  CaptureViewState(view, CardsOpen(), seatLabels_, status_);
}

void TTablePresenter::LanguageApplied() {
  money_ = words_.Text(TTextId::Money);
  status_.clear();
}

void TTablePresenter::Refuse(TRefusal refusal, bool addressed) {
  std::string text;
  switch (refusal) {
    case TRefusal::None:
      return;
    case TRefusal::DealRunning:
      text = words_.Text(TTextId::PleaseEndCurrentGame);
      break;
    case TRefusal::NoDeal:
      text = words_.Text(TTextId::PleaseStartNewGame);
      break;
    case TRefusal::NotYourTurn:
      text = words_.Text(TTextId::NotYourTurn);
      break;
    case TRefusal::CannotPayBet:
    case TRefusal::CannotPayRaise:
      text = words_.Text(TTextId::NotEnoughMoney);
      break;
    case TRefusal::NotDealer:
      text = words_.Text(TTextId::OpenIfDealer);
      break;
    case TRefusal::AtMaxBet:
      text = words_.Text(TTextId::MaxBet) + Number(View().MaxBet);
      break;
    case TRefusal::AtCurrentBet:
      text = words_.Text(TTextId::MinBet) + Number(View().Bet);
      break;
  }
  ui_.ShowMessage(addressed ? Addressed(text) : text);
}

std::string TTablePresenter::Addressed(const std::string& text) const { return words_.Name(seat_) + ' ' + text; }

void TTablePresenter::ClearLabels() {
  money_ = words_.Text(TTextId::Money);
  points_.clear();
  status_.clear();
  pot_.clear();
  potShown_ = 0;
  for (std::string& label : seatLabels_) label.clear();
}

void TTablePresenter::ShowPot() {
  potShown_ = View().Pot;
  pot_ = Number(potShown_);
}

TTableMove TTablePresenter::Payment() {
  TTableMove move;
  move.PotBefore = potShown_;
  move.Paid = std::max(0, View().Pot - potShown_);
  ShowPot();
  return move;
}

void TTablePresenter::ShowStake() { bet_ = Number(View().Stake); }

void TTablePresenter::ShowOwnMoney() { money_ = words_.Text(TTextId::Money) + Number(View().Own().Money); }

void TTablePresenter::ShowPoints(bool dealOver) {
  const TPlayerView view = View();
  const TSeenSeat& own = view.Own();
  points_ = words_.Text(TTextId::YouHave) + Number(own.Points);
  if (!chancesHint_ || dealOver || !view.DealRunning || !own.InDeal) return;
  int opponents = 0;
  for (const TSeenSeat& seat : view.Seats) opponents += seat.InDeal ? 1 : 0;
  const TChances chances = ShowdownChances(own.Cards, opponents - 1);
  const TTableOptionTexts& texts = TableOptionTextsFor(words_.Language());
  points_ += '\r' + std::string(texts.Win) + ' ' + Number(WholePercent(chances.Win)) + "%, " + std::string(texts.Tie) +
             ' ' + Number(WholePercent(chances.Tie)) + '%';
}

void TTablePresenter::SetChancesHint(bool on) {
  chancesHint_ = on;
  // Only a points line on the table changes: there is none before the first deal.
  if (session_ && !points_.empty()) {
    ShowPoints();
    Changed(TTableChange::Chances);
  }
}

void TTablePresenter::HideChances() {
  if (!chancesHint_ || points_.empty()) return;
  ShowPoints(true);
  Changed(TTableChange::Chances);
}

void TTablePresenter::GameStarted() {
  // A seat that waited to act belonged to the game given up.
  if (waitingSeat_ >= 0) SetWaitingSeat(-1);
  ClearLabels();
  Changed(TTableChange::Cleared);
}

void TTablePresenter::TableRestored() {
  ClearLabels();
  if (savedLabels_) {
    status_ = savedLabels_->Text(ViewBlock::StatusText);
    for (int i = 0; i < Seats; ++i) seatLabels_[static_cast<std::size_t>(i)] = savedLabels_->Text(i);
  }
  // The file keeps no pot, money or bet labels: the loaded game's own values.
  ShowPot();
  ShowOwnMoney();
  if (View().Own().InDeal) ShowPoints();
  ShowStake();
  Changed(TTableChange::Restored);
}

void TTablePresenter::DealStarted() {
  ClearLabels();
  const TPlayerView view = View();
  const int dealer = view.Dealer;
  if (dealer >= 0) seatLabels_[static_cast<std::size_t>(dealer)] = words_.Text(TTextId::Dealer);
  ShowPot();
  ShowStake();
  ShowPoints();
  ShowOwnMoney();
  // The cards go round the ring from the dealer, three to each seat; the ring holds the
  // dealt seats in seat order.
  TTableMove dealt;
  for (int step = 0; dealer >= 0 && step < Seats; ++step) {
    const int seat = (dealer + step) % Seats;
    if (view.Seats[static_cast<std::size_t>(seat)].InDeal) dealt.Seats.push_back(seat);
  }
  Sound(TTableSound::Deal);
  // The new hands are on the table before any seat acts or any box asks the person.
  Changed(TTableChange::Dealt, dealer, dealt);
}

void TTablePresenter::DecisionMade(int seat) {
  const TPlayerView view = View();
  const TTableMove paid = Payment();
  std::string& label = seatLabels_.at(static_cast<std::size_t>(seat));
  switch (view.Seats.at(static_cast<std::size_t>(seat)).Decision) {
    case DecisionBet:
      label = words_.Text(TTextId::MyBet) + Number(view.Bet) + " peso";
      ShowStake();
      Sound(TTableSound::Bet);
      break;
    case DecisionDrop:
      label = words_.Text(TTextId::DropDecision);
      Sound(TTableSound::Drop);
      // One seat fewer against this one.
      if (chancesHint_) ShowPoints();
      break;
    case DecisionOpen:
      label = words_.Text(TTextId::OpenDecision);
      Sound(TTableSound::Open);
      break;
    default:
      break;
  }
  // What the seat pays shows at once in its money; a decision that ends the deal has
  // already paid the pot out, which the money shows with the result.
  if (seat == seat_ && view.DealRunning) ShowOwnMoney();
  Changed(TTableChange::Decision, seat, paid);
}

// Another person's turn is named as a computer's is, so that the status line never says
// it is this seat's turn while it is not.
void TTablePresenter::SeatToAct(int seat) {
  if (seat == seat_) {
    status_ = words_.Text(TTextId::YourTurn) + ' ' + words_.Name(seat_);
  } else {
    status_ = std::string(TableOptionTextsFor(words_.Language()).NowPlays) + ' ' + SeatName(seat);
  }
  ShowOwnMoney();
  Changed(TTableChange::HumanTurn, seat == seat_ ? -1 : seat);
}

void TTablePresenter::DealEnded(const TDealResult& result) {
  const TPlayerView view = View();
  TTableMove opened;
  for (int i = 0; i < Seats; ++i) {
    if (view.Seats[static_cast<std::size_t>(i)].InDeal && i != seat_) opened.Seats.push_back(i);
  }
  // The open hands are on the table before the labels tell the result.
  Changed(TTableChange::HandsOpened, -1, opened);
  if (chancesHint_) ShowPoints(true);
  for (int i = 0; i < Seats; ++i) {
    const TSeenSeat& seat = view.Seats[static_cast<std::size_t>(i)];
    if (!seat.InDeal) continue;
    seatLabels_[static_cast<std::size_t>(i)] += '\r' + words_.Text(TTextId::IHave) + ' ' + Number(seat.Points);
  }
  TTableMove move;
  if (result.Svara) {
    status_ = SvaraText(view);
    move.PotKept = true;
    Sound(TTableSound::Svara);
  } else {
    status_ = words_.Text(TTextId::WinnerIs) + (result.Winner >= 0 ? SeatName(result.Winner) : std::string());
    Sound(TTableSound::PotWon);
  }
  // The pot is already paid to the winner, or kept for the Svara.
  ShowOwnMoney();
  Changed(TTableChange::DealEnded, result.Winner, move);
}

std::string TTablePresenter::SvaraText(const TPlayerView& view) const {
  // The text's own trailing blank and the first separator make two blanks before the first name.
  std::string text = words_.Text(TTextId::Svara);
  for (int i = 0; i < view.TiedCount; ++i) {
    const int seat = view.Tied[static_cast<std::size_t>(i)];
    if (seat >= 0) text += ' ' + SeatName(seat);
  }
  return text;
}

void TTablePresenter::SvaraJoined(int seat) {
  // The pot and the money change at once; show them rather than wait for the re-deal.
  const TTableMove paid = Payment();
  if (seat == seat_) ShowOwnMoney();
  Sound(TTableSound::Bet);
  Changed(TTableChange::Joined, seat, paid);
}

void TTablePresenter::DealAbandoned(TDealStop) { HideChances(); }

void TTablePresenter::GameOver(int winner) { gameOver_ = winner; }

void TTablePresenter::TellGameOver(int winner) {
  if (winner == seat_) {
    ui_.ShowMessage(Addressed(words_.Text(TTextId::YouAreWinner)));
  } else {
    ui_.ShowMessage(Addressed(words_.Text(TTextId::MinBet) + Number(View().MinBet) + '\r' +
                              words_.Text(TTextId::NotEnoughMoney) + '\r' + words_.Text(TTextId::YouAreLooser)));
  }
}

void TTablePresenter::Tell(int seat, TNotice notice) {
  if (seat >= 0 && seat != seat_) return;
  switch (notice) {
    case TNotice::TurnFailed:
      ui_.ShowMessage("Error in Turn");
      break;
    case TNotice::DealFailed:
      ui_.ShowMessage("Error create new game");
      break;
    case TNotice::CannotPayAtTurn:
      ui_.ShowMessage(Addressed(words_.Text(TTextId::NotEnoughMoney) + '\r' + words_.Text(TTextId::YouLoosedThisBet)));
      break;
    case TNotice::SvaraTooDear:
      ui_.ShowMessage(Addressed(words_.Text(TTextId::SvaraCostsHalf)));
      break;
  }
}

void TTablePresenter::Asked(int seat, TQuestion question) {
  if (seat != seat_) return;
  const std::string& attention = words_.Text(TTextId::Attention);
  questionHandedOn_ = false;
  switch (question) {
    case TQuestion::RiskyBet:
      question_ = {words_.Text(TTextId::CantPlayNextBet) + '\r' + words_.Text(TTextId::Play) + '?', attention,
                   TQuestionIcon::Warning};
      break;
    case TQuestion::JoinSvara: {
      const TPlayerView view = View();
      question_ = {words_.Text(TTextId::JoinSvara) + Number(view.Pot) + '\r' + SvaraText(view), attention,
                   TQuestionIcon::Question};
      break;
    }
    case TQuestion::SvaraLeavesNoBet:
      question_ = {words_.Text(TTextId::CantPlayNextBet), attention, TQuestionIcon::Warning};
      break;
  }
}

// The status line names the seat about to act, so that it never says it is the person's
// turn while the computers play.
void TTablePresenter::ComputerTurnWaiting() {
  const int seat = View().ToAct;
  // Only a damaged saved game has no seat to act; its turn is then abandoned.
  if (seat >= 0) status_ = std::string(TableOptionTextsFor(words_.Language()).NowPlays) + ' ' + SeatName(seat);
  SetWaitingSeat(seat);
}

bool TTablePresenter::StillShowing() { return view_ && view_->StillShowing(); }

void TTablePresenter::SetWaitingSeat(int seat) {
  waitingSeat_ = seat;
  Changed(TTableChange::Waiting, seat);
}

void TTablePresenter::Changed(TTableChange change, int seat) { Changed(change, seat, TTableMove()); }

void TTablePresenter::Changed(TTableChange change, int seat, const TTableMove& move) {
  if (view_) view_->TableChanged(change, seat, move);
}

void TTablePresenter::Sound(TTableSound sound) {
  if (sounds_) sounds_->Play(sound);
}
