#pragma once

#include <array>
#include <cstdint>
#include <string_view>

// Words a screen reader says for what the table shows only as pictures. UTF-8.
struct TableSpeech {
  std::string_view Table;     // the card table itself
  std::string_view FaceDown;  // a hand whose cards the human may not see
  // By picture: suit * 5 + rank (clubs, diamonds, hearts, spades; Ace, Ten, Jack,
  // Queen, King), then the Joker.
  std::array<std::string_view, 21> Cards;
};

// Russian for 1, English for any other code.
const TableSpeech& TableSpeechFor(uint16_t language);
