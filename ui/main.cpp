// SPDX-License-Identifier: GPL-3.0-or-later
#include <QApplication>
#include <exception>

#include "engine/random_source.h"
#include "game/tarv_program.h"
#include "settings/user_data_folder.h"
#include "ui/bitmaps.h"
#include "ui/command_line.h"
#include "ui/program_windows.h"
#include "ui/qt_user_interaction.h"
#include "ui/sound/canberra_sounds.h"
#include "ui/sound_folder.h"

int main(int argc, char** argv) {
  QApplication application(argc, argv);
  QApplication::setApplicationName(QStringLiteral("Tarv"));
  QApplication::setWindowIcon(TBitmaps::AppIcon());
  // Lets desktops match the windows to the installed launcher and its icon.
  QGuiApplication::setDesktopFileName(QStringLiteral(TARV_APP_ID));
  QApplication::setApplicationVersion(QStringLiteral(TARV_VERSION));

  TQtUserInteraction interaction;
  // Before anything reads a file: every file of the game is then found in that folder.
  if (ParseCommandLine(application).UserData) {
    if (const std::optional<QString> error = EnterUserDataFolder()) {
      interaction.ShowError(error->toStdString());
      return 1;
    }
  }

  TRandom random;
  TSystemClock clock;
  TRunContext run{random, clock};
  try {
    TCanberraSounds sounds(SoundFolder(), TCanberraSounds::Module(SoundModule()));
    // Every file of the game is in the folder it starts in.
    TTarvProgram program(CurrentFolder(), run, interaction);
    program.SetSoundOutput(&sounds);
    TProgramWindows windows(program, interaction);
    windows.Form_m.show();
    application.exec();
    // Also when the window went without being asked to close (the session ended).
    program.Close();
  } catch (const std::exception& error) {
    interaction.ShowError(error.what());
  }
  return 0;
}
