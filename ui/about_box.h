#pragma once

#include <QDialog>

#include "texts/languages.h"

class TForm_m;

// The About box: the program's name, version and author.
class TAboutBox final : public QDialog {
 public:
  explicit TAboutBox(TForm_m& mainWindow);

  void ApplyLanguage(const TextTable& texts);
};
