// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "engine/player_kind.h"
#include "settings/ini_file.h"

// Ways to play beyond the classic table; each stays as the classic table has it until the
// player chooses otherwise.
struct TTableOptions {
  bool WatchComputers = false;                         // a short pause after each computer seat's decision
  bool GrowWithWindow = false;                         // the table scales up with a window larger than its own size
  bool AnimateTable = false;                           // dealt cards, bets and the pot move
  bool Sounds = false;                                 // a short sound for each kind of step
  bool ChancesHint = false;                            // the human's chances beside his points
  TPlayerKind ComputerPlayers = TPlayerKind::Classic;  // Easy, Classic or Strong

  friend bool operator==(const TTableOptions&, const TTableOptions&) = default;
};

// The [Table] section of the settings file: 1 turns an option on, 0 off; anything else,
// or no value, leaves it off. ComputerPlayers is 0 Easy, 1 Classic or 2 Strong; anything
// else, or no value, gives Classic.
TTableOptions ReadTableOptions(const TIniFile& file);

// Stores the options in one update of the file; throws TIniWriteError, leaving the file as
// it was, when it cannot.
void WriteTableOptions(TIniFile& file, const TTableOptions& options);
