#pragma once

class QWidget;
class TProgramWindows;

// Writes the captions, hints and grid headers from LangTexts: for all four windows in the
// order main window, options dialog, About box, statistics window, or for target alone.
void ApplyLanguage(TProgramWindows& windows, QWidget* target, bool all);
