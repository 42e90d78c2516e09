// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/help/chm_preflight.h"

#include <bit>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <optional>
#include <string_view>

#include "settings/ascii_names.h"

namespace {

constexpr uint64_t MaxFileSize = 64u * 1024u * 1024u;
constexpr uint32_t MaxDirectoryChunk = 64 * 1024;
constexpr uint32_t MaxDirectoryChunks = 1024 * 1024;
constexpr uint64_t MaxCompressionBlock = 1024 * 1024;
constexpr std::string_view ControlDataName = "::DataSpace/Storage/MSCompressed/ControlData";
constexpr std::string_view ContentName = "::DataSpace/Storage/MSCompressed/Content";
constexpr std::string_view ResetTableName =
    "::DataSpace/Storage/MSCompressed/Transform/{7FC28940-9D31-11D0-9B27-00A0C91E9C7C}/InstanceData/ResetTable";

// A bounds-checked little-endian reader over the whole file.
class TBytes {
 public:
  explicit TBytes(std::string_view data) : data_(data) {}
  uint64_t Size() const { return data_.size(); }

  std::optional<uint64_t> Le(uint64_t at, unsigned width) const {
    if (at > data_.size() || data_.size() - at < width) return std::nullopt;
    uint64_t value = 0;
    for (unsigned i = 0; i < width; ++i) value |= uint64_t(static_cast<unsigned char>(data_[at + i])) << (8 * i);
    return value;
  }
  std::optional<uint32_t> U32(uint64_t at) const {
    const auto v = Le(at, 4);
    return v ? std::optional<uint32_t>(uint32_t(*v)) : std::nullopt;
  }
  std::optional<uint64_t> U64(uint64_t at) const { return Le(at, 8); }
  bool HasText(uint64_t at, std::string_view text) const {
    return at <= data_.size() && data_.size() - at >= text.size() && data_.substr(at, text.size()) == text;
  }
  std::string_view Slice(uint64_t at, uint64_t length) const { return data_.substr(at, length); }

 private:
  std::string_view data_;
};

// The directory's variable-length numbers: 7 bits a byte, high bit set on all but the last.
std::optional<uint64_t> ReadEncInt(std::string_view chunk, std::size_t& at) {
  uint64_t value = 0;
  for (int i = 0; i < 10 && at < chunk.size(); ++i) {
    const auto byte = static_cast<unsigned char>(chunk[at++]);
    value = (value << 7) | (byte & 0x7F);
    if (!(byte & 0x80)) return value;
  }
  return std::nullopt;
}

// The compression parameters as chmlib derives them; it divides by the half window and
// later by the reset block count, so both must come out non-zero, and its decompressor
// starts (without checking) only for windows of 2^15 to 2^21 bytes, taken from the
// lowest set bit.
bool ControlDataIsSafe(const TBytes& file, uint64_t at, uint64_t length) {
  if (length < 0x18 || length > 0x100 || at > file.Size() || file.Size() - at < length) return false;
  if (!file.HasText(at + 4, "LZXC")) return false;
  const uint32_t version = *file.U32(at + 8);
  uint32_t resetInterval = *file.U32(at + 0x0C);
  uint32_t windowSize = *file.U32(at + 0x10);
  const uint32_t windowsPerReset = *file.U32(at + 0x14);
  if (version == 2) {
    resetInterval *= 0x8000u;
    windowSize *= 0x8000u;
  }
  if (windowSize < 2 || resetInterval == 0 || resetInterval % (windowSize / 2) != 0) return false;
  const int windowBits = std::countr_zero(windowSize);
  if (windowBits < 15 || windowBits > 21) return false;
  return resetInterval / (windowSize / 2) * windowsPerReset != 0;
}

// chmlib allocates a buffer of the declared block length for every compressed block
// it reads and divides by it; compilers write 32 KiB.
bool ResetTableIsSafe(const TBytes& file, uint64_t at, uint64_t length) {
  if (length < 0x28 || at > file.Size() || file.Size() - at < length) return false;
  const uint64_t blockLength = *file.U64(at + 0x20);
  return blockLength > 0 && blockLength <= MaxCompressionBlock;
}

}  // namespace

bool ChmLayoutIsSafe(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  std::string data;
  char buffer[64 * 1024];
  while (in.read(buffer, sizeof buffer) || in.gcount() > 0) {
    data.append(buffer, static_cast<std::size_t>(in.gcount()));
    if (data.size() > MaxFileSize) return false;
  }
  const TBytes file(data);

  if (!file.HasText(0, "ITSF")) return false;
  const auto version = file.U32(4);
  const auto dirOffset = file.U64(0x48);
  const auto dirLength = file.U64(0x50);
  if (!version || !dirOffset || !dirLength || (*version != 2 && *version != 3)) return false;
  std::optional<uint64_t> dataOffset =
      *version == 3 ? file.U64(0x58) : std::optional<uint64_t>(*dirOffset + *dirLength);
  if (!dataOffset || *dataOffset > file.Size()) return false;

  if (!file.HasText(*dirOffset, "ITSP")) return false;
  const auto headerLength = file.U32(*dirOffset + 8);
  const auto chunkSize = file.U32(*dirOffset + 0x10);
  const auto chunkCount = file.U32(*dirOffset + 0x2C);
  if (!headerLength || !chunkSize || !chunkCount) return false;
  if (*chunkSize < 0x14 || *chunkSize > MaxDirectoryChunk || *chunkCount > MaxDirectoryChunks) return false;

  // Every listing chunk is searched: whichever copy of the compression tables chmlib's
  // index leads it to must be sound. chmlib reads them as plain data only when they sit
  // in the uncompressed section 0.
  bool controlDataFound = false;
  bool resetTableFound = false;
  bool contentFound = false;
  const uint64_t chunksStart = *dirOffset + *headerLength;
  for (uint64_t i = 0; i < *chunkCount; ++i) {
    const uint64_t chunkAt = chunksStart + i * *chunkSize;
    if (chunkAt > file.Size() || file.Size() - chunkAt < *chunkSize) break;
    if (!file.HasText(chunkAt, "PMGL")) continue;
    const uint32_t freeSpace = *file.U32(chunkAt + 4);
    if (freeSpace > *chunkSize - 0x14) continue;
    const std::string_view chunk = file.Slice(chunkAt, *chunkSize - freeSpace);
    std::size_t at = 0x14;
    while (at < chunk.size()) {
      const auto nameLength = ReadEncInt(chunk, at);
      if (!nameLength || *nameLength > chunk.size() - at) break;
      const std::string_view name = chunk.substr(at, *nameLength);
      at += *nameLength;
      const auto space = ReadEncInt(chunk, at);
      const auto start = ReadEncInt(chunk, at);
      const auto length = ReadEncInt(chunk, at);
      if (!space || !start || !length) break;
      const bool isControlData = SameAsciiName(name, ControlDataName);
      const bool isResetTable = SameAsciiName(name, ResetTableName);
      const bool isContent = SameAsciiName(name, ContentName);
      if (!isControlData && !isResetTable && !isContent) continue;
      if (*space != 0 || *start > file.Size() - *dataOffset) return false;
      const uint64_t at = *dataOffset + *start;
      if (isControlData && !ControlDataIsSafe(file, at, *length)) return false;
      if (isResetTable && !ResetTableIsSafe(file, at, *length)) return false;
      controlDataFound |= isControlData;
      resetTableFound |= isResetTable;
      contentFound |= isContent;
    }
  }
  return controlDataFound && resetTableFound && contentFound;
}
