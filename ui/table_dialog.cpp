// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/table_dialog.h"

#include <QDialog>

#include "ui/bitmaps.h"
#include "ui/fonts.h"
#include "ui/help_contexts.h"
#include "ui/window_placement.h"

// Applies the shared setup to a dialog: name, read as Latin-1, becomes the object name, not the
// title, and the help context travels as a property.
void PrepareTableDialog(QDialog& dialog, const char* name) {
  dialog.setObjectName(QString::fromLatin1(name));
  dialog.setProperty("helpContext", MainHelpContext);
  dialog.setWindowIcon(TBitmaps::AppIcon());
  dialog.setFont(SansFont(13));
  KeepOnScreen(dialog, TWindowPlace::CentredOnParent);
}
