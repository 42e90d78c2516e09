// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>

// Who decides for the computer seats. Easy, Classic and Strong are the table's choice
// (Classic by default); Tight is a fixed reference rule for the tournament of the tools.
enum class TPlayerKind : int32_t { Easy = 0, Classic = 1, Strong = 2, Tight = 3 };
