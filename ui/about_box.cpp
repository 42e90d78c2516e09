#include "ui/about_box.h"

#include "ui/main_window.h"

TAboutBox::TAboutBox(TForm_m& mainWindow) : QDialog(&mainWindow) {
  setObjectName(QStringLiteral("AboutBox"));
  setFixedSize(322, 243);
}

void TAboutBox::ApplyLanguage(const TextTable& texts) { setWindowTitle(QString::fromStdString(texts[39])); }
