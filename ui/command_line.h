// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QCoreApplication>
#include <QString>
#include <optional>

// What the program's command line asks for, once Qt has taken its own options.
struct TCommandLine {
  // --user-data, which the menu launcher passes: the game keeps its files in the user's data
  // folder rather than in the folder it was started from.
  bool UserData = false;
};

// --help and --version print and end the program; an unknown option or any argument ends it
// with a message on the standard error and status 1.
TCommandLine ParseCommandLine(const QCoreApplication& application);

// Makes the user's data folder for the game (see UserDataFolder), creating it if missing,
// the current directory, so the settings file, the file dialogs and the backups all use it.
// Returns what went wrong, if anything did.
std::optional<QString> EnterUserDataFolder();
