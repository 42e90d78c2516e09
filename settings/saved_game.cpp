#include "settings/saved_game.h"

#include <algorithm>

#include "engine/card_game.h"
#include "engine/table_session.h"
#include "settings/cp1251.h"
#include "settings/file_replacement.h"
#include "settings/regular_file.h"
#include "settings/settings_limits.h"

namespace {

constexpr std::size_t ViewOffset = SaveMagicSize;
constexpr std::size_t ImageOffset = SaveMagicSize + ViewBlockSize;

std::size_t TextOffset(int i) { return 1 + ViewBlock::TextSize * static_cast<std::size_t>(i); }
bool IsTextIndex(int i) { return i >= 0 && i < ViewBlock::TextCount; }

// One of the 21 cards exactly as the deck makes them.
bool IsDeckCard(const Card& card) {
  if (card.Rank == RankJoker) return card.Suit == SuitClubs && card.Points == 11;
  const bool plain = card.Suit >= SuitClubs && card.Suit <= SuitSpades && card.Rank >= RankAce &&
                     card.Rank <= RankKing;
  return plain && card.Points == (card.Rank == RankAce ? 11 : 10);
}

// Following Next from start comes back to start within five steps, each seat
// reached naming the seat it came from as its Prev.
bool WalksBackTo(const ControllerImage& image, int start) {
  int at = start;
  for (int step = 0; step < ImageSeats; ++step) {
    const StoredSeatRef& next = image.Seats[static_cast<std::size_t>(at)].Next;
    if (!next.NamesSeat()) return false;
    if (image.Seats[static_cast<std::size_t>(next.Seat)].Prev.Seat != at) return false;
    at = next.Seat;
    if (at == start) return true;
  }
  return false;
}

bool RefsAreValid(const ControllerImage& image) {
  if (image.Human.IsZero()) return false;
  if (!image.RingHead.NamesSeat() || !image.Dealer.NamesSeat()) return false;
  if (image.DealActive != 0 && !image.Current.NamesSeat()) return false;
  return std::all_of(image.Seats.begin(), image.Seats.end(), [](const SeatImage& seat) {
    return (seat.Prev.IsZero() || seat.Prev.NamesSeat()) && (seat.Next.IsZero() || seat.Next.NamesSeat());
  });
}

bool HandsAreValid(const ControllerImage& image) {
  return std::all_of(image.Seats.begin(), image.Seats.end(), [](const SeatImage& seat) {
    for (std::size_t c = 0; c < seat.Cards.size(); ++c) {
      const Card& card = seat.Cards[c];
      if (!card.IsEmpty() && !IsDeckCard(card)) return false;
      if (seat.InDeal != 0 && c < 3 && card.IsEmpty()) return false;
    }
    return true;
  });
}

// Play keeps the limits within what the options accept and every amount within the
// money five seats can start with, and no deal runs at a bet of nothing. A file beyond
// that would let the computer seats bet on without end, so it is refused.
bool AmountsAreReachable(const ControllerImage& image) {
  constexpr int32_t MostMoney = ImageSeats * MoneyLimit.High;
  const auto isAmount = [](int32_t v) { return v >= -MostMoney && v <= MostMoney; };
  if (!MinBetLimit.Holds(image.MinBet) || !MaxBetLimit.Holds(image.MaxBet)) return false;
  if (!isAmount(image.Pot) || !isAmount(image.Bet)) return false;
  if (image.DealActive != 0 && image.Bet < image.MinBet) return false;
  return std::all_of(image.Seats.begin(), image.Seats.end(),
                     [&](const SeatImage& seat) { return isAmount(seat.Money); });
}

LoadResult CheckImage(const ControllerImage& image) {
  if (image.SeatCount < 2 || image.SeatCount > ImageSeats || image.RingCount < 1) return LoadResult::BadCounts;
  for (int i = 0; i < ImageSeats; ++i) {
    if (image.Seats[static_cast<std::size_t>(i)].Index != i) return LoadResult::BadSeatIndex;
  }
  if (!RefsAreValid(image)) return LoadResult::BadSeatRef;
  if (image.DealActive != 0 && !WalksBackTo(image, image.Current.Seat)) return LoadResult::BrokenRing;
  if (image.SvaraPending != 0 && !WalksBackTo(image, image.RingHead.Seat)) return LoadResult::BrokenRing;
  if (!HandsAreValid(image)) return LoadResult::BadCard;
  if (!AmountsAreReachable(image)) return LoadResult::Unreachable;
  return LoadResult::Loaded;
}

}  // namespace

void ViewBlock::ClearViewText(int i) {
  if (!IsTextIndex(i)) return;
  std::fill_n(Bytes.begin() + static_cast<std::ptrdiff_t>(TextOffset(i)), TextSize, uint8_t{0});
}

void ViewBlock::SetText(int i, std::string_view utf8) {
  if (!IsTextIndex(i)) return;
  ClearViewText(i);
  const std::string stored = Utf8ToCp1251(utf8).substr(0, TextMaxChars);
  std::copy(stored.begin(), stored.end(), Bytes.begin() + static_cast<std::ptrdiff_t>(TextOffset(i)));
}

std::string ViewBlock::Text(int i) const {
  if (!IsTextIndex(i)) return {};
  const auto first = Bytes.begin() + static_cast<std::ptrdiff_t>(TextOffset(i));
  const auto last = std::find(first, first + static_cast<std::ptrdiff_t>(TextMaxChars), uint8_t{0});
  return Cp1251ToUtf8(std::string(first, last));
}

void CaptureViewState(ViewBlock& view, bool cardsOpen, const std::array<std::string, 5>& seatLabels,
                      std::string_view statusLabel) {
  view.SetCardsOpen(cardsOpen);
  for (int i = 0; i < ViewBlock::TextCount; ++i) view.ClearViewText(i);
  view.SetText(ViewBlock::StatusText, statusLabel);
  for (std::size_t i = 0; i < seatLabels.size(); ++i) view.SetText(static_cast<int>(i), seatLabels[i]);
}

SaveFileBytes BuildSaveFile(const TCardGameTarv& game, const ViewBlock& view) {
  SaveFileBytes bytes{};
  std::copy(SaveMagic.begin(), SaveMagic.end(), bytes.begin());
  std::copy(view.Bytes.begin(), view.Bytes.end(), bytes.begin() + ViewOffset);
  const ControllerImageBytes image = EncodeControllerImage(game);
  std::copy(image.begin(), image.end(), bytes.begin() + ImageOffset);
  return bytes;
}

SaveWriteResult WriteSaveFile(const std::filesystem::path& path, const TCardGameTarv& game, const ViewBlock& view,
                              const std::function<bool()>& beforeReplace) {
  const SaveFileBytes bytes = BuildSaveFile(game, view);
  TFileReplacement file(path.string());
  if (!file.IsOpen()) return SaveWriteResult::CannotCreate;
  if (!file.Write(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size())) || !file.Finish()) {
    return SaveWriteResult::WriteFailed;
  }
  if (beforeReplace && !beforeReplace()) return SaveWriteResult::Stopped;
  return file.Commit() ? SaveWriteResult::Written : SaveWriteResult::WriteFailed;
}

std::string_view LoadResultText(LoadResult result) {
  switch (result) {
    case LoadResult::Loaded: return "loaded";
    case LoadResult::CannotOpen: return "cannot open";
    case LoadResult::ReadFailed: return "read failed";
    case LoadResult::BadSignature: return "bad signature";
    case LoadResult::TooShort: return "too short";
    case LoadResult::BadCounts: return "bad seat or ring count";
    case LoadResult::BadSeatIndex: return "bad seat index";
    case LoadResult::BadSeatRef: return "bad seat reference";
    case LoadResult::BrokenRing: return "broken ring";
    case LoadResult::BadCard: return "bad card";
    case LoadResult::Unreachable: return "unreachable amounts";
  }
  return "unknown";
}

bool IsIncorrectFile(LoadResult result) {
  return result != LoadResult::Loaded && result != LoadResult::CannotOpen && result != LoadResult::ReadFailed;
}

LoadResult CheckSaveFile(std::span<const uint8_t> bytes, SaveContents& contents) {
  if (bytes.size() < SaveMagicSize || !std::equal(SaveMagic.begin(), SaveMagic.end(), bytes.begin())) {
    return LoadResult::BadSignature;
  }
  if (bytes.size() < SaveFileSize) return LoadResult::TooShort;

  const auto image = DecodeControllerImage(bytes.subspan<ImageOffset, ControllerImageSize>());
  const LoadResult result = CheckImage(image);
  if (result != LoadResult::Loaded) return result;

  std::copy_n(bytes.begin() + ViewOffset, ViewBlockSize, contents.View.Bytes.begin());
  contents.Image = image;
  return LoadResult::Loaded;
}

LoadResult ReadSaveFile(const std::filesystem::path& path, SaveContents& contents) {
  std::string bytes;
  bool more = false;
  switch (ReadRegularFile(path.string(), SaveFileSize, bytes, more)) {
    case FileReadResult::Read: break;
    case FileReadResult::ReadFailed: return LoadResult::ReadFailed;
    default: return LoadResult::CannotOpen;
  }

  return CheckSaveFile(std::span<const uint8_t>(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()), contents);
}

LoadResult ReadSaveFile(const std::filesystem::path& path, TCardGameTarv& game, ViewBlock& view) {
  SaveContents contents;
  const LoadResult result = ReadSaveFile(path, contents);
  if (result != LoadResult::Loaded) return result;
  view = contents.View;
  CopyImageIntoGame(contents.Image, game);
  return LoadResult::Loaded;
}

void RestoreSavedGame(TTableSession& session, const SaveContents& contents) {
  session.Restore([&contents](TCardGameTarv& game) { CopyImageIntoGame(contents.Image, game); },
                  contents.View.CardsOpen());
}
