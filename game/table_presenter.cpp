#include "game/table_presenter.h"

#include <algorithm>

#include "engine/Tgamer.h"
#include "engine/chances.h"
#include "engine/ring_walk.h"
#include "engine/table_session.h"
#include "game/program_view.h"
#include "game/user_interaction.h"
#include "game/words.h"
#include "settings/saved_game.h"
#include "texts/table_option_texts.h"
#include "texts/table_speech.h"

namespace {
std::string Number(int32_t value) { return std::to_string(value); }

// Empty for a slot that holds no real card (only a damaged saved game has one).
std::string CardName(const Card& card, const TTableSpeech& speech) {
  if (card.Rank == RankJoker) return std::string(speech.Ranks[RankJoker]);
  if (card.Rank < RankAce || card.Rank > RankKing || card.Suit < SuitClubs || card.Suit > SuitSpades) return {};
  return std::string(speech.Ranks[static_cast<std::size_t>(card.Rank)]) +
         std::string(speech.Suits[static_cast<std::size_t>(card.Suit)]);
}
}  // namespace

TTablePresenter::TTablePresenter(const TWords& words, TUserInteraction& ui)
    : words_(words), ui_(ui), bet_(Number(FirstStake)) {}

void TTablePresenter::Bind(TTableSession& session) { session_ = &session; }

const std::string& TTablePresenter::SeatName(int seat) const { return words_.Name(seat); }

TSeatShown TTablePresenter::Seat(int seat) const {
  const TCardGameTarv& game = session_->Game();
  const TGamerTarv& gamer = game.Seats.at(static_cast<std::size_t>(seat));
  TSeatShown shown;
  shown.Seated = seat < game.SeatCount;
  shown.HandShown = shown.Seated && gamer.InDeal;
  shown.FaceUp = &gamer == game.Human || session_->CardsOpen();
  std::copy_n(gamer.Hand.Cards.begin(), shown.Cards.size(), shown.Cards.begin());
  return shown;
}

bool TTablePresenter::CardsOpen() const { return session_->CardsOpen(); }

bool TTablePresenter::PlayWaits() const { return session_->Waiting(); }

bool TTablePresenter::DealRunning() const { return session_->Game().DealActive; }

int TTablePresenter::DealerSeat() const {
  const TCardGameTarv& game = session_->Game();
  return game.SeatIndexOf(game.Dealer);
}

bool TTablePresenter::DealerLabelBlinks() const {
  const int dealer = DealerSeat();
  return DealRunning() && dealer >= 0 && SeatLabel(dealer) == words_.Text(TTextId::Dealer);
}

std::string TTablePresenter::SpokenTableName() const { return std::string(TableSpeechFor(words_.Language()).Table); }

std::string TTablePresenter::SpokenHands() const {
  const TTableSpeech& speech = TableSpeechFor(words_.Language());
  std::string spoken;
  for (int i = 0; i < Seats; ++i) {
    const TSeatShown seat = Seat(i);
    if (!seat.HandShown) continue;
    std::string hand;
    if (!seat.FaceUp) {
      hand = speech.FaceDown;
    } else {
      for (const Card& card : seat.Cards) {
        const std::string name = CardName(card, speech);
        if (name.empty()) continue;
        if (!hand.empty()) hand += ", ";
        hand += name;
      }
    }
    if (!spoken.empty()) spoken += "; ";
    spoken += SeatName(i) + ": " + hand;
  }
  return spoken;
}

void TTablePresenter::Deal() { Refuse(session_->Deal(), true); }

void TTablePresenter::Play() { Refuse(session_->Play(), true); }

// Drop's "Not your turn" is the one that does not name the player.
void TTablePresenter::Drop() {
  const TRefusal refusal = session_->Drop();
  Refuse(refusal, refusal != TRefusal::NotYourTurn);
}

// Open's "Not enough money" is the one that does not name the player.
void TTablePresenter::Open() {
  const TRefusal refusal = session_->Open();
  Refuse(refusal, refusal != TRefusal::CannotPayBet);
}

void TTablePresenter::RaiseStake() {
  const TRefusal refusal = session_->RaiseStake();
  ShowStake();
  Changed(TTableChange::Stake);
  Refuse(refusal, refusal != TRefusal::CannotPayRaise);
}

void TTablePresenter::LowerStake() {
  const TRefusal refusal = session_->LowerStake();
  ShowStake();
  Changed(TTableChange::Stake);
  Refuse(refusal, true);
}

void TTablePresenter::StartNewGame() {
  newGameAsked_ = true;
  if (view_) view_->OptionsRequested();
  newGameAsked_ = false;
}

void TTablePresenter::EndWait() {
  SetWaitingSeat(-1);
  session_->ResumeComputerTurns();
}

void TTablePresenter::Restore(const TSaveContents& saved) {
  SetWaitingSeat(-1);
  savedLabels_ = &saved.View;
  RestoreSavedGame(*session_, saved);
  savedLabels_ = nullptr;
}

void TTablePresenter::CaptureLabels(ViewBlock& view) const {
  CaptureViewState(view, CardsOpen(), seatLabels_, status_);
}

void TTablePresenter::LanguageApplied() {
  money_ = words_.Text(TTextId::Money);
  status_.clear();
}

void TTablePresenter::Refuse(TRefusal refusal, bool addressed) {
  const TCardGameTarv& game = session_->Game();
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
      text = words_.Text(TTextId::MaxBet) + Number(game.MaxBet);
      break;
    case TRefusal::AtCurrentBet:
      text = words_.Text(TTextId::MinBet) + Number(game.GetBet());
      break;
  }
  ui_.ShowMessage(addressed ? words_.Addressed(text) : text);
}

void TTablePresenter::ClearLabels() {
  money_ = words_.Text(TTextId::Money);
  points_.clear();
  status_.clear();
  pot_.clear();
  potShown_ = 0;
  for (std::string& label : seatLabels_) label.clear();
}

void TTablePresenter::ShowPot() {
  potShown_ = session_->Game().Pot;
  pot_ = Number(potShown_);
}

TTableMove TTablePresenter::Payment() {
  TTableMove move;
  move.PotBefore = potShown_;
  move.Paid = std::max(0, session_->Game().Pot - potShown_);
  ShowPot();
  return move;
}

void TTablePresenter::ShowStake() { bet_ = Number(session_->Stake()); }

void TTablePresenter::ShowHumanMoney() { money_ = words_.Text(TTextId::Money) + Number(session_->Game().Human->Money); }

void TTablePresenter::ShowPoints(bool dealOver) {
  const TCardGameTarv& game = session_->Game();
  points_ = words_.Text(TTextId::YouHave) + Number(game.Human->HandPoints);
  if (!chancesHint_ || dealOver || !game.DealActive || !game.Human->InDeal) return;
  const TChances chances = ShowdownChances(game.ViewFor(*game.Human));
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
  ShowHumanMoney();
  if (session_->Game().Human->InDeal) ShowPoints();
  ShowStake();
  Changed(TTableChange::Restored);
}

void TTablePresenter::DealStarted() {
  ClearLabels();
  const int dealer = DealerSeat();
  if (dealer >= 0) seatLabels_[static_cast<std::size_t>(dealer)] = words_.Text(TTextId::Dealer);
  ShowPot();
  ShowStake();
  ShowPoints();
  ShowHumanMoney();
  // The cards go round the ring from the dealer, three to each seat.
  TTableMove dealt;
  const TCardGameTarv& game = session_->Game();
  WalkRing(game.Dealer, [&](const TGamerTarv& seat) {
    dealt.Seats.push_back(game.SeatIndexOf(&seat));
    return true;
  });
  Sound(TTableSound::Deal);
  // The new hands are on the table before any seat acts or any box asks the human.
  Changed(TTableChange::Dealt, dealer, dealt);
}

void TTablePresenter::DecisionMade(const TGamerTarv& seat) {
  const TCardGameTarv& game = session_->Game();
  const int index = game.SeatIndexOf(&seat);
  const TTableMove paid = Payment();
  std::string& label = seatLabels_.at(static_cast<std::size_t>(index));
  switch (seat.Decision) {
    case DecisionBet:
      label = words_.Text(TTextId::MyBet) + Number(game.GetBet()) + " peso";
      ShowStake();
      Sound(TTableSound::Bet);
      break;
    case DecisionDrop:
      label = words_.Text(TTextId::DropDecision);
      Sound(TTableSound::Drop);
      // One seat fewer against the human.
      if (chancesHint_) ShowPoints();
      break;
    case DecisionOpen:
      label = words_.Text(TTextId::OpenDecision);
      Sound(TTableSound::Open);
      break;
    default:
      break;
  }
  // What the human pays shows at once in his money; a decision that ends the deal has
  // already paid the pot out, which the money shows with the result.
  if (&seat == game.Human && game.DealActive) ShowHumanMoney();
  Changed(TTableChange::Decision, index, paid);
}

void TTablePresenter::HumanToAct() {
  status_ = words_.Text(TTextId::YourTurn) + ' ' + words_.Name(0);
  ShowHumanMoney();
  Changed(TTableChange::HumanTurn);
}

void TTablePresenter::DealEnded() {
  const TCardGameTarv& game = session_->Game();
  // Seats beyond this game's players may still carry InDeal from an earlier, larger game.
  const int players = std::clamp<int>(game.SeatCount, 0, Seats);
  TTableMove opened;
  for (int i = 0; i < players; ++i) {
    const TGamerTarv& seat = game.Seats[static_cast<std::size_t>(i)];
    if (seat.InDeal && &seat != game.Human) opened.Seats.push_back(i);
  }
  // The open hands are on the table before the labels tell the result.
  Changed(TTableChange::HandsOpened, -1, opened);
  if (chancesHint_) ShowPoints(true);
  for (int i = 0; i < players; ++i) {
    const TGamerTarv& seat = game.Seats[static_cast<std::size_t>(i)];
    if (!seat.InDeal) continue;
    seatLabels_[static_cast<std::size_t>(i)] += '\r' + words_.Text(TTextId::IHave) + ' ' + Number(seat.HandPoints);
  }
  TTableMove result;
  int winner = -1;
  if (game.SvaraPending) {
    status_ = SvaraText();
    result.PotKept = true;
    Sound(TTableSound::Svara);
  } else {
    winner = game.SeatIndexOf(game.RingHead);
    status_ = words_.Text(TTextId::WinnerIs) + (winner >= 0 ? SeatName(winner) : std::string());
    Sound(TTableSound::PotWon);
  }
  // The pot is already paid to the winner, or kept for the Svara.
  ShowHumanMoney();
  Changed(TTableChange::DealEnded, winner, result);
}

std::string TTablePresenter::SvaraText() const {
  const TCardGameTarv& game = session_->Game();
  // The text's own trailing blank and the first separator make two blanks before the first name.
  std::string text = words_.Text(TTextId::Svara);
  const TGamerTarv* seat = game.RingHead;
  for (int step = 0; seat != nullptr && step < SeatSlots; ++step) {
    text += ' ' + SeatName(game.SeatIndexOf(seat));
    seat = seat->Next;
    if (seat == game.RingHead) break;
  }
  return text;
}

void TTablePresenter::SvaraJoined() {
  // The pot and the money change at once; show them rather than wait for the re-deal.
  const TTableMove paid = Payment();
  ShowHumanMoney();
  Sound(TTableSound::Bet);
  Changed(TTableChange::Joined, 0, paid);
}

void TTablePresenter::DealAbandoned(TDealStop) { HideChances(); }

void TTablePresenter::GameOver(int32_t state) {
  if (state == HumanWon) {
    ui_.ShowMessage(words_.Addressed(words_.Text(TTextId::YouAreWinner)));
  } else {
    ui_.ShowMessage(words_.Addressed(words_.Text(TTextId::MinBet) + Number(session_->Game().MinBet) + '\r' +
                                     words_.Text(TTextId::NotEnoughMoney) + '\r' + words_.Text(TTextId::YouAreLooser)));
  }
  // The game is over: its deal is given up whatever the options bring.
  session_->StopDeal();
  SetWaitingSeat(-1);
  StartNewGame();
}

void TTablePresenter::Tell(TNotice notice) {
  switch (notice) {
    case TNotice::TurnFailed:
      ui_.ShowMessage("Error in Turn");
      break;
    case TNotice::DealFailed:
      ui_.ShowMessage("Error create new game");
      break;
    case TNotice::CannotPayAtTurn:
      ui_.ShowMessage(
          words_.Addressed(words_.Text(TTextId::NotEnoughMoney) + '\r' + words_.Text(TTextId::YouLoosedThisBet)));
      break;
    case TNotice::SvaraTooDear:
      ui_.ShowMessage(words_.Addressed(words_.Text(TTextId::SvaraCostsHalf)));
      break;
  }
}

bool TTablePresenter::Ask(TQuestion question) {
  const std::string& attention = words_.Text(TTextId::Attention);
  switch (question) {
    case TQuestion::RiskyBet:
      return ui_.Ask(words_.Text(TTextId::CantPlayNextBet) + '\r' + words_.Text(TTextId::Play) + '?', attention,
                     TQuestionIcon::Warning);
    case TQuestion::JoinSvara:
      return ui_.Ask(words_.Text(TTextId::JoinSvara) + Number(session_->Game().Pot) + '\r' + SvaraText(), attention,
                     TQuestionIcon::Question);
    case TQuestion::SvaraLeavesNoBet:
      return ui_.Ask(words_.Text(TTextId::CantPlayNextBet), attention, TQuestionIcon::Warning);
  }
  return false;
}

// The status line names the seat about to act, so that it never says it is the human's
// turn while the computers play.
void TTablePresenter::ComputerTurnWaiting() {
  const TCardGameTarv& game = session_->Game();
  const int seat = game.SeatIndexOf(game.Current);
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
