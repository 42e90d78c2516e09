// SPDX-License-Identifier: GPL-3.0-or-later
#include <QCoreApplication>
#include <cstdio>

#include "ui/help/help_service.h"

// Asks for the help file's window type by the file's bare name, as the program's Help
// menu does first; exits with 0 when the file was found in the default folders.
int main(int argc, char** argv) {
  QCoreApplication application(argc, argv);
  THelpService help;
  THhWinType record;
  if (help.HtmlHelp(nullptr, QStringLiteral("tarvru.chm>main"), HH_GET_WIN_TYPE, &record) == -1) {
    std::fprintf(stderr, "tarvru.chm not found in %s\n", qPrintable(THelpService::DefaultSearchFolders().join(", ")));
    return 1;
  }
  return 0;
}
