// SPDX-License-Identifier: GPL-3.0-or-later
#include "history/history_schema.h"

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
