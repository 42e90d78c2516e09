// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/pack.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <numeric>
#include <type_traits>
#include <utility>

#include "engine/random_source.h"
#include "engine/saturating.h"

namespace {

constexpr int32_t PlainSuits = 4;
constexpr int32_t PlainRanks = 5;
constexpr int32_t PlainDecks = 1;
constexpr std::size_t DeckSize = PlainSuits * PlainRanks * PlainDecks + 1;
constexpr std::size_t SwapsPerCard = 22;

constexpr std::array<uint8_t, DeckSize> Positions = [] {
  std::array<uint8_t, DeckSize> positions{};
  std::iota(positions.begin(), positions.end(), uint8_t{0});
  return positions;
}();

}  // namespace

TPack::TPack() {
  Suits = PlainSuits;
  Ranks = PlainRanks;
  Decks = PlainDecks;
  Count = Suits * Ranks * Decks + 1;
  Top = Count - 1;
  Cards.assign(static_cast<std::size_t>(Count), Card{});
  std::size_t i = 0;
  for (int32_t deck = 0; deck < Decks; ++deck) {
    for (int32_t suit = 0; suit < Suits; ++suit) {
      Cards[i++] = Card{static_cast<int8_t>(suit), RankAce, 11};
      for (int32_t rank = RankTen; rank <= RankKing; ++rank) {
        Cards[i++] = Card{static_cast<int8_t>(suit), static_cast<int8_t>(rank), 10};
      }
    }
  }
  Cards[static_cast<std::size_t>(Count - 1)] = Card{SuitClubs, RankJoker, 11};
  HasCards = true;
}

const Card* TPack::TakeCard() {
  if (!HasCards) return nullptr;
  if (Top < 0 || static_cast<std::size_t>(Top) >= Cards.size()) {
    HasCards = false;
    return nullptr;
  }
  if (Top > 0) return &Cards[static_cast<std::size_t>(Top--)];
  HasCards = false;
  return &Cards[0];
}

void TPack::ResetDeck() {
  Top = SaturatingSub(Count, 1);
  HasCards = true;
}

// A deal is mostly its shuffle: this form makes the whole deal about a quarter faster
// than ShuffleByTheRule (tarv-bench, BM_WholeDeal).
void TPack::Shuffle(TRandom& random, TClock& clock) {
  const std::size_t size = std::min(Cards.size(), DeckSize);
  random.Seed(static_cast<uint64_t>(clock.NowSeconds()));
  const int64_t available = std::clamp<int64_t>(int64_t{Top} + 1, 0, static_cast<int64_t>(size));

  // The swaps move positions, the cards follow once at the end: from[i] is the
  // position whose card ends at i. The front position is held in a variable.
  std::array<uint8_t, DeckSize> from = Positions;
  const auto swapWithFront = [&](auto m) {
    uint8_t front = from[0];
    random.Draw(SwapsPerCard * size, [&](int32_t r) {
      const uint32_t j = m == 0 ? 0 : static_cast<uint32_t>(r) % m;
      const uint8_t next = from[j];
      from[j] = front;
      // A swap of the front with itself changes nothing.
      front = j == 0 ? front : next;
    });
    from[0] = front;
  };
  // A whole deck, as every deal shuffles, divides by a constant: the compiler turns
  // the division into a multiplication, with the same remainders.
  if (available == static_cast<int64_t>(DeckSize)) {
    swapWithFront(std::integral_constant<uint32_t, DeckSize>{});
  } else {
    swapWithFront(static_cast<uint32_t>(available));
  }

  std::array<Card, DeckSize> before{};
  std::copy_n(Cards.begin(), size, before.begin());
  for (std::size_t i = 0; i < size; ++i) Cards[i] = before[from[i]];
}

void TPack::ShuffleByTheRule(TRandom& random, TClock& clock) {
  random.Seed(static_cast<uint64_t>(clock.NowSeconds()));
  const std::size_t size = std::min(Cards.size(), DeckSize);
  const auto available = static_cast<uint32_t>(std::clamp<int64_t>(int64_t{Top} + 1, 0, static_cast<int64_t>(size)));
  for (std::size_t n = 0; n < SwapsPerCard * size; ++n) {
    const auto r = static_cast<uint32_t>(random.Draw());
    std::swap(Cards[0], Cards[available == 0 ? 0 : r % available]);
  }
}
