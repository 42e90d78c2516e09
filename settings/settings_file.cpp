// SPDX-License-Identifier: GPL-3.0-or-later
#include "settings/settings_file.h"

#include <algorithm>
#include <array>
#include <filesystem>
#include <string_view>

#include "settings/settings_limits.h"

namespace {

constexpr std::string_view Options = "Options";
constexpr std::string_view NamesSection = "Names";
constexpr std::array<std::string_view, 5> NameKeys = {"Your", "First", "Second", "Third", "Fourth"};

int32_t InRangeOr(int32_t value, TSettingLimit limit, int32_t fallback) {
  return limit.Holds(value) ? value : fallback;
}

// Players and Lang were byte-sized: only the low 8 bits of the number count, as a signed value.
int32_t LowByteSigned(int32_t value) { return static_cast<int8_t>(static_cast<uint8_t>(value)); }

}  // namespace

std::string SettingsPath(const std::string& currentDirectory) {
  return (std::filesystem::path(currentDirectory) / "Tarv.ini").string();
}

void ReadSettingsFile(const TIniFile& file, GameSettings& settings) {
  const TIniText text = file.Load();
  settings.Players = InRangeOr(LowByteSigned(text.ReadInteger(Options, "Players", 5)), PlayersLimit, 5);
  settings.StartMoney = InRangeOr(text.ReadInteger(Options, "Money", 50), MoneyLimit, 50);
  settings.MinBet = InRangeOr(text.ReadInteger(Options, "MinBet", 1), MinBetLimit, 1);
  settings.MaxBet = std::max(InRangeOr(text.ReadInteger(Options, "MaxBet", 5), MaxBetLimit, 5), settings.MinBet);
  settings.Lang = static_cast<uint16_t>(InRangeOr(LowByteSigned(text.ReadInteger(Options, "Lang", 1)),
                                                  {LanguageEnglish, LanguageRussian}, LanguageRussian));
  for (int i = 0; i < static_cast<int>(NameKeys.size()); ++i) {
    const auto slot = static_cast<std::size_t>(i);
    settings.SetName(i, text.ReadString(NamesSection, NameKeys[slot], settings.Names[slot]));
  }
}

void LoadStartupSettings(const TIniFile& file, GameSettings& settings, TTextTable& langTexts,
                         const TNameTable*& defaultNames) {
  ReadSettingsFile(file, settings);
  SelectLanguage(settings.Lang, langTexts, defaultNames);
  settings.SetNames(*defaultNames);
  ReadSettingsFile(file, settings);
}

// Players is stored too, unlike the oldest files: the number of players chosen in the options
// dialog should survive a restart like every other option. All values go in one update of
// the file, so a failed write leaves the old file whole.
void WriteSettingsFile(TIniFile& file, const GameSettings& settings) {
  file.Update([&settings](TIniText& text) {
    text.WriteInteger(Options, "Players", settings.Players);
    text.WriteInteger(Options, "Money", settings.StartMoney);
    text.WriteInteger(Options, "MinBet", settings.MinBet);
    text.WriteInteger(Options, "MaxBet", settings.MaxBet);
    text.WriteInteger(Options, "Lang", settings.Lang);
    for (std::size_t i = 0; i < NameKeys.size(); ++i) text.WriteString(NamesSection, NameKeys[i], settings.Names[i]);
  });
}
