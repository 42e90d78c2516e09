// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QTranslator>
#include <cstdint>

// Qt's own texts (the standard buttons of message boxes, the file dialogs) in the
// game's language, from the translations Qt ships.
class TQtTranslations {
 public:
  TQtTranslations() = default;
  TQtTranslations(const TQtTranslations&) = delete;
  TQtTranslations& operator=(const TQtTranslations&) = delete;
  ~TQtTranslations();

  // 1 is Russian; any other code leaves Qt in English. Without Qt's Russian
  // translation installed Qt stays in English.
  void Select(uint16_t language);

 private:
  QTranslator russian_;
  bool installed_ = false;
};
