// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

// Words a screen reader says for what the table shows only as pictures. UTF-8.
struct TTableSpeech {
  std::string_view Table;     // the card table itself
  std::string_view FaceDown;  // a hand whose cards the human may not see
  // A card's name is its rank followed by its suit's ending; the Joker has no suit.
  std::array<std::string_view, 6> Ranks;  // Ace, Ten, Jack, Queen, King, Joker
  std::array<std::string_view, 4> Suits;  // clubs, diamonds, hearts, spades
};

// Russian for 1, English for any other code.
const TTableSpeech& TableSpeechFor(uint16_t language);
