// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/program_windows.h"

#include "game/tarv_program.h"
#include "ui/apply_language.h"

#include <QPushButton>

// Creates the windows and joins them by signals: a request from the main window fills the window
// concerned where needed and runs it modally, and options chosen go back to the program.
TProgramWindows::TProgramWindows(TTarvProgram& program, TUserInteraction& interaction)
    : Form_m(program, Bitmaps, interaction),
      Statistic(program, Bitmaps, &Form_m),
      Form4(program, interaction, &Form_m),
      AboutBox(Bitmaps, &Form_m),
      History(program, Bitmaps, &Form_m),
      AllGames(program, &Statistic),
      program_(program) {
  QObject::connect(&Form_m, &TForm_m::OptionsWanted, &Form4, [this] { Form4.exec(); });
  QObject::connect(&Form_m, &TForm_m::AboutWanted, &AboutBox, [this] { AboutBox.exec(); });
  QObject::connect(&Form_m, &TForm_m::StatisticWanted, &Statistic, [this] {
    // The window object is kept between openings, so it is filled again before each.
    Statistic.Fill();
    Statistic.exec();
  });
  QObject::connect(&Form_m, &TForm_m::HistoryWanted, &History, [this] {
    History.Fill();
    History.exec();
  });
  QObject::connect(Statistic.BtAllGames, &QPushButton::clicked, &AllGames, [this] {
    AllGames.Fill();
    // Runs nested inside Statistic.exec(), as the button lies in that window.
    AllGames.exec();
  });
  QObject::connect(&Form_m, &TForm_m::LanguageSwitched, &Form_m,
                   [this] { ApplyLanguage(*this, program_, nullptr, true); });
  // Apply emits this with the dialog still open, so it can come several times in one exec().
  QObject::connect(&Form4, &TForm4::OptionsChosen, &Form_m, [this](const GameSettings& options, bool switchLanguage) {
    program_.ApplyOptions(options, switchLanguage);
  });
}
