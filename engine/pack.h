// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <vector>

#include "engine/card.h"

class TClock;
class TRandom;

// The 21-card deck. Cards are taken from the end of the array.
struct TPack {
  int32_t Suits = 4;
  int32_t Decks = 1;
  int32_t Ranks = 5;
  int32_t Top = 0;          // index of the next card to take
  std::vector<Card> Cards;  // the cards in deck order
  int32_t Count = 0;        // 21
  bool HasCards = false;    // a card can still be taken

  TPack();

  // The top card, or nullptr once the deck is exhausted.
  const Card* TakeCard();
  void ResetDeck();
  // Reseeds the generator with the clock, then swaps position 0 with a random
  // available position 22 x Count times.
  void Shuffle(TRandom& random, TClock& clock);
  // The same rule written plainly, one swap of cards per draw: the reference that
  // Shuffle, written for speed, must match card for card and draw for draw.
  void ShuffleByTheRule(TRandom& random, TClock& clock);
};
