// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QDialog>
#include <QUrl>

#include "texts/languages.h"

class QLabel;
class QPushButton;
class QTextEdit;
class TBitmaps;

// The About box: the program's name, version and authors, and a mail link that lights
// up under the pointer.
class TAboutBox final : public QDialog {
 public:
  TAboutBox(const TBitmaps& bitmaps, QWidget* parent);

  void ApplyLanguage(const TTextTable& texts);

  // The link My_MailClick hands to the desktop's mail program.
  static QUrl MailLink();

  QTextEdit* MemoInfo = nullptr;
  QLabel* My_Mail = nullptr;
  QPushButton* OKButton = nullptr;

  void My_MailClick();
  void My_MailMouseMove();
  void FormMouseMove();

 protected:
  void showEvent(QShowEvent* event) override;
  void paintEvent(QPaintEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void SetMailColour(const QColor& colour);

  const TBitmaps& bitmaps_;
  bool fontsFitted_ = false;
};
