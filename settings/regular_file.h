// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <string>

// Why a file could not be read.
enum class TFileReadResult {
  Read,
  Missing,     // no such file, or a link to nothing
  CannotOpen,  // the file is there but may not be opened
  NotRegular,  // a folder, a FIFO, a device: never read, since reading may block or never end
  ReadFailed,  // an I/O error while reading
};

// Reads at most limit bytes of a regular file into bytes; more says whether the file holds
// more than that. The file is opened without blocking and its type checked before the
// first byte is read. errno tells why on any result but Read and NotRegular.
TFileReadResult ReadRegularFile(const std::string& path, std::size_t limit, std::string& bytes, bool& more);
