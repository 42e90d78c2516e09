// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

// INI text that keeps every byte it does not own: comments, blank lines, foreign keys and
// sections, line endings. Section and key names compare case-insensitively (ASCII), blanks
// around names and values are ignored, and the first of duplicate sections or keys counts,
// as in the Windows profile functions that hand-edited files are written for.
// Texts are Windows-1251, unless the file starts with a UTF-8 byte-order mark: then they
// are UTF-8 and the mark stays.
class TIniText {
 public:
  explicit TIniText(std::string_view bytes = {});

  // The value's bytes with blanks and one pair of enclosing quotes removed, cut at a NUL;
  // nothing when the section or key is absent.
  std::optional<std::string> Find(std::string_view section, std::string_view key) const;

  // Replaces the key's line, or adds the key after the section's last key, or adds the
  // section at the end. The value ends at a NUL, and line breaks in it are dropped: the
  // file cannot hold them. A value that Find would give back changed (one with blanks or
  // a pair of quotes of its own at its ends) is written in quotes; others as they are.
  void Set(std::string_view section, std::string_view key, std::string_view value);

  std::string Bytes() const;

  // Typed access; texts are UTF-8 here and in the file's encoding in the bytes. A missing,
  // empty or non-numeric value gives defaultValue.
  int32_t ReadInteger(std::string_view section, std::string_view key, int32_t defaultValue) const;
  std::string ReadString(std::string_view section, std::string_view key, std::string_view defaultValue) const;
  void WriteInteger(std::string_view section, std::string_view key, int32_t value);
  void WriteString(std::string_view section, std::string_view key, std::string_view value);

  // The characters of a UTF-8 text that the file's encoding cannot hold, each once, in the
  // order of the text: a name with any of them would not come back as it was written.
  std::string CharactersItCannotHold(std::string_view text) const;

 private:
  bool utf8_ = false;               // the file starts with a UTF-8 byte-order mark
  std::vector<std::string> lines_;  // each with its own line ending, the last maybe without
  std::string newline_;             // the file's own style, for lines we add
};

// A whole number in decimal, or hexadecimal after "0x", "0X" or "$", with an optional sign.
// Hexadecimal covers 32 bits (0xFFFFFFFF is -1); anything else is not a number.
std::optional<int32_t> ParseIniInteger(std::string_view text);

class TIniWriteError : public std::runtime_error {
 public:
  explicit TIniWriteError(const std::string& path) : std::runtime_error("Unable to write to " + path) {}
};

// An INI file on disk. Nothing is cached: every read looks at the file and every write
// reaches it before returning (or throws TIniWriteError), so the file may be edited by hand
// while the program runs.
class TIniFile {
 public:
  explicit TIniFile(std::string path) : path_(std::move(path)) {}

  const std::string& FileName() const { return path_; }

  // The file as it is now; empty when it is missing or cannot be read, also when reading
  // it fails half-way.
  TIniText Load() const;

  // Applies change to the file's text and replaces the file with the result in one step, so
  // several values are written together or not at all. A file that exists but cannot be
  // read whole is never replaced: its content would be lost; nor is a file or link of
  // another user's, nor a text the reader would refuse for its size. The user's own link
  // to his own file is written through; a link to nothing is replaced, never followed.
  void Update(const std::function<void(TIniText&)>& change);

  int32_t ReadInteger(std::string_view section, std::string_view key, int32_t defaultValue) const;
  std::string ReadString(std::string_view section, std::string_view key, std::string_view defaultValue) const;
  void WriteInteger(std::string_view section, std::string_view key, int32_t value);
  void WriteString(std::string_view section, std::string_view key, std::string_view value);
  // As TIniText's, for the file as it is now (a missing file will be Windows-1251).
  std::string CharactersItCannotHold(std::string_view text) const;
  bool CanHold(std::string_view text) const { return CharactersItCannotHold(text).empty(); }

 private:
  std::string path_;
};
