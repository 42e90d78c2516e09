// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QColor>
#include <QLabel>
#include <QString>

// Texts of the program hold "\r" as their line break; Qt's controls break on "\n".
QString DisplayText(const QString& text);

// A label that sizes itself to its text and keeps the text as the program wrote it
// (with "\r"), for comparisons and for saving; QLabel::text() holds the display form.
class TTextLabel : public QLabel {
 public:
  explicit TTextLabel(QWidget* parent);
  // A named label placed at a fixed point of its parent.
  static TTextLabel* Create(QWidget* parent, const char* name, QPoint at, const QFont& font);

  void SetCaption(const QString& text);
  const QString& Caption() const { return caption_; }
  // Shows text in place of the caption for a moment, as a number that counts up; screen
  // readers keep hearing the caption. An empty text shows the caption again.
  void ShowInPassing(const QString& text);
  // Said by screen readers before the text: who or what the text is about.
  void SetSpokenPrefix(const QString& prefix);
  void SetFontColour(const QColor& colour);
  QColor FontColour() const;

 private:
  void UpdateAccessibleName();

  QString caption_;
  QString spokenPrefix_;
};
