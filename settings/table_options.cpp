// SPDX-License-Identifier: GPL-3.0-or-later
#include "settings/table_options.h"

#include <string_view>

namespace {
// Maps the six table options to integers in one section of the settings file and back, with shared
// key constants so that a written value is found again. Reading takes them all from one loaded
// text.
constexpr std::string_view Section = "Table";
constexpr std::string_view WatchKey = "WatchComputers";
constexpr std::string_view GrowKey = "GrowWithWindow";
constexpr std::string_view AnimateKey = "AnimateTable";
constexpr std::string_view SoundsKey = "Sounds";
constexpr std::string_view ChancesKey = "ChancesHint";
constexpr std::string_view PlayersKey = "ComputerPlayers";

// The default 0 makes a missing key read as off, and a stored 2 or -1 is off too, since only 1
// matches.
bool IsOn(const TIniText& text, std::string_view key) { return text.ReadInteger(Section, key, 0) == 1; }

TPlayerKind PlayersOf(const TIniText& text) {
  // A number that matches no case, such as 7, ends in default and is never cast to TPlayerKind.
  switch (text.ReadInteger(Section, PlayersKey, static_cast<int32_t>(TPlayerKind::Classic))) {
    case static_cast<int32_t>(TPlayerKind::Easy):
      return TPlayerKind::Easy;
    case static_cast<int32_t>(TPlayerKind::Strong):
      return TPlayerKind::Strong;
    default:
      return TPlayerKind::Classic;
  }
}
}  // namespace

TTableOptions ReadTableOptions(const TIniFile& file) {
  const TIniText text = file.Load();
  // These values fill TTableOptions by position, so their order must follow its fields; two
  // swapped bools would still compile.
  return {IsOn(text, WatchKey),  IsOn(text, GrowKey),    IsOn(text, AnimateKey),
          IsOn(text, SoundsKey), IsOn(text, ChancesKey), PlayersOf(text)};
}

void WriteTableOptions(TIniFile& file, const TTableOptions& options) {
  file.Update([&options](TIniText& text) {
    text.WriteInteger(Section, WatchKey, options.WatchComputers ? 1 : 0);
    text.WriteInteger(Section, GrowKey, options.GrowWithWindow ? 1 : 0);
    text.WriteInteger(Section, AnimateKey, options.AnimateTable ? 1 : 0);
    text.WriteInteger(Section, SoundsKey, options.Sounds ? 1 : 0);
    text.WriteInteger(Section, ChancesKey, options.ChancesHint ? 1 : 0);
    text.WriteInteger(Section, PlayersKey, static_cast<int32_t>(options.ComputerPlayers));
  });
}
