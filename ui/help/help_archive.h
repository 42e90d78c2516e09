// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// The objects of a help file that the help window shows: pages, style sheets, pictures.
class THelpArchive {
 public:
  virtual ~THelpArchive() = default;
  // The bytes of an object, e.g. "/overview.htm"; nullopt when absent or damaged.
  virtual std::optional<std::string> ReadObject(std::string_view archivePath) const = 0;
  // Windows language id of the file's texts (0x419 Russian, 0x409 English); 0 when unknown.
  virtual uint32_t LanguageId() const = 0;
};
