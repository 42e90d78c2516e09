// SPDX-License-Identifier: GPL-3.0-or-later
#include "game/history_recorder.h"

#include <algorithm>

#include "engine/Tgamer.h"
#include "engine/random_source.h"
#include "engine/table_session.h"

namespace {
// Any value other than a drop or an Open is recorded as a bet.
TDecisionKind KindOf(int32_t decision) {
  switch (decision) {
    case DecisionDrop:
      return TDecisionKind::Drop;
    case DecisionOpen:
      return TDecisionKind::Open;
    default:
      return TDecisionKind::Bet;
  }
}

TDealEnding EndingOf(TDealStop why) {
  switch (why) {
    case TDealStop::NewGame:
      return TDealEnding::NewGame;
    case TDealStop::Options:
      return TDealEnding::Options;
    case TDealStop::Load:
      return TDealEnding::Load;
    case TDealStop::Exit:
      return TDealEnding::Exit;
    case TDealStop::TurnFailed:
      return TDealEnding::TurnFailed;
  }
  // Reached only by a value outside the enumerators, since each case above returns.
  return TDealEnding::TurnFailed;
}
}  // namespace

THistoryRecorder::THistoryRecorder(const TTableSession& session, std::function<std::string(int seat)> name,
                                   TClock& clock, TDealSink& sink)
    : session_(session), name_(std::move(name)), clock_(clock), sink_(sink) {
  // Reads the session's seats and limits at once, so the session must be constructed before the
  // recorder.
  BeginGame();
}

// Takes the next serial and the limits the table has now. An unfinished deal is dropped here
// without a record, so DealAbandoned has to come first, as the session reports it before
// GameStarted or TableRestored.
void THistoryRecorder::BeginGame() {
  const TCardGameTarv& game = session_.Game();
  game_ = {nextSerial_++, clock_.NowSeconds(), game.SeatCount, game.StartMoney, game.MinBet, game.MaxBet};
  deal_.reset();
  joined_.fill(std::nullopt);
  underway_ = false;
  TakeMoney();
}

// Keeps the money between deals, because DealStarted arrives after the minimum bets are paid: a
// seat with 50 that paid 1 already shows 49, while Begin still finds 50 here.
void THistoryRecorder::TakeMoney() {
  const TCardGameTarv& game = session_.Game();
  for (std::size_t i = 0; i < money_.size(); ++i) money_[i] = game.Seats[i].Money;
}

void THistoryRecorder::GameStarted() { BeginGame(); }

// A loaded game is a game of its own in the history; a deal it was saved in goes on.
void THistoryRecorder::TableRestored() {
  BeginGame();
  const TCardGameTarv& game = session_.Game();
  // A tie being re-dealt still owes its pot, so that game counts as underway whatever
  // GameOverState says.
  underway_ = game.SvaraDeal || game.GameOverState() == GameOn;
  // BeginGame has just taken the loaded money, so MoneyBefore is what each seat had at the load,
  // not at the deal's real start.
  if (game.DealActive) deal_ = Begin(true);
}

void THistoryRecorder::DealStarted() {
  underway_ = sawDeal_ = true;
  deal_ = Begin(false);
}

TDealRecord THistoryRecorder::Begin(bool resumed) {
  const TCardGameTarv& game = session_.Game();
  TDealRecord deal;
  deal.Game = game_;
  deal.Resumed = resumed;
  deal.SvaraDeal = game.SvaraDeal;
  deal.Dealer = static_cast<int8_t>(game.SeatIndexOf(game.Dealer));
  const int players = std::clamp<int>(game.SeatCount, 0, RecordSeats);
  for (int i = 0; i < RecordSeats; ++i) {
    const TGamerTarv& gamer = game.Seats[static_cast<std::size_t>(i)];
    TSeatRecord& seat = deal.Seats[static_cast<std::size_t>(i)];
    seat.Name = name_(i);
    seat.Seated = i < players;
    // A loaded deal's seats that dropped before the save hold their cards but no longer InDeal.
    seat.Dealt = seat.Seated && gamer.InDeal;
    seat.MoneyBefore = money_[static_cast<std::size_t>(i)];
    std::copy_n(gamer.Hand.Cards.begin(), seat.Cards.size(), seat.Cards.begin());
  }
  // Svara joins are reported before the re-deal starts, so they are held in joined_ and open its
  // course here, in seat order. A resumed deal takes none of them.
  for (std::size_t i = 0; i < joined_.size() && !resumed; ++i) {
    if (!joined_[i]) continue;
    deal.HumanJoined = deal.HumanJoined || i == 0;
    deal.Course.push_back({static_cast<int8_t>(i), TDecisionKind::JoinSvara, *joined_[i]});
  }
  joined_.fill(std::nullopt);
  return deal;
}

// Decisions, endings and abandonments all reach the record through here, so a deal whose start was
// not reported still gets one, marked as resumed.
TDealRecord& THistoryRecorder::CurrentDeal() {
  sawDeal_ = true;
  if (!deal_) deal_ = Begin(true);
  return *deal_;
}

void THistoryRecorder::DecisionMade(int index) {
  const TCardGameTarv& game = session_.Game();
  if (index < 0 || index >= RecordSeats) return;
  const TDecisionKind kind = KindOf(game.Seats[static_cast<std::size_t>(index)].Decision);
  // A bet and an Open pay the current bet; a drop pays nothing.
  const int32_t paid = kind == TDecisionKind::Drop ? 0 : game.GetBet();
  CurrentDeal().Course.push_back({static_cast<int8_t>(index), kind, paid});
}

void THistoryRecorder::DealEnded(const TDealResult& result) {
  const TCardGameTarv& game = session_.Game();
  TDealRecord& deal = CurrentDeal();
  // An Open ends the deal at once, so it can only be the last entry; a deal won because the others
  // dropped shows no hands.
  const bool opened = !deal.Course.empty() && deal.Course.back().Kind == TDecisionKind::Open;
  for (int i = 0; i < RecordSeats; ++i) {
    const TGamerTarv& gamer = game.Seats[static_cast<std::size_t>(i)];
    TSeatRecord& seat = deal.Seats[static_cast<std::size_t>(i)];
    // The seats still in when a seat opened went to the show-down, the cut ones included.
    seat.Shown = opened && seat.Dealt && gamer.InDeal;
  }
  if (result.Svara) {
    for (int i = 0; i < result.TiedCount; ++i) {
      if (const int index = result.Tied[static_cast<std::size_t>(i)]; index >= 0) {
        // One bit for each tied seat: seats 1 and 3 give 2 | 8 = 10. A negative index is skipped
        // above, as it cannot be a shift count.
        deal.SvaraSeats |= static_cast<uint8_t>(1u << index);
      }
    }
    Finish(TDealEnding::Svara, result.Pot);
  } else {
    deal.Winner = static_cast<int8_t>(result.Winner);
    Finish(TDealEnding::Won, result.Pot);
  }
}

void THistoryRecorder::SvaraJoined(int seat) {
  if (seat < 0 || seat >= RecordSeats) return;
  const auto i = static_cast<std::size_t>(seat);
  const int32_t before = money_[i];
  TakeMoney();
  // The report carries no amount, so it is the fall since the last snapshot: 50 down to 40 gives
  // 10.
  joined_[i] = before - money_[i];
  // The next deal counts its money from before the join.
  money_[i] = before;
}

void THistoryRecorder::DealAbandoned(TDealStop why) {
  // A deal given up before any report of it (a loaded one) is still worth its line.
  CurrentDeal();
  // The session reports this before it changes the table, so the pot and money are still those of
  // the abandoned deal.
  Finish(EndingOf(why), session_.Game().Pot);
}

// Needs deal_ to be set; both callers go through CurrentDeal first.
void THistoryRecorder::Finish(TDealEnding ending, int32_t pot) {
  const TCardGameTarv& game = session_.Game();
  TDealRecord& deal = *deal_;
  deal.Ending = ending;
  deal.Pot = pot;
  deal.PlayedAt = clock_.NowSeconds();
  for (int i = 0; i < RecordSeats; ++i) {
    const TGamerTarv& gamer = game.Seats[static_cast<std::size_t>(i)];
    TSeatRecord& seat = deal.Seats[static_cast<std::size_t>(i)];
    seat.MoneyAfter = gamer.Money;
    seat.Points = seat.Dealt ? gamer.HandPoints : 0;
  }
  TakeMoney();
  sink_.RecordDeal(deal);
  // Must stay last: deal refers to the record inside deal_.
  deal_.reset();
}

// The history speaks for seat 0's person.
void THistoryRecorder::GameOver(int winner) {
  underway_ = false;
  // Any winner but seat 0, -1 included, is recorded as HumanBroke.
  sink_.RecordGameOver(game_, name_(0), winner == 0 ? HumanWon : HumanBroke);
}
