// SPDX-License-Identifier: GPL-3.0-or-later
// Feeds arbitrary bytes to the settings file reader as "Tarv.ini": the start-up reads must
// always end in valid settings the file can hold, a key set in the text must read back,
// the file must keep its encoding, and writing what was read must settle after one round.
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>

#include "settings/cp1251.h"
#include "settings/settings_file.h"

namespace {

void Check(bool condition) {
  if (!condition) std::abort();
}

// In memory where possible: replacing a file by rename makes ext4 flush it to the disk.
const std::string& ScratchPath() {
  static const std::string path = [] {
    const std::filesystem::path shm = "/dev/shm";
    const std::filesystem::path dir = std::filesystem::is_directory(shm) ? shm : std::filesystem::temp_directory_path();
    return (dir / ("tarv-ini-fuzz-" + std::to_string(getpid()) + ".ini")).string();
  }();
  return path;
}

void CheckValid(const GameSettings& settings, const TIniFile& file) {
  Check(settings.Players >= 2 && settings.Players <= 5);
  Check(settings.StartMoney >= 5 && settings.StartMoney <= 1000);
  Check(settings.MinBet >= 1 && settings.MinBet <= 10);
  Check(settings.MaxBet >= 5 && settings.MaxBet <= 100 && settings.MaxBet >= settings.MinBet);
  Check(settings.Lang <= 1);
  for (const std::string& name : settings.Names) {
    Check(RepairUtf8(name) == name && file.CanHold(name));  // valid UTF-8 that the file can hold
    int chars = 0;
    for (const char c : name) chars += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
    Check(chars <= NameMaxChars);
  }
}

bool SameSettings(const GameSettings& a, const GameSettings& b) {
  return a.Players == b.Players && a.StartMoney == b.StartMoney && a.MinBet == b.MinBet && a.MaxBet == b.MaxBet &&
         a.Lang == b.Lang && a.Names == b.Names;
}

constexpr std::string_view ByteOrderMark = "\xEF\xBB\xBF";

std::string FileBytes() {
  std::ifstream in(ScratchPath(), std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

GameSettings ReadBack(const TIniFile& file) {
  GameSettings settings;
  ReadSettingsFile(file, settings);
  return settings;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string bytes(reinterpret_cast<const char*>(data), size);

  TIniText text(bytes);
  Check(text.Bytes() == bytes);
  for (const char* key : {"Players", "Money", "Lang"}) {
    if (const auto value = text.Find("Options", key)) ParseIniInteger(*value);
  }
  text.Set("Names", "Your", "Fuzz");
  Check(TIniText(text.Bytes()).Find("names", "YOUR") == "Fuzz");

  std::ofstream(ScratchPath(), std::ios::binary | std::ios::trunc) << bytes;
  TIniFile file(ScratchPath());
  GameSettings settings;
  TTextTable langTexts;
  const TNameTable* defaultNames = nullptr;
  LoadStartupSettings(file, settings, langTexts, defaultNames);
  CheckValid(settings, file);

  WriteSettingsFile(file, settings);
  // Written back in the encoding it came in: UTF-8 files keep their byte-order mark.
  Check(FileBytes().starts_with(ByteOrderMark) == bytes.starts_with(ByteOrderMark));
  const GameSettings once = ReadBack(file);
  CheckValid(once, file);
  WriteSettingsFile(file, once);
  Check(SameSettings(ReadBack(file), once));
  return 0;
}
