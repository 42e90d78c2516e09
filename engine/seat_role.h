// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <array>

#include "engine/computer_player.h"
#include "engine/seat_view.h"

class TRandom;

// Who plays a seat: a person, who acts by the table's commands and answers its
// questions, or a computer player, who decides at its turn with no command.
struct TSeatRole {
  const TComputerPlayer* Player = nullptr;  // none: a person
  // The generator the computer player's chances come from; none: the run's own.
  TRandom* Random = nullptr;

  bool IsPerson() const { return Player == nullptr; }
  static TSeatRole Person() { return {}; }
  static TSeatRole Computer(const TComputerPlayer& player, TRandom* random = nullptr) { return {&player, random}; }
};

using TSeatRoles = std::array<TSeatRole, SeatSlots>;

// The classic table: a person in seat 0, computer players of one kind in the others.
TSeatRoles OnePersonTable(TPlayerKind kind);
// The tools' table: computer players of one kind in every seat, with the run's generator.
TSeatRoles ComputerTable(TPlayerKind kind);
