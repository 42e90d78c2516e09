// SPDX-License-Identifier: GPL-3.0-or-later
// Reading the history file: the history window's pages and deals, and the figures of
// all games. A file that turns out damaged while it is read is set aside.
#include "history/course_text.h"
#include "history/history_store.h"

namespace {
// A name as the table shows it holds 9 characters; a longer one is cut for the windows.
constexpr std::size_t MaxNameBytes = 64;

// In the order of TDealEnding, since EndingOf casts the place found to the enumerator: "new game"
// at place 2 gives NewGame.
constexpr std::array<const char*, 7> EndingTexts{"won", "svara", "new game", "options", "load", "exit", "failed turn"};

std::optional<TDealEnding> EndingOf(const std::string& text) {
  for (std::size_t i = 0; i < EndingTexts.size(); ++i) {
    if (text == EndingTexts[i]) return static_cast<TDealEnding>(i);
  }
  return std::nullopt;
}

// A stored number where a 32-bit one belongs; out of range reads as 0.
int32_t Small(int64_t value) { return value < INT32_MIN || value > INT32_MAX ? 0 : static_cast<int32_t>(value); }
// NULL and numbers outside 0 to 4 become -1, the records' mark for no seat, so the result must be
// checked before it indexes Seats.
int8_t SeatOf(const TStatement& row, int column) {
  const int64_t seat = row.Integer(column);
  return row.IsNull(column) || seat < 0 || seat >= RecordSeats ? int8_t{-1} : static_cast<int8_t>(seat);
}
}  // namespace

// Pages backwards by id, newest first: the Id of the last row returned, passed as beforeId,
// fetches the next older page. Deals added meanwhile do not shift the pages, as they would with a
// row offset.
std::vector<THistoryRow> THistoryStore::DealsBefore(int64_t beforeId, int count) {
  std::vector<THistoryRow> rows;
  if (!db_) return rows;
  // Zero or less asks for the newest page, since every id but the largest possible lies below
  // INT64_MAX.
  page_.Bind(1, beforeId > 0 ? beforeId : INT64_MAX);
  page_.Bind(2, int64_t{count});
  int code = SQLITE_ROW;
  while ((code = page_.Step()) == SQLITE_ROW) {
    THistoryRow row;
    row.Id = page_.Integer(0);
    row.PlayedAt = page_.Integer(1);
    row.Pot = Small(page_.Integer(2));
    // One unknown ending does not cost the list its row, whereas Deal returns nothing for it.
    row.Ending = EndingOf(page_.Text(3)).value_or(TDealEnding::TurnFailed);
    // Keeps the five bits of seats 0 to 4: a stored 33 (100001 in binary) reads as 1, seat 0
    // alone.
    row.SvaraSeats = static_cast<uint8_t>(page_.Integer(4) & 0x1f);
    row.Winner = page_.Text(5, MaxNameBytes);
    // NULL when the deal has no row for seat 0, which is different from a gain of 0.
    if (!page_.IsNull(6)) row.HumanGain = Small(page_.Integer(6));
    rows.push_back(std::move(row));
  }
  page_.Reset();
  // Reset comes first because Failed may close the file, drop every statement and open a fresh
  // one. It does so only for damage; after another error, such as a busy file, the store stays as
  // it is. The rows read so far are returned either way.
  if (code != SQLITE_DONE) Failed(code);
  return rows;
}

// Reads the deal's own row first, then its seats. Nothing is returned for an unknown id, an
// unreadable ending or course, or a failed read.
std::optional<TDealRecord> THistoryStore::Deal(int64_t id) {
  if (!db_) return std::nullopt;
  deal_.Bind(1, id);
  std::optional<TDealRecord> deal;
  int code = deal_.Step();
  if (code == SQLITE_ROW) {
    TDealRecord record;
    record.PlayedAt = deal_.Integer(0);
    record.SvaraDeal = deal_.Integer(1) != 0;
    record.Resumed = deal_.Integer(2) != 0;
    record.Dealer = SeatOf(deal_, 3);
    record.Pot = Small(deal_.Integer(4));
    const std::optional<TDealEnding> ending = EndingOf(deal_.Text(5));
    record.Winner = SeatOf(deal_, 6);
    record.SvaraSeats = static_cast<uint8_t>(deal_.Integer(7) & 0x1f);
    record.HumanJoined = deal_.Integer(8) != 0;
    std::optional<std::vector<TDecisionRecord>> course = ParseCourse(deal_.Text(9));
    // The leading 0 is Serial, which tells games apart only within one run and is not read from
    // the file.
    record.Game = {0,
                   deal_.Integer(10),
                   Small(deal_.Integer(11)),
                   Small(deal_.Integer(12)),
                   Small(deal_.Integer(13)),
                   Small(deal_.Integer(14))};
    if (ending && course) {
      record.Ending = *ending;
      record.Course = std::move(*course);
      deal = std::move(record);
    }
    // Only one row is wanted, so the statement is not stepped to its end; this marks the read as
    // complete. A bad ending or course thus loses this deal alone and does not set the file aside.
    code = SQLITE_DONE;
  }
  deal_.Reset();
  if (code != SQLITE_DONE) {
    Failed(code);
    return std::nullopt;
  }
  if (!deal) return std::nullopt;

  dealSeats_.Bind(1, id);
  while ((code = dealSeats_.Step()) == SQLITE_ROW) {
    const int8_t seat = SeatOf(dealSeats_, 0);
    // A row without a usable seat is skipped and the others still count. Seats without a row keep
    // Seated false.
    if (seat < 0) continue;
    TSeatRecord& record = deal->Seats[static_cast<std::size_t>(seat)];
    record.Seated = true;
    record.Name = dealSeats_.Text(1, MaxNameBytes);
    record.MoneyBefore = Small(dealSeats_.Integer(2));
    record.MoneyAfter = Small(dealSeats_.Integer(3));
    if (!dealSeats_.IsNull(4)) {
      const std::optional<std::array<Card, 3>> hand = ParseHand(dealSeats_.Text(4));
      // A NULL or unreadable hand leaves the seat undealt with default cards, but its name, money
      // and points are kept.
      record.Dealt = hand.has_value();
      if (hand) record.Cards = *hand;
    }
    record.Points = Small(dealSeats_.Integer(5));
    record.Shown = dealSeats_.Integer(6) != 0;
  }
  dealSeats_.Reset();
  // Seats may be missing after an error here, so the deal is withheld instead of being returned in
  // part.
  if (code != SQLITE_DONE) {
    Failed(code);
    return std::nullopt;
  }
  return deal;
}

std::vector<TPlayerTotals> THistoryStore::Totals() {
  std::vector<TPlayerTotals> totals;
  if (!db_) return totals;
  int code = SQLITE_ROW;
  while ((code = totals_.Step()) == SQLITE_ROW) {
    TPlayerTotals row;
    row.Name = totals_.Text(0, MaxNameBytes);
    // The sums over all games are taken without Small, which would turn a figure beyond 32 bits
    // into 0.
    row.Deals = totals_.Integer(1);
    row.DealsWon = totals_.Integer(2);
    row.Svaras = totals_.Integer(3);
    row.SvarasWon = totals_.Integer(4);
    row.MoneyWon = totals_.Integer(5);
    row.MoneyLost = totals_.Integer(6);
    row.BiggestPot = totals_.Integer(7);
    row.BestHand = totals_.Integer(8);
    row.GamesWon = totals_.Integer(9);
    row.GamesLost = totals_.Integer(10);
    totals.push_back(std::move(row));
  }
  totals_.Reset();
  if (code != SQLITE_DONE) Failed(code);
  return totals;
}
