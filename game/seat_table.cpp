// SPDX-License-Identifier: GPL-3.0-or-later
#include "game/seat_table.h"

#include "texts/languages.h"
#include "texts/table_speech.h"

namespace {
// Empty for a slot that holds no real card (only a damaged saved game has one).
std::string CardName(const Card& card, const TTableSpeech& speech) {
  // Tested before the range check, so a joker needs no valid suit and is named without one.
  if (card.Rank == RankJoker) return std::string(speech.Ranks[RankJoker]);
  // Rank and suit index the word arrays below, so both must be in range first.
  if (card.Rank < RankAce || card.Rank > RankKing || card.Suit < SuitClubs || card.Suit > SuitSpades) return {};
  return std::string(speech.Ranks[static_cast<std::size_t>(card.Rank)]) +
         std::string(speech.Suits[static_cast<std::size_t>(card.Suit)]);
}

const std::string_view& DealerWord(uint16_t language) {
  // Any language other than Russian gets the English word.
  const auto& texts = language == LanguageRussian ? RussianTexts : EnglishTexts;
  return texts[static_cast<std::size_t>(TTextId::Dealer)];
}
}  // namespace

bool TSeatTable::DealerLabelBlinks() const {
  const int dealer = DealerSeat();
  // The whole label must equal the word in the current language, so any text added to it also ends
  // the blinking. The seat is checked before it is used to look up a label.
  return DealRunning() && dealer >= 0 && dealer < Seats && SeatLabel(dealer) == DealerWord(Language());
}

std::string TSeatTable::SpokenTableName() const { return std::string(TableSpeechFor(Language()).Table); }

std::string TSeatTable::SpokenHands() const {
  const TTableSpeech& speech = TableSpeechFor(Language());
  std::string spoken;
  for (int i = 0; i < Seats; ++i) {
    const TSeatShown seat = Seat(i);
    if (!seat.HandShown) continue;
    std::string hand;
    if (!seat.FaceUp) {
      hand = speech.FaceDown;
    } else {
      for (const Card& card : seat.Cards) {
        const std::string name = CardName(card, speech);
        // A slot without a name is skipped before the comma is added, so it leaves no gap in the
        // list.
        if (name.empty()) continue;
        if (!hand.empty()) hand += ", ";
        hand += name;
      }
    }
    if (!spoken.empty()) spoken += "; ";
    spoken += SeatName(i) + ": " + hand;
  }
  return spoken;
}
