// SPDX-License-Identifier: GPL-3.0-or-later
#include "texts/table_option_texts.h"

#include "texts/languages.h"

namespace {
// Filled by position in TTableOptionTexts: "win" and "Svara", the seventh and eighth, become Win
// and Tie, the two words of the chances line.
const TTableOptionTexts English{
    "Watch the computers play",
    "Table grows with the window",
    "Now plays",
    "Animate the table",
    "Sounds",
    "Show my chances",
    "win",
    "Svara",
    "Computer players",
    "Easy",
    "Classic",
    "Strong",
};

const TTableOptionTexts Russian{
    "Следить за ходами компьютеров",
    "Стол растёт вместе с окном",
    "Ходит",
    "Анимация стола",
    "Звуки",
    "Показывать мои шансы",
    "выигрыш",
    "свара",
    "Компьютерные игроки",
    "Лёгкие",
    "Классические",
    "Сильные",
};
}  // namespace

const TTableOptionTexts& TableOptionTextsFor(uint16_t language) {
  // Code 1 picks Russian; 0 and an unknown code such as 7 both get English.
  return language == LanguageRussian ? Russian : English;
}
