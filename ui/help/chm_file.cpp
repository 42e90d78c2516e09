// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/help/chm_file.h"

#include "ui/help/chm_preflight.h"

#include <chm_lib.h>
#include <iconv.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <vector>

namespace {

// Little-endian reads that refuse to run past the end of the data.
std::optional<uint32_t> ReadU32(std::string_view data, std::size_t at) {
  // Compared by subtraction, because at + 4 could wrap around for a huge offset; the first test
  // keeps the subtraction from going below zero.
  if (at > data.size() || data.size() - at < 4) return std::nullopt;
  const auto* p = reinterpret_cast<const unsigned char*>(data.data() + at);
  // The bytes are read as unsigned, so high ones are not sign-extended: 78 56 34 12 gives
  // 0x12345678.
  return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
}

std::optional<uint16_t> ReadU16(std::string_view data, std::size_t at) {
  if (at > data.size() || data.size() - at < 2) return std::nullopt;
  const auto* p = reinterpret_cast<const unsigned char*>(data.data() + at);
  return uint16_t(p[0] | p[1] << 8);
}

// Without a zero byte, find returns npos and the whole text is taken.
std::string CString(std::string_view data) { return std::string(data.substr(0, data.find('\0'))); }

char LowerAscii(char c) { return (c >= 'A' && c <= 'Z') ? char(c - 'A' + 'a') : c; }

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  c = LowerAscii(c);
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

std::string PercentDecoded(std::string_view s) {
  std::string out;
  out.reserve(s.size());
  for (std::size_t i = 0; i < s.size(); ++i) {
    // Both digits must be present and valid, otherwise the percent sign is kept as it is: "a%20b"
    // becomes "a b", while "50%" stays unchanged.
    if (s[i] == '%' && i + 2 < s.size() && HexDigit(s[i + 1]) >= 0 && HexDigit(s[i + 2]) >= 0) {
      out += char(HexDigit(s[i + 1]) * 16 + HexDigit(s[i + 2]));
      i += 2;
    } else {
      out += s[i];
    }
  }
  return out;
}

// Window-type entries come in two sizes; fields sit at fixed offsets in both.
constexpr uint32_t WindowEntryOld = 188;
constexpr uint32_t WindowEntryNew = 196;
// Byte offsets within one entry. The last field read ends at 0x6C + 4 = 112, inside even the
// 188-byte entry, so FindWindowType may dereference its reads unchecked.
constexpr std::size_t WinTypeName = 0x08;
constexpr std::size_t WinCaption = 0x14;
constexpr std::size_t WinRect = 0x20;
constexpr std::size_t WinHome = 0x6C;

// #SYSTEM record codes.
constexpr uint16_t SysDefaultTopic = 2;
constexpr uint16_t SysTitle = 3;
constexpr uint16_t SysLocale = 4;
constexpr uint16_t SysDefaultWindow = 5;

}  // namespace

std::unique_ptr<TChmFile> TChmFile::Open(const std::string& path) {
  // The layout check comes before chmlib opens the file; a failure of either gives null.
  if (!ChmLayoutIsSafe(path)) return nullptr;
  chmFile* handle = chm_open(path.c_str());
  if (!handle) return nullptr;
  // From here the object owns the handle and its destructor closes it. A missing string table or
  // system object does not stop the opening; the lookups that need them just find nothing.
  std::unique_ptr<TChmFile> file(new TChmFile(handle));
  file->strings_ = file->ReadObject("/#STRINGS").value_or(std::string());
  file->ReadSystem();
  return file;
}

TChmFile::TChmFile(chmFile* handle) : handle_(handle) {}

TChmFile::~TChmFile() { chm_close(handle_); }

std::optional<std::string> TChmFile::ReadObject(std::string_view archivePath) const {
  if (archivePath.empty() || archivePath.size() > CHM_MAX_PATHLEN) return std::nullopt;
  const std::string path(archivePath);
  chmUnitInfo info{};
  if (chm_resolve_object(handle_, path.c_str(), &info) != CHM_RESOLVE_SUCCESS) return std::nullopt;
  // The length comes from the archive, so it is limited before memory is allocated for it.
  if (info.length > MaxObjectSize) return std::nullopt;
  std::string data(static_cast<std::size_t>(info.length), '\0');
  // An object that exists but is empty gives an empty string, which callers can tell from the
  // nullopt of a missing one.
  if (data.empty()) return data;
  const LONGINT64 got = chm_retrieve_object(handle_, &info, reinterpret_cast<unsigned char*>(data.data()), 0,
                                            static_cast<LONGINT64>(data.size()));
  // A short read counts as a failure; no partly filled data is returned.
  if (got != static_cast<LONGINT64>(data.size())) return std::nullopt;
  return data;
}

bool TChmFile::HasObject(std::string_view archivePath) const {
  if (archivePath.empty() || archivePath.size() > CHM_MAX_PATHLEN) return false;
  const std::string path(archivePath);
  chmUnitInfo info{};
  // Only the name is looked up; the contents are not read.
  return chm_resolve_object(handle_, path.c_str(), &info) == CHM_RESOLVE_SUCCESS;
}

void TChmFile::ReadSystem() {
  const std::string system = ReadObject("/#SYSTEM").value_or(std::string());
  std::string storedTopic;
  // A version word, then records of code, length and data up to the end.
  for (std::size_t at = 4; at + 4 <= system.size();) {
    // The loop condition guarantees the four header bytes, so both reads have a value.
    const uint16_t code = *ReadU16(system, at);
    const uint16_t length = *ReadU16(system, at + 2);
    at += 4;
    // A record that claims more than is left ends the loop; what earlier records set is kept.
    if (system.size() - at < length) break;
    const std::string_view data = std::string_view(system).substr(at, length);
    // If a code occurs twice, the later record wins.
    if (code == SysDefaultTopic) storedTopic = CString(data);
    if (code == SysTitle) title_ = CString(data);
    if (code == SysLocale) languageId_ = ReadU32(data, 0).value_or(0);
    if (code == SysDefaultWindow) defaultWindow_ = CString(data);
    at += length;
  }
  // The stored name becomes the default topic only in the form in which the archive really holds
  // it.
  if (!storedTopic.empty()) defaultTopic_ = FindStoredTopic(storedTopic).value_or(std::string());
}

std::optional<std::string> TChmFile::StringAt(uint32_t offset) const {
  if (offset >= strings_.size()) return std::nullopt;
  return CString(std::string_view(strings_).substr(offset));
}

std::optional<std::string> TChmFile::FindStoredTopic(std::string_view storedName) const {
  // Normalises the name to an absolute path first: "docs\page.htm" becomes "/docs/page.htm".
  std::optional<std::string> path = ResolveLink("/", storedName);
  if (!path) return std::nullopt;
  std::string_view candidate = *path;
  while (!candidate.empty()) {
    if (HasObject(candidate)) return std::string(candidate);
    // Drops one leading folder per round until the archive knows the rest: "/x/docs/page.htm",
    // then "/docs/page.htm", then "/page.htm".
    const std::size_t next = candidate.find('/', 1);
    if (next == std::string_view::npos) break;
    candidate.remove_prefix(next);
  }
  return std::nullopt;
}

std::optional<std::string> TChmFile::TopicOfContext(uint32_t context) const {
  const std::optional<std::string> ivb = ReadObject("/#IVB");
  if (!ivb) return std::nullopt;
  // The leading count is not trusted: the pairs run to the end of the table.
  for (std::size_t at = 4; at + 8 <= ivb->size(); at += 8) {
    // Each pair is a context number and an offset into the string table.
    if (*ReadU32(*ivb, at) != context) continue;
    const std::optional<std::string> name = StringAt(*ReadU32(*ivb, at + 4));
    // A pair without a usable name is passed over, but the first one with a name decides, even if
    // its topic is not found.
    if (name && !name->empty()) return FindStoredTopic(*name);
  }
  return std::nullopt;
}

std::optional<TChmWindowType> TChmFile::FindWindowType(std::string_view name) const {
  const std::optional<std::string> table = ReadObject("/#WINDOWS");
  if (!table) return std::nullopt;
  const std::optional<uint32_t> count = ReadU32(*table, 0);
  const std::optional<uint32_t> entrySize = ReadU32(*table, 4);
  // Accepting just the two known sizes also rules out a division by zero below.
  if (!count || !entrySize || (*entrySize != WindowEntryOld && *entrySize != WindowEntryNew)) {
    return std::nullopt;
  }
  // Both header reads succeeded, so the table has at least 8 bytes and the subtraction cannot
  // wrap. With 400 bytes and entries of 196, two fit, even if the count says five.
  const std::size_t available = (table->size() - 8) / *entrySize;
  const std::size_t entries = std::min<std::size_t>(*count, available);
  for (std::size_t i = 0; i < entries; ++i) {
    const std::string_view entry = std::string_view(*table).substr(8 + i * *entrySize, *entrySize);
    const std::optional<std::string> entryName = StringAt(*ReadU32(entry, WinTypeName));
    if (!entryName || *entryName != name) continue;
    TChmWindowType type;
    type.Name = *entryName;
    type.Caption = StringAt(*ReadU32(entry, WinCaption)).value_or(std::string());
    if (const std::optional<std::string> home = StringAt(*ReadU32(entry, WinHome)); home && !home->empty()) {
      type.Home = FindStoredTopic(*home).value_or(std::string());
    }
    // The cast restores the sign: 0xFFFFFFFF becomes -1.
    type.Rect.Left = static_cast<int32_t>(*ReadU32(entry, WinRect));
    type.Rect.Top = static_cast<int32_t>(*ReadU32(entry, WinRect + 4));
    type.Rect.Right = static_cast<int32_t>(*ReadU32(entry, WinRect + 8));
    type.Rect.Bottom = static_cast<int32_t>(*ReadU32(entry, WinRect + 12));
    return type;
  }
  return std::nullopt;
}

std::optional<std::string> TChmFile::ResolveLink(std::string_view basePath, std::string_view link) {
  // No archive path is longer than chmlib's limit; far longer text is not a link.
  constexpr std::size_t MaxLinkLength = 8 * CHM_MAX_PATHLEN;
  if (link.size() > MaxLinkLength || basePath.size() > MaxLinkLength) return std::nullopt;
  // Keeps the part after the archive name: "ms-its:help.chm::/a/b.htm#top" ends up as "/a/b.htm".
  if (const std::size_t its = link.find("::"); its != std::string_view::npos) link.remove_prefix(its + 2);
  // Anchor and query are cut before decoding, so an encoded "%23" remains part of the file name. A
  // link that is only an anchor becomes empty and gives nullopt.
  link = link.substr(0, link.find_first_of("#?"));
  std::string target = PercentDecoded(link);
  std::replace(target.begin(), target.end(), '\\', '/');
  if (target.empty()) return std::nullopt;

  std::vector<std::string> parts;
  if (target.front() != '/') {
    // Relative to the folder of the page that holds the link.
    std::string base(basePath);
    std::replace(base.begin(), base.end(), '\\', '/');
    // If the base has no slash, rfind gives npos, npos + 1 wraps to 0 and the base adds nothing.
    target = base.substr(0, base.rfind('/') + 1) + target;
  }
  std::size_t start = 0;
  while (start <= target.size()) {
    // The min turns a missing slash into the end of the text, so the last part is handled too and
    // start then passes the end.
    const std::size_t end = std::min(target.find('/', start), target.size());
    const std::string part = target.substr(start, end - start);
    if (part == "..") {
      // A link that climbs above the archive's root is refused. From "/a/b/c.htm", "../d.htm"
      // gives "/a/d.htm".
      if (parts.empty()) return std::nullopt;
      parts.pop_back();
    } else if (!part.empty() && part != ".") {
      parts.push_back(part);
    }
    start = end + 1;
  }
  if (parts.empty()) return std::nullopt;
  std::string path;
  for (const std::string& part : parts) path += "/" + part;
  return path;
}

std::string DeclaredCharset(std::string_view html) {
  // Searches only the first 2048 bytes, in lower case, so the returned name is in lower case as
  // well.
  std::string head(html.substr(0, 2048));
  std::transform(head.begin(), head.end(), head.begin(), LowerAscii);
  for (std::size_t meta = head.find("<meta"); meta != std::string::npos; meta = head.find("<meta", meta + 5)) {
    const std::size_t close = head.find('>', meta);
    const std::string_view tag =
        std::string_view(head).substr(meta, close == std::string::npos ? std::string::npos : close - meta);
    const std::size_t key = tag.find("charset=");
    if (key == std::string_view::npos) continue;
    std::string_view value = tag.substr(key + 8);
    // Covers both a quoted value of its own, charset="utf-8", and one inside a content attribute,
    // where the closing quote ends it.
    while (!value.empty() && (value.front() == '"' || value.front() == '\'' || value.front() == ' ')) {
      value.remove_prefix(1);
    }
    const std::size_t end = value.find_first_of("\"'; />");
    value = value.substr(0, end);
    if (!value.empty()) return std::string(value);
  }
  return std::string();
}

std::string CodePageOfLanguage(uint32_t languageId) {
  // The low ten bits hold the primary language: 0x0419 & 0x3FF is 0x19, so CP1251. An id of 0
  // falls through to CP1252.
  switch (languageId & 0x3FF) {  // the primary language
    case 0x02:                   // Bulgarian
    case 0x19:                   // Russian
    case 0x22:                   // Ukrainian
    case 0x23:                   // Belarusian
    case 0x2F:                   // Macedonian
      return "CP1251";
    case 0x05:  // Czech
    case 0x0E:  // Hungarian
    case 0x15:  // Polish
    case 0x1B:  // Slovak
    case 0x24:  // Slovenian
      return "CP1250";
    default:
      return "CP1252";
  }
}

std::optional<std::string> ToUtf8(std::string_view text, const std::string& charset) {
  iconv_t cd = iconv_open("UTF-8", charset.c_str());
  // An unknown charset is the only case without a result; bad bytes in the text are replaced
  // below.
  if (cd == reinterpret_cast<iconv_t>(-1)) return std::nullopt;
  std::string out;
  out.reserve(text.size() * 2);
  char buffer[1024];
  char* in = const_cast<char*>(text.data());
  std::size_t inLeft = text.size();
  while (inLeft > 0) {
    char* outPtr = buffer;
    std::size_t outLeft = sizeof buffer;
    const std::size_t done = iconv(cd, &in, &inLeft, &outPtr, &outLeft);
    out.append(buffer, static_cast<std::size_t>(outPtr - buffer));
    if (done != static_cast<std::size_t>(-1)) break;
    // The buffer is full, but iconv has already moved in and inLeft on, so the next round
    // continues from there.
    if (errno == E2BIG) continue;
    // An invalid or cut-off sequence: show a replacement character and go on after it.
    out += "\xEF\xBF\xBD";
    // Skipping a single byte guarantees progress and loses as little text as possible; the call
    // with null pointers then resets the converter's state.
    ++in;
    --inLeft;
    iconv(cd, nullptr, nullptr, nullptr, nullptr);
  }
  iconv_close(cd);
  return out;
}
