// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "ui/about_box.h"
#include "ui/all_games_window.h"
#include "ui/bitmaps.h"
#include "ui/history_window.h"
#include "ui/main_window.h"
#include "ui/options_dialog.h"
#include "ui/qt_translations.h"
#include "ui/statistic_window.h"

class TTarvProgram;
class TUserInteraction;

// The four windows of the program, created in this order at start-up; only the main
// window is shown, the others open modally over it when it asks for them.
class TProgramWindows {
 public:
  TProgramWindows(TTarvProgram& program, TUserInteraction& interaction);
  TProgramWindows(const TProgramWindows&) = delete;
  TProgramWindows& operator=(const TProgramWindows&) = delete;

  // Qt's texts outlive the windows, whose destruction may still show them.
  TQtTranslations QtTexts;
  TBitmaps Bitmaps;
  TForm_m Form_m;
  TStatistic Statistic;
  TForm4 Form4;
  TAboutBox AboutBox;
  THistoryWindow History;
  TAllGamesWindow AllGames;

 private:
  TTarvProgram& program_;
};
