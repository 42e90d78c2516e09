// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "engine/computer_player.h"

// The players behind ComputerPlayer, one file each.
const TComputerPlayer& ClassicPlayer();
const TComputerPlayer& EasyPlayer();
const TComputerPlayer& StrongPlayer();
const TComputerPlayer& TightPlayer();

// The tight player's rule, also the strong player's for decisions its table does not know.
TChoice TightChoice(const TSeatView& view);
