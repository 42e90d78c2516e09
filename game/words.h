// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <string_view>

#include "settings/game_settings.h"
#include "texts/languages.h"

// The words of the moment: the texts of the chosen language and the names of the
// settings in force, as the program's messages compose them.
class TWords {
 public:
  TWords(const GameSettings& settings, const TTextTable& texts) : settings_(settings), texts_(texts) {}

  const std::string& Text(TTextId id) const { return TextOf(texts_, id); }
  const std::string& Name(int seat) const { return settings_.Names.at(static_cast<std::size_t>(seat)); }
  uint16_t Language() const { return settings_.Lang; }
  // The human's name, a blank, then the text: how most messages address the player.
  std::string Addressed(std::string_view text) const { return Name(0) + ' ' + std::string(text); }

 private:
  const GameSettings& settings_;
  const TTextTable& texts_;
};
