// SPDX-License-Identifier: GPL-3.0-or-later
#include "settings/ini_file.h"

#include <sys/stat.h>
#include <unistd.h>

#include <charconv>
#include <filesystem>
#include <optional>
#include <system_error>

#include "settings/ascii_names.h"
#include "settings/cp1251.h"
#include "settings/file_replacement.h"
#include "settings/regular_file.h"

namespace fs = std::filesystem;

namespace {

// A settings file is a few hundred bytes; anything far larger is not ours to read or rewrite.
constexpr std::uintmax_t MaxFileBytes = 1 << 20;
// As many links as the system itself follows in one name.
constexpr int MaxLinkSteps = 40;

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r'; }

std::string_view Trim(std::string_view text) {
  while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
  while (!text.empty() && IsBlank(text.back())) text.remove_suffix(1);
  return text;
}

std::string_view LineEnding(std::string_view line) {
  if (line.ends_with("\r\n")) return "\r\n";
  if (line.ends_with('\n')) return "\n";
  return {};
}

struct Line {
  enum Kind { Other, Section, Key } kind = Other;
  std::string_view name;
  std::string_view value;
};

std::string_view Content(std::string_view line) { return Trim(line.substr(0, line.size() - LineEnding(line).size())); }

Line ParseLine(std::string_view raw) {
  const std::string_view text = Content(raw);
  if (text.empty() || text.front() == ';' || text.front() == '#') return {};
  if (text.front() == '[') {
    const std::size_t close = text.find(']');
    return {Line::Section, Trim(text.substr(1, close == std::string_view::npos ? close : close - 1)), {}};
  }
  const std::size_t equals = text.find('=');
  if (equals == std::string_view::npos) return {};
  const std::string_view key = Trim(text.substr(0, equals));
  if (key.empty()) return {};
  return {Line::Key, key, Trim(text.substr(equals + 1))};
}

// Values are C strings on the platform the files come from: a NUL ends them.
std::string_view UpToNul(std::string_view text) { return text.substr(0, text.find('\0')); }

std::string_view Unquoted(std::string_view value) {
  value = Trim(UpToNul(value));
  if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') && value.back() == value.front()) {
    value = value.substr(1, value.size() - 2);
  }
  return value;
}

constexpr std::string_view ByteOrderMark = "\xEF\xBB\xBF";

enum class FileState { Missing, Read, Unreadable };

// Only a regular file of sane size is read: a FIFO would block and a device never end. A
// file that fails half-way is as unreadable as one that cannot be opened.
FileState LoadFile(const std::string& path, std::string& bytes) {
  bool more = false;
  switch (ReadRegularFile(path, MaxFileBytes, bytes, more)) {
    case TFileReadResult::Read:
      return more ? FileState::Unreadable : FileState::Read;
    case TFileReadResult::Missing:
      return FileState::Missing;
    default:
      return FileState::Unreadable;
  }
}

// Where a write of path lands: path itself, or the file that the user's own links lead to.
// Every step of a chain counts: each link on the way and the file at its end must be this
// user's own, or a link of another user's could point the write at any file the user may
// write. A chain that ends at nothing is replaced at path rather than followed to create
// a file elsewhere. None when the write is refused, or the chain does not end.
std::optional<std::string> WriteTarget(const std::string& path) {
  const uid_t user = ::geteuid();
  fs::path at = path;
  for (int step = 0; step < MaxLinkSteps; ++step) {
    struct stat entry {};
    if (::lstat(at.c_str(), &entry) != 0) return path;
    if (entry.st_uid != user) return std::nullopt;
    if (!S_ISLNK(entry.st_mode)) return at.string();
    std::error_code error;
    const fs::path next = fs::read_symlink(at, error);
    if (error) return std::nullopt;
    at = next.is_absolute() ? next : at.parent_path() / next;
  }
  return std::nullopt;
}

// Replaced in one step (see TFileReplacement), so that a full disk, a crash or a second
// instance never leaves half a settings file behind. A link that this user made to a file
// of his own is his arrangement and leads to the file replaced (see WriteTarget). A link
// or a file of another user's is never written (his file would become this user's), nor
// is a read-only file.
bool SaveFile(const std::string& path, const std::string& bytes) {
  const std::optional<std::string> target = WriteTarget(path);
  if (!target) return false;
  if (::access(target->c_str(), F_OK) == 0 && ::access(target->c_str(), W_OK) != 0) return false;
  return ReplaceFile(*target, bytes);
}

}  // namespace

TIniText::TIniText(std::string_view bytes) {
  utf8_ = bytes.starts_with(ByteOrderMark);
  if (utf8_) bytes.remove_prefix(ByteOrderMark.size());
  while (!bytes.empty()) {
    const std::size_t end = bytes.find('\n');
    const std::size_t length = end == std::string_view::npos ? bytes.size() : end + 1;
    lines_.emplace_back(bytes.substr(0, length));
    bytes.remove_prefix(length);
  }
  newline_ = lines_.empty() || LineEnding(lines_.front()).empty() ? "\n" : LineEnding(lines_.front());
}

std::optional<std::string> TIniText::Find(std::string_view section, std::string_view key) const {
  bool inSection = false;
  for (const std::string& raw : lines_) {
    const Line line = ParseLine(raw);
    if (line.kind == Line::Section) {
      if (inSection) break;  // only the first section of that name counts
      inSection = SameAsciiName(line.name, section);
    } else if (inSection && line.kind == Line::Key && SameAsciiName(line.name, key)) {
      return std::string(Unquoted(line.value));
    }
  }
  return std::nullopt;
}

void TIniText::Set(std::string_view section, std::string_view key, std::string_view value) {
  std::string stored;
  for (const char c : UpToNul(value)) {
    if (c != '\r' && c != '\n') stored += c;
  }
  std::string text(key);
  text += '=';
  // The reader takes one pair of quotes off, so quotes around the value give it back whole.
  const bool quoted = Unquoted(stored) != stored;
  if (quoted) text += '"';
  text += stored;
  if (quoted) text += '"';

  std::size_t header = lines_.size();
  std::size_t lastKey = 0;
  for (std::size_t i = 0; i < lines_.size(); ++i) {
    const Line line = ParseLine(lines_[i]);
    if (line.kind == Line::Section) {
      if (header < lines_.size()) break;
      if (SameAsciiName(line.name, section)) header = lastKey = i;
    } else if (header < lines_.size() && line.kind == Line::Key) {
      if (SameAsciiName(line.name, key)) {
        lines_[i] = text + std::string(LineEnding(lines_[i]));
        return;
      }
      lastKey = i;
    }
  }

  const auto insert = [this](std::size_t at, std::string line) {
    if (at > 0 && LineEnding(lines_[at - 1]).empty()) lines_[at - 1] += newline_;
    lines_.insert(lines_.begin() + static_cast<std::ptrdiff_t>(at), line + newline_);
  };
  if (header < lines_.size()) {
    insert(lastKey + 1, text);
    return;
  }
  if (!lines_.empty() && !Content(lines_.back()).empty()) insert(lines_.size(), "");
  // Appended piece by piece: GCC 12 at -O3 warns falsely (-Wrestrict) on "[" + std::string.
  std::string sectionLine(1, '[');
  sectionLine.append(section) += ']';
  insert(lines_.size(), sectionLine);
  insert(lines_.size(), text);
}

std::string TIniText::Bytes() const {
  std::string bytes(utf8_ ? ByteOrderMark : std::string_view());
  for (const std::string& line : lines_) bytes += line;
  return bytes;
}

std::optional<int32_t> ParseIniInteger(std::string_view text) {
  bool negative = false;
  if (!text.empty() && (text.front() == '-' || text.front() == '+')) {
    negative = text.front() == '-';
    text.remove_prefix(1);
  }
  int base = 10;
  uint64_t limit = negative ? 0x80000000u : 0x7FFFFFFFu;
  for (const std::string_view prefix : {"0x", "0X", "$"}) {
    if (text.starts_with(prefix)) {
      text.remove_prefix(prefix.size());
      base = 16;
      limit = 0xFFFFFFFFu;
      break;
    }
  }
  uint64_t magnitude = 0;
  const char* end = text.data() + text.size();
  const auto [stop, error] = std::from_chars(text.data(), end, magnitude, base);
  if (text.empty() || error != std::errc{} || stop != end || magnitude > limit) return std::nullopt;
  const auto bits = static_cast<uint32_t>(magnitude);
  return static_cast<int32_t>(negative ? 0u - bits : bits);
}

int32_t TIniText::ReadInteger(std::string_view section, std::string_view key, int32_t defaultValue) const {
  const std::optional<std::string> value = Find(section, key);
  return value ? ParseIniInteger(*value).value_or(defaultValue) : defaultValue;
}

std::string TIniText::ReadString(std::string_view section, std::string_view key, std::string_view defaultValue) const {
  const std::optional<std::string> value = Find(section, key);
  if (!value) return std::string(defaultValue);
  return utf8_ ? RepairUtf8(*value) : Cp1251ToUtf8(*value);
}

void TIniText::WriteInteger(std::string_view section, std::string_view key, int32_t value) {
  Set(section, key, std::to_string(value));
}

void TIniText::WriteString(std::string_view section, std::string_view key, std::string_view value) {
  Set(section, key, utf8_ ? RepairUtf8(value) : Utf8ToCp1251(value));
}

std::string TIniText::CharactersItCannotHold(std::string_view text) const {
  return utf8_ ? std::string() : CharactersNotInCp1251(text);
}

TIniText TIniFile::Load() const {
  std::string bytes;
  return TIniText(LoadFile(path_, bytes) == FileState::Read ? bytes : std::string());
}

void TIniFile::Update(const std::function<void(TIniText&)>& change) {
  std::string bytes;
  if (LoadFile(path_, bytes) == FileState::Unreadable) throw TIniWriteError(path_);
  TIniText text(bytes);
  change(text);
  // What this program writes it must read back: beyond the reader's limit the next start
  // would silently take the defaults.
  const std::string changed = text.Bytes();
  if (changed.size() > MaxFileBytes || !SaveFile(path_, changed)) throw TIniWriteError(path_);
}

int32_t TIniFile::ReadInteger(std::string_view section, std::string_view key, int32_t defaultValue) const {
  return Load().ReadInteger(section, key, defaultValue);
}

std::string TIniFile::ReadString(std::string_view section, std::string_view key, std::string_view defaultValue) const {
  return Load().ReadString(section, key, defaultValue);
}

void TIniFile::WriteInteger(std::string_view section, std::string_view key, int32_t value) {
  Update([&](TIniText& text) { text.WriteInteger(section, key, value); });
}

void TIniFile::WriteString(std::string_view section, std::string_view key, std::string_view value) {
  Update([&](TIniText& text) { text.WriteString(section, key, value); });
}

std::string TIniFile::CharactersItCannotHold(std::string_view text) const {
  return Load().CharactersItCannotHold(text);
}
