// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

class QWidget;
class TProgramWindows;
class TTarvProgram;

// Writes the captions, hints and grid headers in the program's texts: for all four windows
// in the order main window, options dialog, About box, statistics window, or for target
// alone. For all windows Qt's own texts follow the language too.
void ApplyLanguage(TProgramWindows& windows, const TTarvProgram& program, QWidget* target, bool all);
