// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#include "settings/controller_image.h"

class TCardGameTarv;
class TTableSession;

// The saved-game file: the signature, the view block, the controller image.
inline constexpr std::size_t SaveMagicSize = 13;
inline constexpr std::array<uint8_t, SaveMagicSize> SaveMagic = {'T', 'a', 'r', 'v', ' ', 'S', 'G',
                                                                 'F', ' ', 'v', '.', '1', 0};
inline constexpr std::size_t ViewBlockSize = 361;
// A file of the first format, which every file begins with.
inline constexpr std::size_t SaveFileSize = SaveMagicSize + ViewBlockSize + ControllerImageSize;
inline constexpr std::string_view DefaultSaveName = "tarv.sav";

using TSaveFileBytes = std::vector<uint8_t>;

// What the table shows in its labels, kept with a save: the face-up flag, then
// six zero-padded Windows-1251 texts of at most 59 characters (seats 0..4, then
// the status line). Texts go in and come out as UTF-8; a text that Windows-1251 cannot
// hold is kept besides as written (its exact text), and the block holds "?" for each
// character it lacks.
struct ViewBlock {
  static constexpr int TextCount = 6;
  static constexpr int StatusText = 5;
  static constexpr std::size_t TextSize = 60;
  static constexpr std::size_t TextMaxChars = TextSize - 1;

  std::array<uint8_t, ViewBlockSize> Bytes{};

  bool CardsOpen() const { return Bytes[0] != 0; }
  void SetCardsOpen(bool open) { Bytes[0] = open ? 1 : 0; }
  // Zeroes text i (0..5); any other i changes nothing.
  void ClearViewText(int i);
  // Stores the first 59 characters of the text, up to a zero byte; any i outside 0..5
  // changes nothing.
  void SetText(int i, std::string_view utf8);
  // Text i, at most 59 characters: its exact text, or the block's up to its first zero
  // byte; empty for i outside 0..5.
  std::string Text(int i) const;

  // The exact text of text i, empty where the block holds the text as it is.
  const std::string& ExactText(int i) const;
  // Takes an exact text for text i (0..5) when it is one: UTF-8 that the block holds, with
  // "?" for each character Windows-1251 lacks. False, and nothing changed, otherwise.
  bool TakeExactText(int i, std::string text);

 private:
  std::array<std::string, TextCount> exactTexts_;
};

// After the first format's bytes, a file whose texts Windows-1251 cannot all hold has its
// exact texts: this signature, then for each of the six texts one byte of its length and
// its UTF-8 bytes (length 0 where the view block holds the text). Readers of the first
// format read only the first bytes, and show the texts with "?".
inline constexpr std::array<uint8_t, 11> ExactTextsMagic = {'T', 'a', 'r', 'v', ' ', 'U', 'T', 'F', '-', '8', 0};
inline constexpr std::size_t MaxExactTextBytes = ViewBlock::TextMaxChars * 4;
inline constexpr std::size_t MaxSaveFileSize =
    SaveFileSize + ExactTextsMagic.size() + ViewBlock::TextCount * (1 + MaxExactTextBytes);

// Fills the block from what the window shows.
void CaptureViewState(ViewBlock& view, bool cardsOpen, const std::array<std::string, 5>& seatLabels,
                      std::string_view statusLabel);

TSaveFileBytes BuildSaveFile(const TCardGameTarv& game, const ViewBlock& view);

enum class TSaveWriteResult { Written, CannotCreate, WriteFailed, Stopped };

// Writes the game into a new file beside path, complete and flushed to the disk, and only
// then puts it in path's place in one step: at every moment path holds either what it held
// or the new game, whole, and a link at path is replaced, never followed. beforeReplace
// runs when the new game is safe on disk and path not yet touched (to keep a backup of
// it); when it answers false the new file is removed and the result is Stopped. On any
// failure path is as it was, and why (if given) says why.
TSaveWriteResult WriteSaveFile(const std::filesystem::path& path, const TCardGameTarv& game, const ViewBlock& view,
                               const std::function<bool()>& beforeReplace = {}, std::error_code* why = nullptr);

// Why a load was refused. The checks run in the order listed, from BadSignature on;
// the first that fails names the file incorrect.
enum class TLoadResult {
  Loaded,
  CannotOpen,
  ReadFailed,
  BadSignature,  // the first 13 bytes are not SaveMagic
  TooShort,      // fewer than 938 bytes
  BadCounts,     // SeatCount outside 2..5, or RingCount below 1
  BadSeatIndex,  // a seat record whose Index is not its place
  BadSeatRef,    // Human 0, RingHead/Dealer/Current naming no seat, a stray Prev/Next
  BrokenRing,    // the Next walk from Current (in a deal) or RingHead (Svara pending) is not a ring
  BadCard,       // a hand slot that is neither empty nor a card of the deck, or a dealt seat without cards
  Unreachable,   // limits or amounts that no game can come to (see CheckImage)
  BadTexts,      // exact texts cut short, or one that is not the block's text (ViewBlock::TakeExactText)
};

// A short English name of the result, for tools and logs.
std::string_view LoadResultText(TLoadResult result);
// True for the results that mean "Incorrect save file".
bool IsIncorrectFile(TLoadResult result);

struct TSaveContents {
  ViewBlock View;
  TControllerImage Image;
  std::size_t FileBytes = 0;  // how many of the bytes the file took; the rest were ignored
};

// Checks the bytes of a file (bytes beyond the first 938 and the exact texts are
// ignored); fills contents only when the file is accepted.
TLoadResult CheckSaveFile(std::span<const uint8_t> bytes, TSaveContents& contents);

// Reads and checks the file; fills contents only when it is accepted. Anything but a
// regular file cannot be opened: it is never read, since a FIFO would block. On ReadFailed
// why (if given) says why.
TLoadResult ReadSaveFile(const std::filesystem::path& path, TSaveContents& contents, std::error_code* why = nullptr);
// The same, then puts its view block into view and its image into game; on any other
// result nothing is changed.
TLoadResult ReadSaveFile(const std::filesystem::path& path, TCardGameTarv& game, ViewBlock& view);

// Puts a checked saved game on the session's table, in place of the running game.
void RestoreSavedGame(TTableSession& session, const TSaveContents& contents);
