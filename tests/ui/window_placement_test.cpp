// SPDX-License-Identifier: GPL-3.0-or-later
// Where the windows go on the screen: the rule itself, then the program's windows on two
// screens of the offscreen platform (two_screens.json): "Wide", 800 x 500, and "Small",
// 533 x 333, the sizes of a 1600 x 1000 screen at the scales 2 and 3; every window has a
// frame of 2 pixels.
#include <QAction>
#include <QPushButton>
#include <QScreen>
#include <QtTest>

#include "tests/ui/table_script.h"
#include "ui/window_placement.h"

namespace {
const QMargins Frame{1, 20, 1, 5};
const QRect Screen{0, 0, 800, 600};

QScreen* ScreenNamed(const char* name) {
  for (QScreen* screen : QGuiApplication::screens()) {
    if (screen->name() == QLatin1String(name)) return screen;
  }
  return nullptr;
}

QByteArray GrowingIni(bool grow) {
  return GameIni(5, 50) + QStringLiteral("[Table]\nGrowWithWindow=%1\n").arg(grow).toLatin1();
}

// The program starts on the screen of that area.
void StartOn(TTestProgram& program, const QRect& available) {
  program.Main().move(available.topLeft() + QPoint(10, 10));
}

// Where the next dialog stands once it is open; it is closed again at once. Null until then.
std::shared_ptr<QRect> NextDialogFrame(TTestProgram& program) {
  auto frame = std::make_shared<QRect>();
  program.OnNextModal([frame](QDialog* dialog) {
    *frame = dialog->frameGeometry();
    dialog->reject();
  });
  return frame;
}

// Where a dialog stood while it was open: the command opens it, and it is closed again.
QRect DialogFrame(TTestProgram& program, QAction* command) {
  const auto frame = NextDialogFrame(program);
  command->trigger();
  return *frame;
}
}  // namespace

class WindowPlacementTest : public QObject {
  Q_OBJECT

 private slots:
  void fitWindow_data();
  void fitWindow();
  void centredWindow();
  void everyWindowLiesOnAScreenItFits();
  void tooSmallAScreenKeepsTitleBarAndMenus_data();
  void tooSmallAScreenKeepsTitleBarAndMenus();
};

void WindowPlacementTest::fitWindow_data() {
  QTest::addColumn<QRect>("available");
  QTest::addColumn<QRect>("wanted");
  QTest::addColumn<QSize>("minimum");
  QTest::addColumn<QRect>("expected");
  // The frame of (1, 20, 1, 5) counts everywhere.
  QTest::newRow("fits") << Screen << QRect(100, 100, 300, 200) << QSize(100, 100) << QRect(100, 100, 300, 200);
  QTest::newRow("title bar above the screen: moved down")
      << Screen << QRect(100, 10, 300, 200) << QSize(100, 100) << QRect(100, 20, 300, 200);
  QTest::newRow("corner off the screen: moved onto it")
      << Screen << QRect(-900, -50, 300, 200) << QSize(100, 100) << QRect(1, 20, 300, 200);
  QTest::newRow("bottom frame below the screen: shrinks, the corner stays")
      << Screen << QRect(100, 400, 300, 200) << QSize(100, 100) << QRect(100, 400, 300, 195);
  QTest::newRow("past the far corner: shrinks to its least size, then moves back")
      << Screen << QRect(700, 500, 400, 400) << QSize(300, 200) << QRect(499, 395, 300, 200);
  QTest::newRow("larger than the screen: the whole screen")
      << Screen << QRect(-20, -30, 900, 700) << QSize(300, 200) << QRect(1, 20, 798, 575);
  QTest::newRow("larger than the screen even at its least size: at the top left")
      << Screen << QRect(-50, -80, 1000, 800) << QSize(900, 700) << QRect(1, 20, 900, 700);
  QTest::newRow("smaller than its least size: not grown")
      << Screen << QRect(780, 30, 50, 50) << QSize(100, 100) << QRect(749, 30, 50, 50);
  QTest::newRow("a panel above the area")
      << QRect(0, 30, 800, 570) << QRect(100, 0, 300, 200) << QSize(100, 100) << QRect(100, 50, 300, 200);
  QTest::newRow("a screen to the right of another")
      << QRect(800, 0, 533, 333) << QRect(700, 100, 300, 200) << QSize(100, 100) << QRect(801, 100, 300, 200);
  QTest::newRow("far beyond the integer range of a screen")
      << Screen << QRect(INT_MAX / 2, INT_MIN / 2, 300, 200) << QSize(100, 100) << QRect(699, 20, 100, 200);
}

void WindowPlacementTest::fitWindow() {
  QFETCH(QRect, available);
  QFETCH(QRect, wanted);
  QFETCH(QSize, minimum);
  QFETCH(QRect, expected);
  QCOMPARE(FitWindow(available, Frame, wanted, minimum), expected);
}

void WindowPlacementTest::centredWindow() {
  // The frame, 302 x 225, is centred; the window's own area lies inside it.
  QCOMPARE(CentredWindow(Screen, Frame, QSize(300, 200)), QRect(250, 207, 300, 200));
  QCOMPARE(CentredWindow(QRect(800, 100, 400, 300), Frame, QSize(300, 200)), QRect(850, 157, 300, 200));
}

// The table, the options dialog, the statistics and the About box on a screen of 800 x 500:
// each frame lies inside it, the table at least at its classic size.
void WindowPlacementTest::everyWindowLiesOnAScreenItFits() {
  QScreen* wide = ScreenNamed("Wide");
  QVERIFY(wide);
  const QRect available = wide->availableGeometry();
  TTestProgram program(GameIni(5, 50));
  StartOn(program, available);
  const auto options = NextDialogFrame(program);
  program.Main().show();
  QTRY_VERIFY(!options->isNull());
  TForm_m& form = program.Main();
  QVERIFY2(available.contains(form.frameGeometry()), qPrintable(QDebug::toString(form.frameGeometry())));
  QVERIFY(form.Table().width() >= MinClientWidth && form.Table().height() >= MinClientHeight);
  QVERIFY2(available.contains(*options), qPrintable(QDebug::toString(*options)));
  for (QAction* command : {form.MainMenu1.Statistic1, form.MainMenu1.M_About, form.MainMenu1.M_History}) {
    const QRect frame = DialogFrame(program, command);
    QVERIFY2(available.contains(frame), qPrintable(command->objectName() + QDebug::toString(frame)));
  }
}

// On a screen of 533 x 333 (1600 x 1000 at scale 3) the table at its size does not fit:
// classic or growing, it shrinks so that the whole window fits. So do the options dialog,
// whose controls scroll above its buttons, and the history, whose hands scroll; the
// statistics and the About box fit as they are.
void WindowPlacementTest::tooSmallAScreenKeepsTitleBarAndMenus_data() {
  QTest::addColumn<bool>("grow");
  QTest::newRow("classic table") << false;
  QTest::newRow("growing table") << true;
}

void WindowPlacementTest::tooSmallAScreenKeepsTitleBarAndMenus() {
  QFETCH(bool, grow);
  QScreen* small = ScreenNamed("Small");
  QVERIFY(small);
  const QRect available = small->availableGeometry();
  TTestProgram program(GrowingIni(grow));
  StartOn(program, available);
  // The options' OK lies within the dialog, in sight without scrolling.
  auto okShown = std::make_shared<std::optional<bool>>();
  program.OnNextModal([okShown](QDialog* dialog) {
    const QPushButton* ok = dialog->findChild<QPushButton*>(QStringLiteral("B_OK"));
    *okShown = ok && dialog->rect().contains(QRect(ok->mapTo(dialog, QPoint()), ok->size()));
    dialog->reject();
  });
  program.Main().show();
  QTRY_VERIFY(okShown->has_value());
  QVERIFY(**okShown);
  TForm_m& form = program.Main();
  const QRect frame = form.frameGeometry();
  QVERIFY2(available.contains(frame), qPrintable(QDebug::toString(frame)));
  QVERIFY(form.Table().Scale().Factor < 1);
  for (QAction* command :
       {form.MainMenu1.Options1, form.MainMenu1.Statistic1, form.MainMenu1.M_About, form.MainMenu1.M_History}) {
    const QRect dialog = DialogFrame(program, command);
    QVERIFY2(available.contains(dialog), qPrintable(command->objectName() + QDebug::toString(dialog)));
  }
}

QTEST_MAIN(WindowPlacementTest)
#include "window_placement_test.moc"
