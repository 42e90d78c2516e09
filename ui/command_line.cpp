// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/command_line.h"

#include <QCommandLineParser>
#include <QFile>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "settings/user_data_folder.h"

// Reads the start-up options and, as a separate step, moves the process into the user's data
// folder. ParseCommandLine returns only for a usable command line, since Qt's parser or the check
// after it ends the process otherwise. EnterUserDataFolder never exits by itself but hands its
// failure back as text.
TCommandLine ParseCommandLine(const QCoreApplication& application) {
  QCommandLineParser parser;
  parser.setApplicationDescription(QStringLiteral("A card game for one human against one to four computer players."));
  parser.addHelpOption();
  parser.addVersionOption();
  const QCommandLineOption userData(
      QStringLiteral("user-data"),
      QStringLiteral("Keep Tarv.ini and the saved games in $XDG_DATA_HOME/tarv (~/.local/share/tarv) "
                     "instead of the current folder."));
  parser.addOption(userData);
  parser.process(application);
  // The game opens no file named on the command line; a name there is a mistake to report.
  if (const QStringList arguments = parser.positionalArguments(); !arguments.isEmpty()) {
    std::fprintf(stderr, "%s: Unexpected argument '%s'.\n", qPrintable(QCoreApplication::applicationName()),
                 qPrintable(arguments.constFirst()));
    std::exit(EXIT_FAILURE);
  }
  return {parser.isSet(userData)};
}

std::optional<QString> EnterUserDataFolder() {
  const std::optional<std::string> folder = UserDataFolder();
  if (!folder) return QStringLiteral("Cannot keep the game's files: no home folder is known");
  const std::filesystem::path path(*folder);
  std::error_code error;
  // A folder that already exists is no error, so later starts pass here too. The directory changes
  // only if this step succeeded, and one error variable reports either failure.
  std::filesystem::create_directories(path, error);
  if (!error) std::filesystem::current_path(path, error);
  if (error) {
    // Both values go into a single arg call, so a folder name that contains "%2" is not mistaken
    // for the second placeholder.
    return QStringLiteral("Cannot keep the game's files in %1: %2")
        .arg(QFile::decodeName(QByteArray::fromStdString(*folder)), QString::fromLocal8Bit(error.message()));
  }
  return std::nullopt;
}
