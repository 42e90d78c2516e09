// SPDX-License-Identifier: GPL-3.0-or-later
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
#include "tests/engine/stacked_deck.h"

// A controller with scripted randomness and a clock that steps one second a read.
struct Table {
  TRandom random{7};
  TSteppingClock clock{1'700'000'000};
  TRunContext run{random, clock};
  TTableLimits limits;
  std::unique_ptr<TCardGameTarv> game;

  explicit Table(int firstDealer = 0, int32_t money = 50, int32_t minBet = 1, int32_t maxBet = 5) {
    limits.MinBet = minBet;
    limits.MaxBet = maxBet;
    limits.StartMoney = money;
    random.Script(firstDealer);
    game = std::make_unique<TCardGameTarv>(limits, run);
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
  void scriptSvaraDeal(std::initializer_list<std::string_view> hands) { StackDeck(random, game->Deck, Concat(hands)); }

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
