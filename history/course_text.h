// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/card.h"
#include "history/deal_record.h"

// The history file keeps a hand and a deal's course as short texts that the sqlite3
// shell shows readably: a hand "As Td Jk" (rank A T J Q K, suit c d h s; Jk the Joker),
// a course "1b5 2d 3o5 0j12" (seat, then b bet, d drop, o open, j joined the Svara, then
// the amount paid). Read from a file, either may be damaged: nothing is then returned.
std::string HandText(const std::array<Card, 3>& cards);
std::optional<std::array<Card, 3>> ParseHand(std::string_view text);

std::string CourseText(const std::vector<TDecisionRecord>& course);
std::optional<std::vector<TDecisionRecord>> ParseCourse(std::string_view text);
