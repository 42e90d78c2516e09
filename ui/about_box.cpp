// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/about_box.h"

#include <algorithm>

#include <QDesktopServices>
#include <QFontMetrics>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QShowEvent>
#include <QTextEdit>

#include "ui/bitmaps.h"
#include "ui/fonts.h"
#include "ui/window_placement.h"

namespace {

const QString Author = QStringLiteral("Tarv developers");
const QString Address = QStringLiteral("tarv@example.org");
constexpr QColor Navy{0, 0, 128};
constexpr QColor Blue{0, 0, 255};
constexpr int EnvelopeBitmap = 29;

const QStringList& InfoLines() {
  static const QStringList lines = {
      QStringLiteral("Card Game Tarv for Win9X, NT, 2000"),
      QStringLiteral("Version 1.0"),
      QStringLiteral("© 2026 Tarv developers"),
      Author,
      QLatin1Char('<') + Address + QLatin1Char('>'),
      QStringLiteral("Free to play and share, without warranty"),
      QString(),
  };
  return lines;
}

// The layout's faces are narrower than the stand-in face; a font that would not fit
// its box at the layout's size steps down until the widest text fits.
QFont FittingFont(QFont font, const QStringList& texts, int width) {
  const auto widest = [&texts](const QFont& f) {
    int most = 0;
    for (const QString& text : texts) most = std::max(most, QFontMetrics(f).horizontalAdvance(text));
    return most;
  };
  while (font.pixelSize() > 8 && widest(font) > width) font.setPixelSize(font.pixelSize() - 1);
  return font;
}

}  // namespace

TAboutBox::TAboutBox(const TBitmaps& bitmaps, QWidget* parent) : QDialog(parent), bitmaps_(bitmaps) {
  setObjectName(QStringLiteral("AboutBox"));
  setFixedSize(322, 243);
  KeepOnScreen(*this, TWindowPlace::CentredOnParent);
  setFont(SansFont(11));
  setMouseTracking(true);

  MemoInfo = new QTextEdit(this);
  MemoInfo->setObjectName(QStringLiteral("MemoInfo"));
  MemoInfo->setGeometry(7, 8, 307, 143);
  MemoInfo->setReadOnly(true);
  MemoInfo->setFrameShape(QFrame::NoFrame);
  MemoInfo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  MemoInfo->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  MemoInfo->setFocusPolicy(Qt::NoFocus);
  QPalette memoColours = MemoInfo->palette();
  memoColours.setColor(QPalette::Base, palette().color(QPalette::Window));
  MemoInfo->setPalette(memoColours);
  MemoInfo->setPlainText(InfoLines().join(QLatin1Char('\n')));
  // Centred through a cursor of the document: the memo's own would lay the text out now.
  QTextCursor lines(MemoInfo->document());
  lines.select(QTextCursor::Document);
  QTextBlockFormat centred;
  centred.setAlignment(Qt::AlignCenter);
  lines.mergeBlockFormat(centred);
  MemoInfo->viewport()->installEventFilter(this);
  MemoInfo->viewport()->setMouseTracking(true);

  My_Mail = new QLabel(Address, this);
  My_Mail->setObjectName(QStringLiteral("My_Mail"));
  My_Mail->setGeometry(74, 173, 174, 19);
  My_Mail->setAlignment(Qt::AlignCenter);
  My_Mail->setCursor(Qt::PointingHandCursor);
  My_Mail->setMouseTracking(true);
  My_Mail->installEventFilter(this);
  SetMailColour(Navy);

  OKButton = new QPushButton(QStringLiteral("&OK"), this);
  OKButton->setObjectName(QStringLiteral("OKButton"));
  OKButton->setGeometry(123, 205, 75, 25);
  OKButton->setFont(SansFont(13, true));
  OKButton->setDefault(true);
  OKButton->setFocus();
  connect(OKButton, &QPushButton::clicked, this, &QDialog::accept);
}

void TAboutBox::showEvent(QShowEvent* event) {
  // Measuring the fonts opens a font engine for every size tried: that waits until the
  // box is first shown, before it is painted.
  if (!fontsFitted_) {
    MemoInfo->setFont(FittingFont(SansFont(18), InfoLines(), 307 - 12));
    My_Mail->setFont(FittingFont(SansFont(17, true), {Address}, 174 - 4));
    fontsFitted_ = true;
  }
  QDialog::showEvent(event);
}

void TAboutBox::ApplyLanguage(const TTextTable& texts) {
  setWindowTitle(QString::fromStdString(TextOf(texts, TTextId::About)));
}

QUrl TAboutBox::MailLink() {
  // "mailto:" + author + " " + <address> + "?Subject=Tarv", with the blanks and angle
  // brackets percent-encoded as a URL must carry them.
  QUrl link;
  link.setScheme(QStringLiteral("mailto"));
  link.setPath(Author + QLatin1Char(' ') + QLatin1Char('<') + Address + QLatin1Char('>'));
  link.setQuery(QStringLiteral("Subject=Tarv"));
  return link;
}

void TAboutBox::My_MailClick() { QDesktopServices::openUrl(MailLink()); }

void TAboutBox::My_MailMouseMove() { SetMailColour(Blue); }

void TAboutBox::FormMouseMove() { SetMailColour(Navy); }

void TAboutBox::SetMailColour(const QColor& colour) {
  QPalette colours = My_Mail->palette();
  colours.setColor(QPalette::WindowText, colour);
  My_Mail->setPalette(colours);
}

void TAboutBox::paintEvent(QPaintEvent* event) {
  QDialog::paintEvent(event);
  QPainter painter(this);
  bitmaps_.Draw(painter, EnvelopeBitmap, {24, 168});
}

void TAboutBox::mouseMoveEvent(QMouseEvent* event) {
  FormMouseMove();
  QDialog::mouseMoveEvent(event);
}

bool TAboutBox::eventFilter(QObject* watched, QEvent* event) {
  if (watched == My_Mail) {
    if (event->type() == QEvent::MouseMove) {
      My_MailMouseMove();
      return true;  // the label would pass it on to the window, which turns it navy
    }
    // Leaving the window straight from the address must not leave it lit.
    if (event->type() == QEvent::Leave) FormMouseMove();
    if (event->type() == QEvent::MouseButtonRelease && static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton &&
        My_Mail->rect().contains(static_cast<QMouseEvent*>(event)->position().toPoint())) {
      My_MailClick();
    }
  } else if (event->type() == QEvent::MouseMove) {
    // The memo covers most of the window; the pointer over it is outside the address.
    FormMouseMove();
  }
  return QDialog::eventFilter(watched, event);
}
