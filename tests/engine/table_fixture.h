#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <sstream>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Tgamer.h"
#include "settings/game_settings.h"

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

// A controller with scripted randomness and a clock that steps one second a read.
struct Table {
  TRandom random{7};
  TSteppingClock clock{1'700'000'000};
  TRunContext run{random, clock};
  GameSettings settings;
  std::unique_ptr<TCardGameTarv> game;

  explicit Table(int firstDealer = 0, int32_t money = 50, int32_t minBet = 1, int32_t maxBet = 5) {
    settings.MinBet = minBet;
    settings.MaxBet = maxBet;
    settings.StartMoney = money;
    random.Script(firstDealer);
    game = std::make_unique<TCardGameTarv>(settings, run);
  }

  TCardGameTarv& g() { return *game; }
  TGamerTarv& seat(int i) { return game->Seats[static_cast<std::size_t>(i)]; }
  int indexOf(const TGamerTarv* s) const { return game->SeatIndexOf(s); }

  // Scripts a whole normal deal: the hands in dealing order (dealer first), then
  // the bluff draws (default: no seat bluffs).
  void scriptDeal(std::initializer_list<std::string_view> hands, std::vector<int32_t> bluffDraws = {}) {
    StackDeck(random, game->Deck, Concat(hands));
    if (bluffDraws.empty()) bluffDraws.assign(hands.size(), 0);
    for (int32_t r : bluffDraws) random.Script(r);
  }

  // Scripts the shuffle of a Svara re-deal (it draws nothing else).
  void scriptSvaraDeal(std::initializer_list<std::string_view> hands) {
    StackDeck(random, game->Deck, Concat(hands));
  }

  // Links the given seats into a ring in that order and sets RingCount.
  void linkRing(const std::vector<int>& order) {
    for (std::size_t k = 0; k < order.size(); ++k) {
      TGamerTarv& s = seat(order[k]);
      s.Next = &seat(order[(k + 1) % order.size()]);
      s.Prev = &seat(order[(k + order.size() - 1) % order.size()]);
      s.InDeal = true;
    }
    game->RingCount = static_cast<int32_t>(order.size());
  }

  // Seat indices from `start` along Next until the walk closes (at most 10).
  std::vector<int> ringFrom(int start) {
    std::vector<int> out;
    const TGamerTarv* s = &seat(start);
    for (int k = 0; k < 10 && s != nullptr; ++k) {
      out.push_back(indexOf(s));
      s = s->Next;
      if (s == &seat(start)) break;
    }
    return out;
  }

  // Decides for Current as the turn flow does, then applies the turn.
  bool computerTurn() {
    TGamerTarv& s = *game->Current;
    game->DecideComputer(s);
    ApplyFirstSetRule(*game, s);
    return game->DoTurn();
  }

  bool turn(int32_t decision) {
    game->Current->Decision = decision;
    return game->DoTurn();
  }

  void next() { game->Current = game->Current->Next; }
};

// The ring through `start` is closed both ways and holds exactly `expected`.
inline testing::AssertionResult RingIs(Table& t, int start, const std::vector<int>& expected) {
  const std::vector<int> got = t.ringFrom(start);
  if (got != expected) {
    std::string s;
    for (int i : got) s += std::to_string(i) + " ";
    return testing::AssertionFailure() << "ring from " << start << " is " << s;
  }
  for (int i : expected) {
    TGamerTarv& seat = t.seat(i);
    if (seat.Next == nullptr || seat.Next->Prev != &seat) {
      return testing::AssertionFailure() << "seat " << i << ": Next does not point back";
    }
  }
  return testing::AssertionSuccess();
}
