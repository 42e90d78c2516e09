// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/qt_translations.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>

#include "texts/languages.h"

// Switches the default locale and Qt's Russian translator together; installed_ records whether the
// application holds the translator, so it is neither installed twice nor left behind at
// destruction.
TQtTranslations::~TQtTranslations() {
  if (installed_) QCoreApplication::removeTranslator(&russian_);
}

void TQtTranslations::Select(uint16_t language) {
  const bool russian = language == LanguageRussian;
  // The default locale names the days and months in the file dialog's columns.
  QLocale::setDefault(
      QLocale(russian ? QLocale::Russian : QLocale::English, russian ? QLocale::Russia : QLocale::UnitedStates));
  if (russian == installed_) return;
  if (russian) {
    // Once loaded, the translation is kept for later switches; after a failed load installed_
    // stays false, and the next Select(1) tries again.
    if (russian_.isEmpty() &&
        !russian_.load(QStringLiteral("qtbase_ru"), QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
      return;
    }
    installed_ = QCoreApplication::installTranslator(&russian_);
  } else {
    QCoreApplication::removeTranslator(&russian_);
    installed_ = false;
  }
}
