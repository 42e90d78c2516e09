// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <sqlite3.h>

#include <array>
#include <cstdint>

// The history file's layout. PRAGMA application_id marks a file as this game's history
// and PRAGMA user_version holds its layout's number. Upgrades[v] brings a file of
// layout v to layout v + 1 (Upgrades[0] creates it), so a file of any older layout is
// brought up to date step by step, in one transaction.
inline constexpr int32_t HistoryApplicationId = 0x54617276;  // "Tarv"
inline constexpr int HistorySchemaVersion = 1;

extern const std::array<const char*, HistorySchemaVersion> HistoryUpgrades;

// Whether the open file holds exactly the tables and indexes of layout version, as this
// program makes them: no trigger, no view, no other table or index, nothing altered.
// False also when the schema cannot be read (sqlite3_errcode says why).
bool HoldsLayout(sqlite3* db, int64_t version);
