#include "engine/pack.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <utility>

#include "engine/random_source.h"
#include "engine/saturating.h"

namespace {

constexpr int32_t PlainSuits = 4;
constexpr int32_t PlainRanks = 5;
constexpr int32_t PlainDecks = 1;
constexpr std::size_t DeckSize = PlainSuits * PlainRanks * PlainDecks + 1;
constexpr int32_t SwapsPerCard = 22;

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

void TPack::Shuffle(TRandom& random, TClock& clock) {
  // Swapping in a fixed array and copying back gives the same order as shuffling
  // references to the cards, without a heap temporary per deal.
  const std::size_t size = std::min(Cards.size(), DeckSize);
  std::array<Card, DeckSize> order{};
  std::copy_n(Cards.begin(), size, order.begin());

  random.Seed(static_cast<uint64_t>(clock.NowSeconds()));
  const int64_t available = std::clamp<int64_t>(int64_t{Top} + 1, 0, static_cast<int64_t>(size));
  const auto m = static_cast<uint32_t>(available);
  const int32_t swaps = SwapsPerCard * static_cast<int32_t>(size);
  for (int32_t n = 0; n < swaps; ++n) {
    const auto r = static_cast<uint32_t>(random.Draw());
    const uint32_t j = m == 0 ? 0 : r % m;
    std::swap(order[0], order[j]);
  }
  std::copy_n(order.begin(), size, Cards.begin());
}
