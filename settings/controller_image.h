// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>

#include "engine/card.h"

class TCardGameTarv;

// The controller's stored image: 564 bytes, little-endian, with the seats at
// offset 104 + 92 x index. A seat reference is stored as the offset of the seat's
// record (0 for no seat); the deck's card array is stored as reference 0.
inline constexpr std::size_t ControllerImageSize = 564;
inline constexpr std::size_t SeatRecordOffset = 104;
inline constexpr std::size_t SeatRecordSize = 92;
inline constexpr int ImageSeats = 5;

using TControllerImageBytes = std::array<uint8_t, ControllerImageSize>;

std::uint32_t SeatRefFor(int seatIndex);

// The seat a stored reference names, given the stored Human value as base:
// 0..4 when value - base is 92 x index, -1 when it names no seat (0 included).
int SeatOfRef(std::uint32_t value, std::uint32_t base);

// A seat reference as read: the stored value and the seat it names (-1 for none).
struct TStoredSeatRef {
  std::uint32_t Raw = 0;
  int Seat = -1;

  bool IsZero() const { return Raw == 0; }
  bool NamesSeat() const { return Seat >= 0; }
};

struct TSeatImage {
  int32_t Reserved = 0;
  uint8_t Bluff = 0;
  int32_t Index = 0;
  int32_t Wins = 0;
  uint8_t InDeal = 0;
  int32_t Money = 0;
  int32_t Decision = 0;
  int32_t HandPoints = 0;
  TStoredSeatRef Prev;
  TStoredSeatRef Next;
  int32_t CardCount = 0;
  std::array<Card, 4> Cards{};
};

// Every field of a decoded image, references resolved against the stored Human.
// Nothing here is checked; the saved-game reader decides what it accepts.
struct TControllerImage {
  int32_t DeckCards = 0;
  int32_t DeckCards2 = 0;
  int32_t Bet = 0;
  int32_t StartMoney = 0;
  int32_t InitialMoney = 0;
  TStoredSeatRef Opener;
  int32_t DeckSuits = 0;
  int32_t DeckDecks = 0;
  int32_t DeckRanks = 0;
  int32_t DeckTop = 0;
  std::uint32_t DeckCardsRef = 0;
  int32_t DeckCount = 0;
  uint8_t DeckHasCards = 0;
  uint8_t DealActive = 0;
  uint8_t SvaraDeal = 0;
  uint8_t SvaraPending = 0;
  uint8_t MarkFlag = 0;
  int32_t MinBet = 0;
  int32_t MaxBet = 0;
  int32_t Pot = 0;
  int32_t SvarasPlayed = 0;
  int32_t GamesPlayed = 0;
  int32_t RingCount = 0;
  int32_t SetNumber = 0;
  int32_t SeatCount = 0;
  TStoredSeatRef RingHead;
  TStoredSeatRef Dealer;
  TStoredSeatRef Human;
  TStoredSeatRef Current;
  std::array<TSeatImage, ImageSeats> Seats{};
};

TControllerImageBytes EncodeControllerImage(const TCardGameTarv& game);
TControllerImage DecodeControllerImage(std::span<const uint8_t, ControllerImageSize> bytes);

// Puts an image into the controller field by field. References become the
// controller's own seats; the deck is left alone, since every deal resets and
// reshuffles it before taking a card.
void CopyImageIntoGame(const TControllerImage& image, TCardGameTarv& game);
