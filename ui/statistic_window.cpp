#include "ui/statistic_window.h"

#include "ui/main_window.h"

TStatistic::TStatistic(TForm_m& mainWindow) : QDialog(&mainWindow) {
  setObjectName(QStringLiteral("Statistic"));
  setProperty("helpContext", MainHelpContext);
  resize(459, 293);
}

void TStatistic::ApplyLanguage(const TextTable& texts) { setWindowTitle(QString::fromStdString(texts[45])); }
