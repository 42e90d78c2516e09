// SPDX-License-Identifier: GPL-3.0-or-later
// Writing deals and the ends of games into the history file.
#include <algorithm>

#include "engine/card_game.h"
#include "history/course_text.h"
#include "history/history_store.h"

namespace {
// What waits for a file that another program holds, or a folder that is full; past this
// the oldest is given up, so that memory stays bounded.
constexpr std::size_t MaxWaiting = 10000;

const char* EndingText(TDealEnding ending) {
  switch (ending) {
    case TDealEnding::Won:
      return "won";
    case TDealEnding::Svara:
      return "svara";
    case TDealEnding::NewGame:
      return "new game";
    case TDealEnding::Options:
      return "options";
    case TDealEnding::Load:
      return "load";
    case TDealEnding::Exit:
      return "exit";
    case TDealEnding::TurnFailed:
      return "failed turn";
  }
  return "won";
}
}  // namespace

void THistoryStore::RecordDeal(const TDealRecord& deal) {
  if (inBatch_) {
    if (!batchFailed_ && !WriteDeal(deal)) batchFailed_ = true;
    return;
  }
  waiting_.emplace_back(deal);
  Flush();
}

void THistoryStore::RecordGameOver(const TGameRecord& game, const std::string& human, int32_t state) {
  const TGameOver over{game, human, state};
  if (inBatch_) {
    if (!batchFailed_ && !WriteGameOver(over)) batchFailed_ = true;
    return;
  }
  waiting_.emplace_back(over);
  Flush();
}

bool THistoryStore::BeginBatch() {
  if (!db_ || inBatch_) return false;
  if (begin_.Run() != SQLITE_DONE) return false;
  inBatch_ = true;
  batchFailed_ = false;
  return true;
}

bool THistoryStore::EndBatch() {
  if (!inBatch_) return false;
  inBatch_ = false;
  if (batchFailed_ || !WriteTotals() || commit_.Run() != SQLITE_DONE) {
    rollback_.Run();
    ForgetIds();
    return false;
  }
  return true;
}

bool THistoryStore::Flush() {
  if (waiting_.empty()) return true;
  // A damaged file is set aside and what waits goes into the fresh one at once.
  for (int attempt = 0; attempt < 2 && db_; ++attempt) {
    const int code = WriteWaiting();
    if (code == SQLITE_DONE) {
      waiting_.clear();
      return true;
    }
    const int primary = code & 0xff;
    if (primary == SQLITE_BUSY || primary == SQLITE_LOCKED) break;  // the other program's turn: next time
    if (Damaging(code)) {
      Failed(code);
      continue;
    }
    // A full disk, an I/O error: the deals wait for the next try.
    Notice(THistoryNotice::TKind::Unwritable, FolderOf(path_));
    break;
  }
  if (!db_) {
    waiting_.clear();  // no history this run: nothing will ever take them
  } else if (waiting_.size() > MaxWaiting) {
    waiting_.erase(waiting_.begin(), waiting_.end() - static_cast<std::ptrdiff_t>(MaxWaiting));
  }
  return false;
}

// Everything that waits, in one transaction; SQLITE_DONE when it is in the file.
int THistoryStore::WriteWaiting() {
  int code = begin_.Run();
  if (code != SQLITE_DONE) return code;
  const bool written = std::all_of(waiting_.begin(), waiting_.end(), [this](const TWrite& w) { return Write(w); });
  code = written && WriteTotals() ? commit_.Run() : sqlite3_extended_errcode(db_.get());
  if (code != SQLITE_DONE) {
    rollback_.Run();
    ForgetIds();
  }
  return code;
}

bool THistoryStore::Write(const TWrite& write) {
  if (const auto* deal = std::get_if<TDealRecord>(&write)) return WriteDeal(*deal);
  return WriteGameOver(std::get<TGameOver>(write));
}

bool THistoryStore::WriteDeal(const TDealRecord& deal) {
  const std::optional<int64_t> game = GameId(deal.Game, deal.Seats[0].Name);
  if (!game) return false;
  TStatement& d = insertDeal_;
  d.Bind(1, *game);
  d.Bind(2, deal.PlayedAt);
  d.Bind(3, int64_t{deal.SvaraDeal});
  d.Bind(4, int64_t{deal.Resumed});
  if (deal.Dealer >= 0)
    d.Bind(5, int64_t{deal.Dealer});
  else
    d.BindNull(5);
  d.Bind(6, int64_t{deal.Pot});
  d.Bind(7, EndingText(deal.Ending));
  if (deal.Winner >= 0)
    d.Bind(8, int64_t{deal.Winner});
  else
    d.BindNull(8);
  d.Bind(9, int64_t{deal.SvaraSeats});
  d.Bind(10, int64_t{deal.HumanJoined});
  d.Bind(11, CourseText(deal.Course));
  if (d.Run() != SQLITE_DONE) return false;
  const int64_t dealId = sqlite3_last_insert_rowid(db_.get());

  for (int seat = 0; seat < RecordSeats; ++seat) {
    const TSeatRecord& record = deal.Seats[static_cast<std::size_t>(seat)];
    if (!record.Seated) continue;
    const std::optional<int64_t> player = PlayerId(record.Name);
    if (!player) return false;
    TStatement& s = insertSeat_;
    s.Bind(1, dealId);
    s.Bind(2, int64_t{seat});
    s.Bind(3, *player);
    s.Bind(4, int64_t{record.MoneyBefore});
    s.Bind(5, int64_t{record.MoneyAfter});
    if (record.Dealt)
      s.Bind(6, HandText(record.Cards));
    else
      s.BindNull(6);
    s.Bind(7, int64_t{record.Points});
    s.Bind(8, int64_t{record.Shown});
    if (s.Run() != SQLITE_DONE) return false;
    if (!record.Dealt) continue;
    // What a deal cost counts in the figures of all games also for a part given up (a
    // close before Continue goes on from there); only a deal played to its end counts
    // as a deal.
    TPlayerTotals& add = totalsToAdd_[*player];
    add.MoneyWon += std::max(record.Gain(), 0);
    add.MoneyLost += std::max(-record.Gain(), 0);
    if (!deal.Ended()) continue;
    const bool won = deal.Winner == seat;
    add.Deals += 1;
    add.DealsWon += won;
    add.Svaras += deal.SvaraDeal;
    add.SvarasWon += deal.SvaraDeal && won;
    if (won) add.BiggestPot = std::max<int64_t>(add.BiggestPot, deal.Pot);
    if (record.Shown) add.BestHand = std::max<int64_t>(add.BestHand, record.Points);
  }
  return true;
}

bool THistoryStore::WriteTotals() {
  for (const auto& [player, add] : totalsToAdd_) {
    TStatement& t = addTotals_;
    t.Bind(1, player);
    t.Bind(2, add.Deals);
    t.Bind(3, add.DealsWon);
    t.Bind(4, add.Svaras);
    t.Bind(5, add.SvarasWon);
    t.Bind(6, add.MoneyWon);
    t.Bind(7, add.MoneyLost);
    t.Bind(8, add.BiggestPot);
    t.Bind(9, add.BestHand);
    if (t.Run() != SQLITE_DONE) return false;
  }
  totalsToAdd_.clear();
  return true;
}

bool THistoryStore::WriteGameOver(const TGameOver& over) {
  const std::optional<int64_t> game = GameId(over.Game, over.Human);
  const std::optional<int64_t> human = PlayerId(over.Human);
  if (!game || !human) return false;
  gameOver_.Bind(1, *game);
  gameOver_.Bind(2, int64_t{over.State});
  if (gameOver_.Run() != SQLITE_DONE) return false;
  const bool won = over.State == HumanWon;
  humanGames_.Bind(1, *human);
  humanGames_.Bind(2, int64_t{won});
  humanGames_.Bind(3, int64_t{!won});
  return humanGames_.Run() == SQLITE_DONE;
}

std::optional<int64_t> THistoryStore::PlayerId(const std::string& name) {
  if (const auto known = playerIds_.find(name); known != playerIds_.end()) return known->second;
  insertPlayer_.Bind(1, name);
  if (insertPlayer_.Run() != SQLITE_DONE) return std::nullopt;
  selectPlayer_.Bind(1, name);
  const bool found = selectPlayer_.Step() == SQLITE_ROW;
  const int64_t id = found ? selectPlayer_.Integer(0) : 0;
  selectPlayer_.Reset();
  if (!found) return std::nullopt;
  playerIds_.emplace(name, id);
  return id;
}

std::optional<int64_t> THistoryStore::GameId(const TGameRecord& game, const std::string& human) {
  if (const auto known = gameIds_.find(game.Serial); known != gameIds_.end()) return known->second;
  const std::optional<int64_t> player = PlayerId(human);
  if (!player) return std::nullopt;
  TStatement& g = insertGame_;
  g.Bind(1, game.StartedAt);
  g.Bind(2, int64_t{game.Players});
  g.Bind(3, int64_t{game.StartMoney});
  g.Bind(4, int64_t{game.MinBet});
  g.Bind(5, int64_t{game.MaxBet});
  g.Bind(6, *player);
  if (g.Run() != SQLITE_DONE) return std::nullopt;
  const int64_t id = sqlite3_last_insert_rowid(db_.get());
  gameIds_.emplace(game.Serial, id);
  return id;
}

// Rows of a transaction that was rolled back are gone, with their numbers and figures.
void THistoryStore::ForgetIds() {
  playerIds_.clear();
  gameIds_.clear();
  totalsToAdd_.clear();
}
