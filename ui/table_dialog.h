// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

class QDialog;

// What the windows that open over the table share (the statistics, the history of deals,
// all games): their name, the help of the table, the game's icon and font, and a place
// centred on the table kept on the screen. Called once the dialog has its size.
void PrepareTableDialog(QDialog& dialog, const char* name);
