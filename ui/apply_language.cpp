#include "ui/apply_language.h"

#include "settings/game_settings.h"
#include "ui/program_windows.h"

void ApplyLanguage(TProgramWindows& windows, QWidget* target, bool all) {
  const TextTable& texts = windows.Form_m.LangTexts();
  if (all) windows.QtTexts.Select(windows.Form_m.Settings().Lang);
  if (all || target == &windows.Form_m) windows.Form_m.ApplyLanguage(texts);
  if (all || target == &windows.Form4) windows.Form4.ApplyLanguage(texts);
  if (all || target == &windows.AboutBox) windows.AboutBox.ApplyLanguage(texts);
  if (all || target == &windows.Statistic) windows.Statistic.ApplyLanguage(texts);
}
