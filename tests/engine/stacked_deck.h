// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <algorithm>
#include <sstream>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Tgamer.h"

// Cards by name and a scripted shuffle that deals chosen cards; shared by the engine
// tests and the window tests, which both need to know every deal in advance.

// Cards by name: a rank (A, 10, J, Q, K) and a suit (C, D, H, S), or "Joker".
inline Card CardNamed(std::string_view name) {
  if (name == "Joker") return Card{SuitClubs, RankJoker, 11};
  const std::string_view rank = name.substr(0, name.size() - 1);
  const char suitLetter = name.back();
  const std::string_view suits = "CDHS";
  const auto suit = suits.find(suitLetter);
  int8_t r = -1;
  if (rank == "A") r = RankAce;
  if (rank == "10") r = RankTen;
  if (rank == "J") r = RankJack;
  if (rank == "Q") r = RankQueen;
  if (rank == "K") r = RankKing;
  if (r < 0 || suit == std::string_view::npos) throw std::invalid_argument(std::string(name));
  return Card{static_cast<int8_t>(suit), r, static_cast<int8_t>(r == RankAce ? 11 : 10)};
}

inline std::string NameOf(const Card& card) {
  if (card.Rank == RankJoker) return "Joker";
  static const char* const ranks[] = {"A", "10", "J", "Q", "K"};
  if (card.Rank < 0 || card.Rank > RankKing || card.Suit < 0 || card.Suit > 3) return "?";
  return std::string(ranks[card.Rank]) + "CDHS"[card.Suit];
}

// "AC 10D Joker" -> three cards.
inline std::vector<Card> CardsNamed(std::string_view names) {
  std::vector<Card> cards;
  std::istringstream in{std::string(names)};
  for (std::string word; in >> word;) cards.push_back(CardNamed(word));
  return cards;
}

inline TGamerPack HandOf(std::string_view names) {
  TGamerPack hand;
  const std::vector<Card> cards = CardsNamed(names);
  for (std::size_t i = 0; i < cards.size() && i < 3; ++i) hand.Cards[i] = cards[i];
  return hand;
}

// Queues the shuffle's 462 draws so that the deck, whatever order it is in now,
// ends up dealing `dealt` first (the first named card is taken first). Every swap
// exchanges position 0 with another: misplaced cards are walked home through
// position 0, and the remaining draws are 0 (no change).
inline void StackDeck(TRandom& random, const TPack& deck, const std::vector<Card>& dealt) {
  const std::size_t n = deck.Cards.size();
  std::vector<Card> target;
  std::vector<Card> rest = deck.Cards;
  for (const Card& c : dealt) std::erase(rest, c);
  target.assign(rest.begin(), rest.end());
  for (auto it = dealt.rbegin(); it != dealt.rend(); ++it) target.push_back(*it);
  if (target.size() != n) throw std::invalid_argument("dealt cards repeat or are not in the deck");

  std::vector<Card> order = deck.Cards;
  std::vector<int32_t> swaps;
  const auto home = [&](const Card& c) {
    return static_cast<std::size_t>(std::find(target.begin(), target.end(), c) - target.begin());
  };
  for (;;) {
    std::size_t j = home(order[0]);
    if (j == 0) {
      j = 1;
      while (j < n && order[j] == target[j]) ++j;
      if (j == n) break;
    }
    std::swap(order[0], order[j]);
    swaps.push_back(static_cast<int32_t>(j));
  }
  const std::size_t total = 22 * n;
  for (std::size_t i = swaps.size(); i < total; ++i) random.Script(0);
  for (int32_t j : swaps) random.Script(j);
}

inline std::vector<Card> Concat(std::initializer_list<std::string_view> hands) {
  std::vector<Card> all;
  for (std::string_view h : hands) {
    for (const Card& c : CardsNamed(h)) all.push_back(c);
  }
  return all;
}
