// SPDX-License-Identifier: GPL-3.0-or-later
#include "history/history_schema.h"

#include <optional>
#include <string>
#include <vector>

#include "history/sqlite_statement.h"

// Layout 1.
//  games: one row per game (a new game, or a saved one loaded), with the settings in
//    force; result 1 when the human won, 9 when he went broke, NULL while unfinished.
//  players: one row per name, with its figures over every deal that ended, for the
//    statistics of all games; updated with each deal, so they open at once.
//  deals: one row per deal, newest last: when it ended (seconds since 1970, UTC), the
//    pot, how it ended, the winner's seat or the tied seats (bit i: seat i), and the
//    course of decisions as text (see history/course_text.h).
//  deal_seats: each seat of a deal: its player, money before and after, the hand
//    dealt (NULL when it had none), its points, and whether it was shown at an Open.
const std::array<const char*, HistorySchemaVersion> HistoryUpgrades{
    R"sql(
CREATE TABLE players(
  id INTEGER PRIMARY KEY,
  name TEXT NOT NULL UNIQUE,
  deals INTEGER NOT NULL DEFAULT 0,
  deals_won INTEGER NOT NULL DEFAULT 0,
  svaras INTEGER NOT NULL DEFAULT 0,
  svaras_won INTEGER NOT NULL DEFAULT 0,
  money_won INTEGER NOT NULL DEFAULT 0,
  money_lost INTEGER NOT NULL DEFAULT 0,
  biggest_pot INTEGER NOT NULL DEFAULT 0,
  best_hand INTEGER NOT NULL DEFAULT 0,
  games_won INTEGER NOT NULL DEFAULT 0,
  games_lost INTEGER NOT NULL DEFAULT 0);
CREATE TABLE games(
  id INTEGER PRIMARY KEY,
  started_at INTEGER NOT NULL,
  players INTEGER NOT NULL,
  start_money INTEGER NOT NULL,
  min_bet INTEGER NOT NULL,
  max_bet INTEGER NOT NULL,
  human INTEGER NOT NULL REFERENCES players(id),
  result INTEGER);
CREATE TABLE deals(
  id INTEGER PRIMARY KEY,
  game INTEGER NOT NULL REFERENCES games(id),
  played_at INTEGER NOT NULL,
  svara_deal INTEGER NOT NULL,
  resumed INTEGER NOT NULL,
  dealer INTEGER,
  pot INTEGER NOT NULL,
  ending TEXT NOT NULL,
  winner INTEGER,
  svara_seats INTEGER NOT NULL,
  human_joined INTEGER NOT NULL,
  course TEXT NOT NULL);
CREATE TABLE deal_seats(
  deal INTEGER NOT NULL REFERENCES deals(id),
  seat INTEGER NOT NULL,
  player INTEGER NOT NULL REFERENCES players(id),
  money_before INTEGER NOT NULL,
  money_after INTEGER NOT NULL,
  hand TEXT,
  points INTEGER NOT NULL,
  shown INTEGER NOT NULL,
  PRIMARY KEY(deal, seat)) WITHOUT ROWID;
)sql",
};

namespace {
// Every row of the schema but its page numbers, in the order of the names.
std::optional<std::vector<std::string>> SchemaRows(sqlite3* db) {
  TStatement rows(db, "SELECT type, name, tbl_name, sql FROM sqlite_schema ORDER BY name, type");
  if (!rows.Ready()) return std::nullopt;
  std::vector<std::string> schema;
  int code = SQLITE_ROW;
  while ((code = rows.Step()) == SQLITE_ROW) {
    std::string row;
    for (int column = 0; column < 4; ++column) {
      row += rows.IsNull(column) ? std::string("\x01") : rows.Text(column);
      row += '\0';
    }
    schema.push_back(std::move(row));
  }
  if (code != SQLITE_DONE) return std::nullopt;
  return schema;
}
}  // namespace

bool HoldsLayout(sqlite3* db, int64_t version) {
  if (version < 0 || version > HistorySchemaVersion) return false;
  const std::optional<std::vector<std::string>> held = SchemaRows(db);
  if (!held) return false;
  // The layout as it is made: the upgrades up to version, in an empty database in memory.
  sqlite3* made = nullptr;
  const int opened = sqlite3_open_v2(":memory:", &made, SQLITE_OPEN_READWRITE | SQLITE_OPEN_MEMORY, nullptr);
  const TSqliteConnection owner(made);
  if (opened != SQLITE_OK) return false;
  for (int64_t step = 0; step < version; ++step) {
    if (Execute(made, HistoryUpgrades[static_cast<std::size_t>(step)]) != SQLITE_OK) return false;
  }
  return SchemaRows(made) == held;
}
