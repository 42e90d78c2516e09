// SPDX-License-Identifier: GPL-3.0-or-later
#include "settings/game_settings.h"

#include <cstddef>

namespace {

// Length in bytes of the first maxChars code points of a UTF-8 text. A name slot
// ends at a zero byte, so an embedded zero ends the text as well.
std::size_t PrefixBytes(std::string_view text, int maxChars) {
  int chars = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const auto byte = static_cast<unsigned char>(text[i]);
    if (byte == 0) return i;
    const bool continuation = (byte & 0xC0u) == 0x80u;
    if (!continuation && chars++ == maxChars) return i;
  }
  return text.size();
}

}  // namespace

void GameSettings::SetName(int index, std::string_view text) {
  if (index < 0 || index >= static_cast<int>(Names.size())) return;
  Names[static_cast<std::size_t>(index)] = std::string(text.substr(0, PrefixBytes(text, NameMaxChars)));
}

void GameSettings::SetNames(const std::array<std::string_view, 5>& table) {
  for (int i = 0; i < static_cast<int>(table.size()); ++i) SetName(i, table[static_cast<std::size_t>(i)]);
}

void GameSettings::SetOptions(int32_t players, int32_t minBet, int32_t maxBet, int32_t startMoney, uint16_t lang) {
  Players = players;
  MinBet = minBet;
  MaxBet = maxBet;
  StartMoney = startMoney;
  Lang = lang;
}
