#pragma once

#include <QDialog>
#include <QUrl>

#include "texts/languages.h"

class QLabel;
class QPushButton;
class QTextEdit;
class TForm_m;

// The About box: the program's name, version and authors, and a mail link that lights
// up under the pointer.
class TAboutBox final : public QDialog {
 public:
  explicit TAboutBox(TForm_m& mainWindow);

  void ApplyLanguage(const TextTable& texts);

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

  TForm_m& mainWindow_;
  bool fontsFitted_ = false;
};
