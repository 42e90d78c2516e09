#pragma once

class QWidget;
class TProgramWindows;

// Writes the captions, hints and grid headers from LangTexts: for all four windows in the
// order main window, options dialog, About box, statistics window, or for target alone.
// For all windows Qt's own texts follow the language too.
void ApplyLanguage(TProgramWindows& windows, QWidget* target, bool all);
