#pragma once

#include <QDialog>

#include "texts/languages.h"

class TForm_m;

// The statistics window: each seat's name, money and wins, and the deals played.
class TStatistic final : public QDialog {
 public:
  explicit TStatistic(TForm_m& mainWindow);

  void ApplyLanguage(const TextTable& texts);
};
