#include "settings/table_options.h"

#include <string_view>

namespace {
constexpr std::string_view Section = "Table";
constexpr std::string_view WatchKey = "WatchComputers";
constexpr std::string_view GrowKey = "GrowWithWindow";
constexpr std::string_view AnimateKey = "AnimateTable";
constexpr std::string_view SoundsKey = "Sounds";

bool IsOn(const IniText& text, std::string_view key) { return text.ReadInteger(Section, key, 0) == 1; }
}  // namespace

TableOptions ReadTableOptions(const TIniFile& file) {
  const IniText text = file.Load();
  return {IsOn(text, WatchKey), IsOn(text, GrowKey), IsOn(text, AnimateKey), IsOn(text, SoundsKey)};
}

void WriteTableOptions(TIniFile& file, const TableOptions& options) {
  file.Update([&options](IniText& text) {
    text.WriteInteger(Section, WatchKey, options.WatchComputers ? 1 : 0);
    text.WriteInteger(Section, GrowKey, options.GrowWithWindow ? 1 : 0);
    text.WriteInteger(Section, AnimateKey, options.AnimateTable ? 1 : 0);
    text.WriteInteger(Section, SoundsKey, options.Sounds ? 1 : 0);
  });
}
