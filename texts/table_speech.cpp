#include "texts/table_speech.h"

#include "texts/languages.h"

namespace {
const TableSpeech English{
    "Card table",
    "cards face down",
    {"Ace of clubs", "Ten of clubs", "Jack of clubs", "Queen of clubs", "King of clubs",
     "Ace of diamonds", "Ten of diamonds", "Jack of diamonds", "Queen of diamonds", "King of diamonds",
     "Ace of hearts", "Ten of hearts", "Jack of hearts", "Queen of hearts", "King of hearts",
     "Ace of spades", "Ten of spades", "Jack of spades", "Queen of spades", "King of spades",
     "Joker"},
};

const TableSpeech Russian{
    "Карточный стол",
    "карты закрыты",
    {"туз треф", "десятка треф", "валет треф", "дама треф", "король треф",
     "туз бубен", "десятка бубен", "валет бубен", "дама бубен", "король бубен",
     "туз червей", "десятка червей", "валет червей", "дама червей", "король червей",
     "туз пик", "десятка пик", "валет пик", "дама пик", "король пик",
     "джокер"},
};
}  // namespace

const TableSpeech& TableSpeechFor(uint16_t language) { return language == LanguageRussian ? Russian : English; }
