// SPDX-License-Identifier: GPL-3.0-or-later
#include "settings/saved_game.h"

#include <algorithm>
#include <cerrno>
#include <optional>

#include "engine/card_game.h"
#include "engine/table_session.h"
#include "settings/cp1251.h"
#include "settings/file_replacement.h"
#include "settings/regular_file.h"
#include "settings/settings_limits.h"

namespace {

// The view block follows the signature directly, and the controller image follows the view block.
// Writer and reader share these offsets, so changing one changes the file format.
constexpr std::size_t ViewOffset = SaveMagicSize;
constexpr std::size_t ImageOffset = SaveMagicSize + ViewBlockSize;

// The texts start after the block's first byte: text 0 at byte 1, text 2 at 1 + 2 * TextSize.
std::size_t TextOffset(int i) { return 1 + ViewBlock::TextSize * static_cast<std::size_t>(i); }
bool IsTextIndex(int i) { return i >= 0 && i < ViewBlock::TextCount; }

// Text i as the block holds it, in Windows-1251, up to its first zero byte.
std::string BlockText(const ViewBlock& view, int i) {
  const auto first = view.Bytes.begin() + static_cast<std::ptrdiff_t>(TextOffset(i));
  // A text of full length needs no zero byte: the search then ends after TextMaxChars bytes and
  // all of them are taken.
  return std::string(first, std::find(first, first + static_cast<std::ptrdiff_t>(ViewBlock::TextMaxChars), uint8_t{0}));
}

// The exact texts after the first format's bytes, when the file has them, taken into the
// view: the bytes they take, or nothing when they are cut short or not the block's texts.
std::optional<std::size_t> ReadExactTexts(std::span<const uint8_t> rest, ViewBlock& view) {
  // Other bytes after the fixed part are no error: they are left unread and count as 0 bytes
  // taken.
  if (rest.size() < ExactTextsMagic.size() ||
      !std::equal(ExactTextsMagic.begin(), ExactTextsMagic.end(), rest.begin())) {
    return 0;
  }
  std::size_t at = ExactTextsMagic.size();
  for (int i = 0; i < ViewBlock::TextCount; ++i) {
    if (at >= rest.size()) return std::nullopt;
    const std::size_t length = rest[at++];
    // Compared with what is left, not added to at: with 3 bytes remaining, a length of 4 is
    // refused before anything is copied.
    if (length > rest.size() - at) return std::nullopt;
    const auto first = rest.begin() + static_cast<std::ptrdiff_t>(at);
    std::string text(first, first + static_cast<std::ptrdiff_t>(length));
    at += length;
    // Length 0 stands for a text that the block alone holds. One text that does not match its slot
    // makes the whole file bad.
    if (!text.empty() && !view.TakeExactText(i, std::move(text))) return std::nullopt;
  }
  return at;
}

// Writes what ReadExactTexts reads. The place in the sequence is a text's only index, so texts
// without an exact form are written too, as a zero length.
void AppendExactTexts(const ViewBlock& view, TSaveFileBytes& bytes) {
  bytes.insert(bytes.end(), ExactTextsMagic.begin(), ExactTextsMagic.end());
  for (int i = 0; i < ViewBlock::TextCount; ++i) {
    const std::string& text = view.ExactText(i);
    // The length must fit one byte: 63 characters take at most 252 bytes in UTF-8, while 64 could
    // take 256, which would be stored as 0.
    bytes.push_back(static_cast<uint8_t>(text.size()));
    bytes.insert(bytes.end(), text.begin(), text.end());
  }
}

// One of the 21 cards exactly as the deck makes them.
bool IsDeckCard(const Card& card) {
  if (card.Rank == RankJoker) return card.Suit == SuitClubs && card.Points == 11;
  const bool plain = card.Suit >= SuitClubs && card.Suit <= SuitSpades && card.Rank >= RankAce && card.Rank <= RankKing;
  // An ace must carry 11 points and the other ranks 10, so a king stored with 11 is refused.
  return plain && card.Points == (card.Rank == RankAce ? 11 : 10);
}

// Following Next from start comes back to start within five steps, each seat
// reached naming the seat it came from as its Prev.
bool WalksBackTo(const TControllerImage& image, int start) {
  // With start 0 and Next leading 0, 2, 4, 0, the walk succeeds at its third step if seat 2 names
  // 0 as Prev, seat 4 names 2 and seat 0 names 4. Seats 1 and 3 are not looked at. The caller must
  // pass a start that is a valid seat.
  int at = start;
  for (int step = 0; step < ImageSeats; ++step) {
    const TStoredSeatRef& next = image.Seats[static_cast<std::size_t>(at)].Next;
    // Tested before Seat serves as an index in the next line.
    if (!next.NamesSeat()) return false;
    if (image.Seats[static_cast<std::size_t>(next.Seat)].Prev.Seat != at) return false;
    at = next.Seat;
    if (at == start) return true;
  }
  return false;
}

bool RefsAreValid(const TControllerImage& image) {
  if (image.Human.IsZero()) return false;
  if (!image.RingHead.NamesSeat() || !image.Dealer.NamesSeat()) return false;
  // Current counts only while a deal runs; CheckImage then starts a ring walk from it.
  if (image.DealActive != 0 && !image.Current.NamesSeat()) return false;
  return std::all_of(image.Seats.begin(), image.Seats.end(), [](const TSeatImage& seat) {
    // A zero reference is accepted here, since a seat may stand outside the ring. Whether the
    // seats in the ring are linked properly is left to WalksBackTo.
    return (seat.Prev.IsZero() || seat.Prev.NamesSeat()) && (seat.Next.IsZero() || seat.Next.NamesSeat());
  });
}

bool HandsAreValid(const TControllerImage& image) {
  return std::all_of(image.Seats.begin(), image.Seats.end(), [](const TSeatImage& seat) {
    for (std::size_t c = 0; c < seat.Cards.size(); ++c) {
      const Card& card = seat.Cards[c];
      if (!card.IsEmpty() && !IsDeckCard(card)) return false;
      // A seat in the deal must have its first three cards; places after them may be empty, as may
      // all places of a seat that is out.
      if (seat.InDeal != 0 && c < 3 && card.IsEmpty()) return false;
    }
    return true;
  });
}

// Play keeps the limits within what the options accept and every amount within the
// money five seats can start with, and no deal runs at a bet of nothing. A file beyond
// that would let the computer seats bet on without end, so it is refused.
bool AmountsAreReachable(const TControllerImage& image) {
  constexpr int32_t MostMoney = ImageSeats * MoneyLimit.High;
  // The bound holds in both directions, so a negative amount passes down to -MostMoney. With a
  // highest start money of 1000 and five seats, that is -5000 to 5000.
  const auto isAmount = [](int32_t v) { return v >= -MostMoney && v <= MostMoney; };
  if (!MinBetLimit.Holds(image.MinBet) || !MaxBetLimit.Holds(image.MaxBet)) return false;
  if (!isAmount(image.Pot) || !isAmount(image.Bet)) return false;
  if (image.DealActive != 0 && image.Bet < image.MinBet) return false;
  return std::all_of(image.Seats.begin(), image.Seats.end(),
                     [&](const TSeatImage& seat) { return isAmount(seat.Money); });
}

// The first broken rule decides the result, and the order matters: the references are checked
// before the ring walks, because WalksBackTo uses its start as an index without testing it.
TLoadResult CheckImage(const TControllerImage& image) {
  if (image.SeatCount < 2 || image.SeatCount > ImageSeats || image.RingCount < 1) return TLoadResult::BadCounts;
  for (int i = 0; i < ImageSeats; ++i) {
    if (image.Seats[static_cast<std::size_t>(i)].Index != i) return TLoadResult::BadSeatIndex;
  }
  if (!RefsAreValid(image)) return TLoadResult::BadSeatRef;
  if (image.DealActive != 0 && !WalksBackTo(image, image.Current.Seat)) return TLoadResult::BrokenRing;
  // This walk can start from RingHead even when no deal is active, because RefsAreValid demands a
  // seat there in every image.
  if (image.SvaraPending != 0 && !WalksBackTo(image, image.RingHead.Seat)) return TLoadResult::BrokenRing;
  if (!HandsAreValid(image)) return TLoadResult::BadCard;
  if (!AmountsAreReachable(image)) return TLoadResult::Unreachable;
  return TLoadResult::Loaded;
}

}  // namespace

// Both forms of the text go together: an exact text left behind would still be returned by Text.
// The whole slot is zeroed, so a shorter text copied in later is not followed by remains of a
// longer one.
void ViewBlock::ClearViewText(int i) {
  if (!IsTextIndex(i)) return;
  std::fill_n(Bytes.begin() + static_cast<std::ptrdiff_t>(TextOffset(i)), TextSize, uint8_t{0});
  exactTexts_[static_cast<std::size_t>(i)].clear();
}

void ViewBlock::SetText(int i, std::string_view utf8) {
  if (!IsTextIndex(i)) return;
  ClearViewText(i);
  // Cut at a NUL first, because the slot's text ends at its first zero byte, and then to the
  // number of characters the slot has room for.
  const std::string text = RepairUtf8(FirstCharacters(utf8.substr(0, utf8.find('\0')), TextMaxChars));
  const std::string stored = Utf8ToCp1251(text);
  std::copy(stored.begin(), stored.end(), Bytes.begin() + static_cast<std::ptrdiff_t>(TextOffset(i)));
  // Converting back shows whether the slot lost anything. A Latin or Russian name returns
  // unchanged and needs no exact copy; a Japanese one does not, so its UTF-8 form is kept beside
  // the slot.
  if (Cp1251ToUtf8(stored) != text) exactTexts_[static_cast<std::size_t>(i)] = text;
}

std::string ViewBlock::Text(int i) const {
  if (!IsTextIndex(i)) return {};
  const std::string& exact = ExactText(i);
  // An empty exact text means that there is none and the slot says it all.
  return exact.empty() ? Cp1251ToUtf8(BlockText(*this, i)) : exact;
}

const std::string& ViewBlock::ExactText(int i) const {
  // The result is a reference, so a bad index needs an empty string that outlives the call.
  static const std::string none;
  return IsTextIndex(i) ? exactTexts_[static_cast<std::size_t>(i)] : none;
}

// Accepts only valid UTF-8 whose Windows-1251 form equals the slot's text, so the two forms cannot
// disagree. A refused text changes nothing.
bool ViewBlock::TakeExactText(int i, std::string text) {
  // Windows-1251 has one byte for each character: a text of the block's is no longer than it.
  const bool exact = IsTextIndex(i) && RepairUtf8(text) == text && Utf8ToCp1251(text) == BlockText(*this, i);
  if (exact) exactTexts_[static_cast<std::size_t>(i)] = std::move(text);
  return exact;
}

void CaptureViewState(ViewBlock& view, bool cardsOpen, const std::array<std::string, 5>& seatLabels,
                      std::string_view statusLabel) {
  view.SetCardsOpen(cardsOpen);
  // Slots that get no label below must not keep the text of an earlier view.
  for (int i = 0; i < ViewBlock::TextCount; ++i) view.ClearViewText(i);
  view.SetText(ViewBlock::StatusText, statusLabel);
  for (std::size_t i = 0; i < seatLabels.size(); ++i) view.SetText(static_cast<int>(i), seatLabels[i]);
}

TSaveFileBytes BuildSaveFile(const TCardGameTarv& game, const ViewBlock& view) {
  // The fixed part has its full size from the start, so the copies below overwrite in place; only
  // exact texts make it longer.
  TSaveFileBytes bytes(SaveFileSize);
  std::copy(SaveMagic.begin(), SaveMagic.end(), bytes.begin());
  std::copy(view.Bytes.begin(), view.Bytes.end(), bytes.begin() + ViewOffset);
  const TControllerImageBytes image = EncodeControllerImage(game);
  std::copy(image.begin(), image.end(), bytes.begin() + ImageOffset);
  // Texts that the block holds as they are leave the file in the first format.
  for (int i = 0; i < ViewBlock::TextCount; ++i) {
    // One exact text is enough to write the whole section, and the break keeps it from being
    // written twice.
    if (!view.ExactText(i).empty()) {
      AppendExactTexts(view, bytes);
      break;
    }
  }
  return bytes;
}

TSaveWriteResult WriteSaveFile(const std::filesystem::path& path, const TCardGameTarv& game, const ViewBlock& view,
                               const std::function<bool()>& beforeReplace, std::error_code* why) {
  // The file's calls leave the reason of a failure in errno.
  const auto failed = [why](TSaveWriteResult result) {
    // errno is read here, so this has to run straight after the failing call, before another call
    // can change it.
    if (why) *why = std::error_code(errno, std::generic_category());
    return result;
  };
  const TSaveFileBytes bytes = BuildSaveFile(game, view);
  TFileReplacement file(path.string());
  if (!file.IsOpen()) return failed(TSaveWriteResult::CannotCreate);
  if (!file.Write(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size())) || !file.Finish()) {
    return failed(TSaveWriteResult::WriteFailed);
  }
  // The new file is complete and the old save still has its name, so the callback can back that
  // up. A refusal leaves why untouched, as no file call failed; returning destroys file, which
  // drops the new one.
  if (beforeReplace && !beforeReplace()) return TSaveWriteResult::Stopped;
  return file.Commit() ? TSaveWriteResult::Written : failed(TSaveWriteResult::WriteFailed);
}

std::string_view LoadResultText(TLoadResult result) {
  switch (result) {
    case TLoadResult::Loaded:
      return "loaded";
    case TLoadResult::CannotOpen:
      return "cannot open";
    case TLoadResult::ReadFailed:
      return "read failed";
    case TLoadResult::BadSignature:
      return "bad signature";
    case TLoadResult::TooShort:
      return "too short";
    case TLoadResult::BadCounts:
      return "bad seat or ring count";
    case TLoadResult::BadSeatIndex:
      return "bad seat index";
    case TLoadResult::BadSeatRef:
      return "bad seat reference";
    case TLoadResult::BrokenRing:
      return "broken ring";
    case TLoadResult::BadCard:
      return "bad card";
    case TLoadResult::Unreachable:
      return "unreachable amounts";
    case TLoadResult::BadTexts:
      return "bad exact texts";
  }
  // Without a default label, compilers can warn about a result that has no text; a value not
  // listed ends here.
  return "unknown";
}

bool IsIncorrectFile(TLoadResult result) {
  // Tells bad content from a file that could not be read. A result added to the enumeration counts
  // as incorrect unless it is named here.
  return result != TLoadResult::Loaded && result != TLoadResult::CannotOpen && result != TLoadResult::ReadFailed;
}

TLoadResult CheckSaveFile(std::span<const uint8_t> bytes, TSaveContents& contents) {
  // A file shorter than the signature, even an empty one, counts as a bad signature rather than
  // too short.
  if (bytes.size() < SaveMagicSize || !std::equal(SaveMagic.begin(), SaveMagic.end(), bytes.begin())) {
    return TLoadResult::BadSignature;
  }
  // The fixed-size subspan and the copy below rely on this length.
  if (bytes.size() < SaveFileSize) return TLoadResult::TooShort;

  const auto image = DecodeControllerImage(bytes.subspan<ImageOffset, ControllerImageSize>());
  const TLoadResult result = CheckImage(image);
  if (result != TLoadResult::Loaded) return result;

  ViewBlock view;
  std::copy_n(bytes.begin() + ViewOffset, ViewBlockSize, view.Bytes.begin());
  const std::optional<std::size_t> texts = ReadExactTexts(bytes.subspan(SaveFileSize), view);
  if (!texts) return TLoadResult::BadTexts;
  // contents is filled only after every check has passed, so a refused file leaves it as it was.
  contents.View = view;
  contents.Image = image;
  // Counts only the bytes understood: without exact texts this is SaveFileSize, even if other
  // bytes follow.
  contents.FileBytes = SaveFileSize + *texts;
  return TLoadResult::Loaded;
}

TLoadResult ReadSaveFile(const std::filesystem::path& path, TSaveContents& contents, std::error_code* why) {
  std::string bytes;
  bool more = false;
  switch (ReadRegularFile(path.string(), MaxSaveFileSize, bytes, more)) {
    case TFileReadResult::Read:
      break;
    case TFileReadResult::ReadFailed:
      if (why) *why = std::error_code(errno, std::generic_category());
      return TLoadResult::ReadFailed;
    default:
      // A missing file, one that may not be opened and one that is not regular give the same
      // result, with why left unset.
      return TLoadResult::CannotOpen;
  }

  return CheckSaveFile(std::span<const uint8_t>(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()),
                       contents);
}

TLoadResult ReadSaveFile(const std::filesystem::path& path, TCardGameTarv& game, ViewBlock& view) {
  TSaveContents contents;
  const TLoadResult result = ReadSaveFile(path, contents);
  // Returning here keeps game and view unchanged when the file is refused.
  if (result != TLoadResult::Loaded) return result;
  view = contents.View;
  CopyImageIntoGame(contents.Image, game);
  return TLoadResult::Loaded;
}

void RestoreSavedGame(TTableSession& session, const TSaveContents& contents) {
  // The lambda refers to contents instead of copying it, so it must not be called after contents
  // is gone.
  session.Restore([&contents](TCardGameTarv& game) { CopyImageIntoGame(contents.Image, game); },
                  contents.View.CardsOpen());
}
