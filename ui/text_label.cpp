// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/text_label.h"

#include <QPalette>

// Each label holds its caption as given and draws a converted copy; setting the caption or the
// prefix rebuilds the spoken name from both, while a passing text changes only what is drawn.
QString DisplayText(const QString& text) {
  QString shown = text;
  shown.replace(QLatin1Char('\r'), QLatin1Char('\n'));
  return shown;
}

TTextLabel::TTextLabel(QWidget* parent) : QLabel(parent) { setTextFormat(Qt::PlainText); }

TTextLabel* TTextLabel::Create(QWidget* parent, const char* name, QPoint at, const QFont& font) {
  auto* label = new TTextLabel(parent);
  label->setObjectName(QString::fromLatin1(name));
  label->setFont(font);
  label->move(at);
  return label;
}

void TTextLabel::SetCaption(const QString& text) {
  caption_ = text;
  setText(DisplayText(text));
  // No layout resizes the label here, so longer text would be cut off without this.
  adjustSize();
  UpdateAccessibleName();
}

void TTextLabel::ShowInPassing(const QString& text) {
  // caption_ stays untouched, which lets a later empty text restore it.
  setText(text.isEmpty() ? DisplayText(caption_) : text);
  adjustSize();
}

void TTextLabel::SetSpokenPrefix(const QString& prefix) {
  spokenPrefix_ = prefix;
  UpdateAccessibleName();
}

// Without a prefix a reader takes the label's text itself.
void TTextLabel::UpdateAccessibleName() {
  if (spokenPrefix_.isEmpty()) return;
  // Prefix "Pot:" with caption "10" gives "Pot: 10"; an empty caption leaves no trailing space.
  setAccessibleName(caption_.isEmpty() ? spokenPrefix_ : spokenPrefix_ + QLatin1Char(' ') + DisplayText(caption_));
}

void TTextLabel::SetFontColour(const QColor& colour) {
  // Changing a copy keeps the other colour roles.
  QPalette palette = this->palette();
  palette.setColor(QPalette::WindowText, colour);
  setPalette(palette);
}

QColor TTextLabel::FontColour() const { return palette().color(QPalette::WindowText); }
