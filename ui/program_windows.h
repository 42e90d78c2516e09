#pragma once

#include "ui/options_dialog.h"
#include "ui/about_box.h"
#include "ui/main_window.h"
#include "ui/qt_translations.h"
#include "ui/statistic_window.h"

// The four windows of the program, created in this order at start-up; only the main
// window is shown, the others open modally over it on demand.
class TProgramWindows {
 public:
  TProgramWindows(GameSettings& settings, TRunContext& run, TUserInteraction& interaction);
  TProgramWindows(const TProgramWindows&) = delete;
  TProgramWindows& operator=(const TProgramWindows&) = delete;

  // Qt's texts outlive the windows, whose destruction may still show them.
  TQtTranslations QtTexts;
  TForm_m Form_m;
  TStatistic Statistic;
  TForm4 Form4;
  TAboutBox AboutBox;
};
