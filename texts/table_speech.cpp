// SPDX-License-Identifier: GPL-3.0-or-later
#include "texts/table_speech.h"

#include "texts/languages.h"

namespace {
// Each suit starts with its own blank, so rank and suit join directly: "Ace" and " of clubs" give
// "Ace of clubs". Ranks and suits must keep the order the header lists.
const TTableSpeech English{
    "Card table",
    "cards face down",
    {"Ace", "Ten", "Jack", "Queen", "King", "Joker"},
    {" of clubs", " of diamonds", " of hearts", " of spades"},
};

const TTableSpeech Russian{
    "Карточный стол",
    "карты закрыты",
    {"туз", "десятка", "валет", "дама", "король", "джокер"},
    {" треф", " бубен", " червей", " пик"},
};
}  // namespace

const TTableSpeech& TableSpeechFor(uint16_t language) { return language == LanguageRussian ? Russian : English; }
