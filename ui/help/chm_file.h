// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "ui/help/help_archive.h"

struct chmFile;

// Screen rectangle of a window type as the help file stores it: left, top, right, bottom.
struct TChmRect {
  int32_t Left = 0;
  int32_t Top = 0;
  int32_t Right = 0;
  int32_t Bottom = 0;

  bool IsEmpty() const { return Left == 0 && Top == 0 && Right == 0 && Bottom == 0; }
  friend bool operator==(const TChmRect&, const TChmRect&) = default;
};

// One entry of the help file's window-type table.
struct TChmWindowType {
  std::string Name;
  std::string Caption;
  std::string Home;  // archive path of the window's home topic, may be empty
  TChmRect Rect;
};

// Read-only view of a compiled HTML help file (.chm). Every byte of the file is treated
// as untrusted: all internal tables are bounds-checked and a damaged table reads as absent.
// Archive paths always start with "/".
class TChmFile final : public THelpArchive {
 public:
  // Largest archive object the reader will load; larger ones count as damaged.
  static constexpr uint64_t MaxObjectSize = 32u * 1024u * 1024u;

  // Null when the file is missing or is not a readable help file.
  static std::unique_ptr<TChmFile> Open(const std::string& path);
  ~TChmFile() override;
  TChmFile(const TChmFile&) = delete;
  TChmFile& operator=(const TChmFile&) = delete;

  // The bytes of an archive object, e.g. "/overview.htm"; nullopt when absent or damaged.
  std::optional<std::string> ReadObject(std::string_view archivePath) const override;
  bool HasObject(std::string_view archivePath) const;

  // Archive path of the topic mapped to a numeric help context.
  std::optional<std::string> TopicOfContext(uint32_t context) const;
  std::optional<TChmWindowType> FindWindowType(std::string_view name) const;

  // Archive path of the default topic, empty when the file names none that exists.
  const std::string& DefaultTopic() const { return defaultTopic_; }
  const std::string& Title() const { return title_; }
  // Name of the window type topics open in when the caller names none.
  const std::string& DefaultWindow() const { return defaultWindow_; }
  // Windows language id of the file's texts (0x419 Russian, 0x409 English); 0 when unknown.
  uint32_t LanguageId() const override { return languageId_; }

  // Resolves a link found in the topic basePath to an archive path: drops "#fragment"
  // and "?query", decodes %XX, turns "\" into "/", follows "." and "..", and accepts the
  // "ms-its:file.chm::/path" form. Nullopt when the link leaves the archive or is empty.
  static std::optional<std::string> ResolveLink(std::string_view basePath, std::string_view link);

 private:
  explicit TChmFile(chmFile* handle);
  void ReadSystem();
  std::optional<std::string> StringAt(uint32_t offset) const;
  // A topic name as the compiler stored it, possibly with the compiling machine's
  // folders in front: tries ever shorter path endings until one exists in the archive.
  std::optional<std::string> FindStoredTopic(std::string_view storedName) const;

  chmFile* handle_;
  std::string strings_;  // the #STRINGS table, read once
  std::string defaultTopic_;
  std::string title_;
  std::string defaultWindow_;
  uint32_t languageId_ = 0;
};

// The character set a page declares in a <meta> tag within its first bytes, lower case;
// empty when it declares none.
std::string DeclaredCharset(std::string_view html);

// The Windows code page name ("CP1251", "CP1252", ...) for the texts of a language id.
std::string CodePageOfLanguage(uint32_t languageId);

// Converts text in the named character set to UTF-8; invalid bytes become U+FFFD.
// Nullopt when the character set is unknown.
std::optional<std::string> ToUtf8(std::string_view text, const std::string& charset);
