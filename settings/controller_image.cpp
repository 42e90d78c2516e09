// SPDX-License-Identifier: GPL-3.0-or-later
#include "settings/controller_image.h"

#include "engine/card_game.h"

namespace {

// Turns the state of a card game into a fixed block of bytes and back. Encoding writes straight
// from the live game; reading goes in two steps, first into a plain image struct and then from
// there into a game, so the values can be examined before the game changes. Both directions share
// the offsets below, so changing one changes the format for writing and reading alike. Seat
// pointers travel as record offsets and are resolved on reading by their distance from the stored
// Human. Each card has a slot of 12 bytes, of which the first three are used.
constexpr std::size_t HandSlotSize = 12;

// Offsets inside the image.
constexpr std::size_t OffDeckCards = 0, OffDeckCards2 = 4, OffBet = 8, OffStartMoney = 12, OffInitialMoney = 16,
                      OffOpener = 20, OffDeckSuits = 24, OffDeckDecks = 28, OffDeckRanks = 32, OffDeckTop = 36,
                      OffDeckCardsRef = 40, OffDeckCount = 44, OffDeckHasCards = 48, OffDealActive = 52,
                      OffSvaraDeal = 53, OffSvaraPending = 54, OffMarkFlag = 55, OffMinBet = 56, OffMaxBet = 60,
                      OffPot = 64, OffSvarasPlayed = 68, OffGamesPlayed = 72, OffRingCount = 76, OffSetNumber = 80,
                      OffSeatCount = 84, OffRingHead = 88, OffDealer = 92, OffHuman = 96, OffCurrent = 100;

// Offsets inside a seat record.
constexpr std::size_t SeatReserved = 0, SeatBluff = 4, SeatIndex = 8, SeatWins = 12, SeatInDeal = 16, SeatMoney = 20,
                      SeatDecision = 24, SeatHandPoints = 28, SeatPrev = 32, SeatNext = 36, SeatCardCount = 40,
                      SeatCards = 44;

// Writes at absolute offsets without a bounds check, so every offset plus the width of its value
// must stay within the image. Bytes that no call touches keep what the array held before.
class ImageWriter {
 public:
  explicit ImageWriter(TControllerImageBytes& bytes) : bytes_(bytes) {}

  // Lowest byte first by shifting, so the result does not depend on the machine's byte order: 564
  // is 0x234 and becomes 34 02 00 00.
  void U32(std::size_t at, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) bytes_[at + i] = static_cast<uint8_t>(v >> (8 * i));
  }
  // The cast keeps the two's complement bits, so -1 is stored as FF FF FF FF and comes back as -1
  // through the reader's I32.
  void I32(std::size_t at, int32_t v) { U32(at, static_cast<std::uint32_t>(v)); }
  void U8(std::size_t at, uint8_t v) { bytes_[at] = v; }
  void Flag(std::size_t at, bool v) { bytes_[at] = v ? 1 : 0; }
  void I8(std::size_t at, int8_t v) { bytes_[at] = static_cast<uint8_t>(v); }

 private:
  TControllerImageBytes& bytes_;
};

// The counterpart of ImageWriter. The span's fixed length makes the image size part of the type;
// the offsets themselves are not checked.
class ImageReader {
 public:
  explicit ImageReader(std::span<const uint8_t, ControllerImageSize> bytes) : bytes_(bytes) {}

  std::uint32_t U32(std::size_t at) const {
    std::uint32_t v = 0;
    // Each byte is widened to unsigned before the shift, so the top bit of the fourth byte is
    // never a sign. 34 02 00 00 gives 0x34 + 0x200 = 564.
    for (int i = 0; i < 4; ++i) v |= static_cast<std::uint32_t>(bytes_[at + i]) << (8 * i);
    return v;
  }
  int32_t I32(std::size_t at) const { return static_cast<int32_t>(U32(at)); }
  // Flags are read through this as raw bytes, so a stored 2 stays 2 in the image;
  // CopyImageIntoGame later takes any nonzero value as true.
  uint8_t U8(std::size_t at) const { return bytes_[at]; }
  int8_t I8(std::size_t at) const { return static_cast<int8_t>(bytes_[at]); }

 private:
  std::span<const uint8_t, ControllerImageSize> bytes_;
};

// Whatever index SeatIndexOf gives outside 0..4 is stored as 0, the mark for no seat.
std::uint32_t RefOf(const TCardGameTarv& game, const TGamerTarv* seat) { return SeatRefFor(game.SeatIndexOf(seat)); }

// A reference that is 0 and one that is nonzero but fits no seat both become null here; whoever
// must tell them apart has to look at the image's Raw first. SeatOfRef gives at most 4, so the
// index needs no further check.
TGamerTarv* SeatFor(TCardGameTarv& game, const TStoredSeatRef& ref) {
  return ref.NamesSeat() ? &game.Seats[static_cast<std::size_t>(ref.Seat)] : nullptr;
}

}  // namespace

// Seat 2 gives 104 + 92 x 2 = 288. Encoding and decoding also use the result as the position of
// the seat's record. 0 cannot be mistaken for a seat, as the first record starts at 104.
std::uint32_t SeatRefFor(int seatIndex) {
  if (seatIndex < 0 || seatIndex >= ImageSeats) return 0;
  return static_cast<std::uint32_t>(SeatRecordOffset + SeatRecordSize * static_cast<std::size_t>(seatIndex));
}

int SeatOfRef(std::uint32_t value, std::uint32_t base) {
  // value < base must be ruled out before the unsigned subtraction, which would otherwise wrap
  // round to a huge distance.
  if (value == 0 || base == 0 || value < base) return -1;
  const std::uint32_t distance = value - base;
  // With base 104, 288 is 184 away and names seat 2; 200 is 96 away, no multiple of 92, and names
  // none; 564 divides evenly but gives index 5, past the last seat.
  if (distance % SeatRecordSize != 0) return -1;
  const std::uint32_t index = distance / SeatRecordSize;
  return index < ImageSeats ? static_cast<int>(index) : -1;
}

TControllerImageBytes EncodeControllerImage(const TCardGameTarv& game) {
  // Zeroed first, so the gaps after single-byte flags and the unused part of each card slot are 0,
  // and equal games give equal bytes.
  TControllerImageBytes bytes{};
  ImageWriter w(bytes);
  w.I32(OffDeckCards, game.DeckCards);
  w.I32(OffDeckCards2, game.DeckCards2);
  w.I32(OffBet, game.Bet);
  w.I32(OffStartMoney, game.StartMoney);
  w.I32(OffInitialMoney, game.InitialMoney);
  w.U32(OffOpener, RefOf(game, game.Opener));
  // The deck's figures are stored and decoded, but CopyImageIntoGame does not put them back into
  // the game.
  w.I32(OffDeckSuits, game.Deck.Suits);
  w.I32(OffDeckDecks, game.Deck.Decks);
  w.I32(OffDeckRanks, game.Deck.Ranks);
  w.I32(OffDeckTop, game.Deck.Top);
  w.U32(OffDeckCardsRef, 0);
  w.I32(OffDeckCount, game.Deck.Count);
  w.Flag(OffDeckHasCards, game.Deck.HasCards);
  w.Flag(OffDealActive, game.DealActive);
  w.Flag(OffSvaraDeal, game.SvaraDeal);
  w.Flag(OffSvaraPending, game.SvaraPending);
  w.Flag(OffMarkFlag, game.MarkFlag);
  w.I32(OffMinBet, game.MinBet);
  w.I32(OffMaxBet, game.MaxBet);
  w.I32(OffPot, game.Pot);
  w.I32(OffSvarasPlayed, game.SvarasPlayed);
  w.I32(OffGamesPlayed, game.GamesPlayed);
  w.I32(OffRingCount, game.RingCount);
  w.I32(OffSetNumber, game.SetNumber);
  w.I32(OffSeatCount, game.SeatCount);
  w.U32(OffRingHead, RefOf(game, game.RingHead));
  w.U32(OffDealer, RefOf(game, game.Dealer));
  w.U32(OffHuman, RefOf(game, game.Human));
  w.U32(OffCurrent, RefOf(game, game.Current));

  for (int i = 0; i < ImageSeats; ++i) {
    const TGamerTarv& seat = game.Seats[static_cast<std::size_t>(i)];
    // i stays within 0..4, so this is always a real record start and never the 0 for no seat. The
    // last record runs from 472 to 563, the end of the image.
    const std::size_t at = SeatRefFor(i);
    w.I32(at + SeatReserved, seat.Reserved);
    w.Flag(at + SeatBluff, seat.Bluff);
    w.I32(at + SeatIndex, seat.Index);
    w.I32(at + SeatWins, seat.Wins);
    w.Flag(at + SeatInDeal, seat.InDeal);
    w.I32(at + SeatMoney, seat.Money);
    w.I32(at + SeatDecision, seat.Decision);
    w.I32(at + SeatHandPoints, seat.HandPoints);
    w.U32(at + SeatPrev, RefOf(game, seat.Prev));
    w.U32(at + SeatNext, RefOf(game, seat.Next));
    w.I32(at + SeatCardCount, seat.Hand.CardCount);
    // Every slot is written, whatever CardCount says. The record has room for four: 44 + 4 x 12 =
    // 92, and a fifth would run into the next seat.
    for (std::size_t c = 0; c < seat.Hand.Cards.size(); ++c) {
      const std::size_t card = at + SeatCards + HandSlotSize * c;
      w.I8(card, seat.Hand.Cards[c].Suit);
      w.I8(card + 1, seat.Hand.Cards[c].Rank);
      w.I8(card + 2, seat.Hand.Cards[c].Points);
    }
  }
  return bytes;
}

TControllerImage DecodeControllerImage(std::span<const uint8_t, ControllerImageSize> bytes) {
  const ImageReader r(bytes);
  // Read before any reference is resolved, since each one is measured from it. The stored Human
  // counts as seat 0, so it resolves to 0 itself, and a reference below it names no seat. Only
  // distances matter: shifting all nonzero references by the same amount changes no seat.
  const std::uint32_t base = r.U32(OffHuman);
  const auto ref = [&](std::size_t at) {
    const std::uint32_t raw = r.U32(at);
    // The raw value is kept beside the seat, so that a reference of 0 can still be told from a
    // nonzero one that fits no record.
    return TStoredSeatRef{raw, SeatOfRef(raw, base)};
  };

  TControllerImage image;
  image.DeckCards = r.I32(OffDeckCards);
  image.DeckCards2 = r.I32(OffDeckCards2);
  image.Bet = r.I32(OffBet);
  image.StartMoney = r.I32(OffStartMoney);
  image.InitialMoney = r.I32(OffInitialMoney);
  image.Opener = ref(OffOpener);
  image.DeckSuits = r.I32(OffDeckSuits);
  image.DeckDecks = r.I32(OffDeckDecks);
  image.DeckRanks = r.I32(OffDeckRanks);
  image.DeckTop = r.I32(OffDeckTop);
  image.DeckCardsRef = r.U32(OffDeckCardsRef);
  image.DeckCount = r.I32(OffDeckCount);
  image.DeckHasCards = r.U8(OffDeckHasCards);
  image.DealActive = r.U8(OffDealActive);
  image.SvaraDeal = r.U8(OffSvaraDeal);
  image.SvaraPending = r.U8(OffSvaraPending);
  image.MarkFlag = r.U8(OffMarkFlag);
  image.MinBet = r.I32(OffMinBet);
  image.MaxBet = r.I32(OffMaxBet);
  image.Pot = r.I32(OffPot);
  image.SvarasPlayed = r.I32(OffSvarasPlayed);
  image.GamesPlayed = r.I32(OffGamesPlayed);
  image.RingCount = r.I32(OffRingCount);
  image.SetNumber = r.I32(OffSetNumber);
  image.SeatCount = r.I32(OffSeatCount);
  image.RingHead = ref(OffRingHead);
  image.Dealer = ref(OffDealer);
  image.Human = ref(OffHuman);
  image.Current = ref(OffCurrent);

  for (int i = 0; i < ImageSeats; ++i) {
    TSeatImage& seat = image.Seats[static_cast<std::size_t>(i)];
    const std::size_t at = SeatRefFor(i);
    seat.Reserved = r.I32(at + SeatReserved);
    seat.Bluff = r.U8(at + SeatBluff);
    seat.Index = r.I32(at + SeatIndex);
    seat.Wins = r.I32(at + SeatWins);
    seat.InDeal = r.U8(at + SeatInDeal);
    seat.Money = r.I32(at + SeatMoney);
    seat.Decision = r.I32(at + SeatDecision);
    seat.HandPoints = r.I32(at + SeatHandPoints);
    seat.Prev = ref(at + SeatPrev);
    seat.Next = ref(at + SeatNext);
    seat.CardCount = r.I32(at + SeatCardCount);
    for (std::size_t c = 0; c < seat.Cards.size(); ++c) {
      const std::size_t card = at + SeatCards + HandSlotSize * c;
      // Suit, rank, points: the same order in which EncodeControllerImage writes the three bytes.
      seat.Cards[c] = Card{r.I8(card), r.I8(card + 1), r.I8(card + 2)};
    }
  }
  return image;
}

// Numbers are taken over unchecked, so an image must be judged fit before it comes here. Each
// reference becomes a pointer into this game's own Seats, never into the image.
void CopyImageIntoGame(const TControllerImage& image, TCardGameTarv& game) {
  game.DeckCards = image.DeckCards;
  game.DeckCards2 = image.DeckCards2;
  game.Bet = image.Bet;
  game.StartMoney = image.StartMoney;
  game.InitialMoney = image.InitialMoney;
  game.Opener = SeatFor(game, image.Opener);
  game.DealActive = image.DealActive != 0;
  game.SvaraDeal = image.SvaraDeal != 0;
  game.SvaraPending = image.SvaraPending != 0;
  game.MarkFlag = image.MarkFlag != 0;
  game.MinBet = image.MinBet;
  game.MaxBet = image.MaxBet;
  game.Pot = image.Pot;
  game.SvarasPlayed = image.SvarasPlayed;
  game.GamesPlayed = image.GamesPlayed;
  game.RingCount = image.RingCount;
  game.SetNumber = image.SetNumber;
  game.SeatCount = image.SeatCount;
  game.RingHead = SeatFor(game, image.RingHead);
  game.Dealer = SeatFor(game, image.Dealer);
  game.Human = SeatFor(game, image.Human);
  game.Current = SeatFor(game, image.Current);
  // The image keeps no decisions: the loaded deal's moves so far are unknown.
  game.History.Clear();

  // Runs over the game's seats but indexes the image with the same i, so the game must not have
  // more than the image's five.
  for (std::size_t i = 0; i < game.Seats.size(); ++i) {
    const TSeatImage& from = image.Seats[i];
    TGamerTarv& seat = game.Seats[i];
    seat.Reserved = from.Reserved;
    seat.Bluff = from.Bluff != 0;
    seat.Index = from.Index;
    seat.Wins = from.Wins;
    seat.InDeal = from.InDeal != 0;
    seat.Money = from.Money;
    seat.Decision = from.Decision;
    seat.HandPoints = from.HandPoints;
    // May point to a seat this loop has not filled yet; only its address is taken, so the order of
    // the seats does not matter.
    seat.Prev = SeatFor(game, from.Prev);
    seat.Next = SeatFor(game, from.Next);
    seat.Hand.CardCount = from.CardCount;
    // The whole array is copied, slots beyond CardCount included, just as the encoder stored them.
    seat.Hand.Cards = from.Cards;
  }
}
