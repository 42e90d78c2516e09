// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/apply_language.h"

#include "game/tarv_program.h"
#include "ui/program_windows.h"

// Hands the program's text table to each window whose address equals target, or to all four. Qt's
// own texts switch first, and a target that is none of the four changes nothing.
void ApplyLanguage(TProgramWindows& windows, const TTarvProgram& program, QWidget* target, bool all) {
  const TTextTable& texts = program.LangTexts();
  if (all) windows.QtTexts.Select(program.Settings().Lang);
  if (all || target == &windows.Form_m) windows.Form_m.ApplyLanguage(texts);
  if (all || target == &windows.Form4) windows.Form4.ApplyLanguage(texts);
  if (all || target == &windows.AboutBox) windows.AboutBox.ApplyLanguage(texts);
  if (all || target == &windows.Statistic) windows.Statistic.ApplyLanguage(texts);
}
