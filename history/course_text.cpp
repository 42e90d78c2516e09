// SPDX-License-Identifier: GPL-3.0-or-later
#include "history/course_text.h"

#include <charconv>

namespace {
// Turns hands and courses of decisions into short words parted by single blanks, and reads such
// texts back. Writing and reading share the letter tables below, where a letter's place is the
// number it stands for, so reordering a table changes the meaning of texts already stored. The
// readers check each word and give up the whole text at the first bad one, so no caller gets half
// a hand or course.
constexpr std::string_view Ranks = "ATJQK";
constexpr std::string_view Suits = "cdhs";
constexpr std::string_view JokerText = "Jk";
constexpr std::string_view Kinds = "bdoj";  // in the order of TDecisionKind
constexpr int32_t AcePoints = 11, OtherPoints = 10;

// The card of the deck with this rank and suit, as the engine deals it.
Card DeckCard(int8_t rank, int8_t suit) {
  const auto points = static_cast<int8_t>(rank == RankAce || rank == RankJoker ? AcePoints : OtherPoints);
  return Card{suit, rank, points};
}

// A card outside the known ranks and suits becomes "--", which also keeps both table lookups in
// range. The Joker's suit is not written.
std::string CardText(const Card& card) {
  if (card.Rank == RankJoker) return std::string(JokerText);
  if (card.Rank < RankAce || card.Rank > RankKing || card.Suit < SuitClubs || card.Suit > SuitSpades) return "--";
  return {Ranks[static_cast<std::size_t>(card.Rank)], Suits[static_cast<std::size_t>(card.Suit)]};
}

std::optional<Card> ParseCard(std::string_view text) {
  // Tested before the letters, since "k" is no suit and "Jk" would be refused. The Joker comes
  // back with clubs, whatever suit it had.
  if (text == JokerText) return DeckCard(RankJoker, SuitClubs);
  if (text == "--") return Card{};
  if (text.size() != 2) return std::nullopt;
  const std::size_t rank = Ranks.find(text[0]);
  const std::size_t suit = Suits.find(text[1]);
  if (rank == std::string_view::npos || suit == std::string_view::npos) return std::nullopt;
  // "Td" is found at places 1 and 1, giving rank 1, suit 1 and 10 points.
  return DeckCard(static_cast<int8_t>(rank), static_cast<int8_t>(suit));
}

// The words of a text between single blanks.
std::vector<std::string_view> Words(std::string_view text) {
  std::vector<std::string_view> words;
  for (;;) {
    const std::size_t blank = text.find(' ');
    // Two blanks in a row, or an empty text, yield an empty word, which both readers refuse.
    words.push_back(text.substr(0, blank));
    if (blank == std::string_view::npos) return words;
    text.remove_prefix(blank + 1);
  }
}
}  // namespace

std::string HandText(const std::array<Card, 3>& cards) {
  return CardText(cards[0]) + ' ' + CardText(cards[1]) + ' ' + CardText(cards[2]);
}

std::optional<std::array<Card, 3>> ParseHand(std::string_view text) {
  const std::vector<std::string_view> words = Words(text);
  if (words.size() != 3) return std::nullopt;
  std::array<Card, 3> cards{};
  for (std::size_t i = 0; i < cards.size(); ++i) {
    const std::optional<Card> card = ParseCard(words[i]);
    if (!card) return std::nullopt;
    cards[i] = *card;
  }
  return cards;
}

std::string CourseText(const std::vector<TDecisionRecord>& course) {
  std::string text;
  for (const TDecisionRecord& step : course) {
    if (!text.empty()) text += ' ';
    text += static_cast<char>('0' + step.Seat);
    text += Kinds[static_cast<std::size_t>(step.Kind)];
    // A drop carries no amount, so one set in its record is lost and reads back as 0.
    if (step.Kind != TDecisionKind::Drop) text += std::to_string(step.Amount);
  }
  return text;
}

std::optional<std::vector<TDecisionRecord>> ParseCourse(std::string_view text) {
  std::vector<TDecisionRecord> course;
  // Without this, the one empty word of an empty text would be refused as damage.
  if (text.empty()) return course;
  for (const std::string_view word : Words(text)) {
    if (word.size() < 2 || word[0] < '0' || word[0] >= '0' + RecordSeats) return std::nullopt;
    const std::size_t kind = Kinds.find(word[1]);
    if (kind == std::string_view::npos) return std::nullopt;
    TDecisionRecord step{static_cast<int8_t>(word[0] - '0'), static_cast<TDecisionKind>(kind), 0};
    const std::string_view amount = word.substr(2);
    if (step.Kind == TDecisionKind::Drop) {
      if (!amount.empty()) return std::nullopt;
    } else {
      const auto [end, error] = std::from_chars(amount.data(), amount.data() + amount.size(), step.Amount);
      // The whole rest must be a number: "1b5x" stops before the x, "1b-5" is negative, and a
      // value too big for 32 bits sets the error.
      if (amount.empty() || error != std::errc() || end != amount.data() + amount.size() || step.Amount < 0)
        return std::nullopt;
    }
    course.push_back(step);
  }
  return course;
}
