// SPDX-License-Identifier: GPL-3.0-or-later
#include <QTableWidget>
#include <QtTest>

#include "tests/ui/table_script.h"

namespace {
constexpr std::string_view Hand20 = "JC QC AD";  // 20
// Ties with Hand20, which is how the tests bring about a Svara.
constexpr std::string_view Other20 = "JD QD AH";
constexpr std::string_view Kings = "KC KD KH";  // 66

// Copies of the window's texts, taken while it is open, so that the checks can run after it has
// closed. Seen stays false if no dialog came up or if it was not the statistics window.
struct Shown {
  QStringList Rows[3];
  QString Games, Svars, Caption;
  bool GridEnabled = true;
  bool Seen = false;
};

// Opens the statistics with F10, reads what it shows and closes it with `close`.
Shown OpenStatistics(TTestProgram& program, const std::function<void(QDialog*)>& close) {
  Shown shown;
  TStatistic& window = program.Windows->Statistic;
  // The handler has to be in place before F10 is pressed: it reads and closes the window while the
  // key click is still being handled, so `shown` is filled by the time it is returned.
  program.OnNextModal([&](QDialog* dialog) {
    shown.Seen = dialog == &window;
    for (int row = 0; row < 3; ++row) {
      for (int column = 0; column < 6; ++column) {
        // A cell without an item is kept as an empty string, so each row has six entries and an
        // index in Rows is the grid's column.
        const QTableWidgetItem* item = window.StatGrid->item(row, column);
        shown.Rows[row].append(item ? item->text() : QString());
      }
    }
    shown.Games = window.LB_Games->Caption();
    shown.Svars = window.LB_Svars->Caption();
    shown.Caption = window.windowTitle();
    shown.GridEnabled = window.StatGrid->isEnabled();
    close(dialog);
  });
  // After a modal window the table takes the focus back only once it is active again.
  program.Main().activateWindow();
  // If the main window does not become active in time, F10 is not sent and the caller gets the
  // default Shown, with Seen false.
  if (QTest::qWaitForWindowActive(&program.Main())) QTest::keyClick(&program.Main(), Qt::Key_F10);
  return shown;
}

void PressEscape(QDialog* dialog) { QTest::keyClick(dialog, Qt::Key_Escape); }
}  // namespace

class StatisticWindowTest : public QObject {
  Q_OBJECT

 private slots:
  void beforeTheFirstDeal();
  void afterDealsAndASvara();
  void closesWithOkEscapeAndCloseBox();
  void russianHeaders();
  void portraitsStandAboveTheColumns();
  void longNamesAreShownWhole();
};

void StatisticWindowTest::beforeTheFirstDeal() {
  TTestProgram program(GameIni(2, 75));
  StartGame(program, 0);
  const Shown shown = OpenStatistics(program, PressEscape);
  QVERIFY(shown.Seen);
  QCOMPARE(shown.Caption, QStringLiteral("Statistic"));
  QCOMPARE(shown.Rows[0], (QStringList{"Name", "Zuru", "Diru", "Zurad", "Dad", "Didud"}));
  // Seats outside a two-player game still show what the controller holds for them.
  QCOMPARE(shown.Rows[1][0], QStringLiteral("Money "));
  // Column 0 holds the row's heading, so seat n is in column n + 1; mid(1, 2) picks the two seats
  // in play.
  QCOMPARE(shown.Rows[1].mid(1, 2), (QStringList{"75", "75"}));
  QCOMPARE(shown.Rows[2], (QStringList{"Wins", "0", "0", "0", "0", "0"}));
  QCOMPARE(shown.Games, QStringLiteral("Games played: 0"));
  QCOMPARE(shown.Svars, QStringLiteral("Svar Played: 0"));
  QVERIFY(!shown.GridEnabled);
  // Out of reach of the mouse, but as readable as an enabled grid.
  const QPalette& palette = program.Windows->Statistic.StatGrid->palette();
  // Qt normally greys the text of a disabled widget, so the two colours match only if the grid's
  // palette is set to make them match.
  QCOMPARE(palette.color(QPalette::Disabled, QPalette::Text), palette.color(QPalette::Active, QPalette::Text));
}

// A tie adds a game and no win; the re-deal adds a Svara and, when it ends, a game.
void StatisticWindowTest::afterDealsAndASvara() {
  TTestProgram program(GameIni(2, 50));
  StartGame(program, 0);
  TForm_m& form = program.Main();
  ScriptDeal(program, {Kings, Hand20});
  form.Table().NGameB->click();
  form.Table().VS->click();  // Zuru wins 4 for his 2
  ScriptDeal(program, {Hand20, Other20});
  form.Table().NGameB->click();
  form.Table().VS->click();  // a tie
  Shown shown = OpenStatistics(program, PressEscape);
  // Zuru went from 50 to 52 and Diru to 48 in the first game. The tie then took 2 from each,
  // giving 50 and 46, and those 4 stay in the pot for the Svara.
  QCOMPARE(shown.Rows[1].mid(1, 2), (QStringList{"50", "46"}));
  QCOMPARE(shown.Rows[2].mid(1, 2), (QStringList{"1", "0"}));
  QCOMPARE(shown.Games, QStringLiteral("Games played: 2"));
  QCOMPARE(shown.Svars, QStringLiteral("Svar Played: 0"));

  ScriptSvaraDeal(program, {Hand20, Kings});
  form.Table().NGameB->click();
  shown = OpenStatistics(program, PressEscape);
  // The re-deal is on the table but not decided: the Svara is already counted, while the games
  // stay at 2 until VS ends it.
  QCOMPARE(shown.Games, QStringLiteral("Games played: 2"));
  QCOMPARE(shown.Svars, QStringLiteral("Svar Played: 1"));
  form.Table().VS->click();
  shown = OpenStatistics(program, PressEscape);
  QCOMPARE(shown.Games, QStringLiteral("Games played: 3"));
  QCOMPARE(shown.Rows[2].mid(1, 2), (QStringList{"2", "0"}));
  // The pot is paid out, so the money adds up to 100 again: Diru is down by 1 more, and Zuru is up
  // by that 1 and the 4 left from the tie.
  QCOMPARE(shown.Rows[1].mid(1, 2), (QStringList{"55", "45"}));
}

void StatisticWindowTest::closesWithOkEscapeAndCloseBox() {
  TTestProgram program(GameIni(2, 50));
  StartGame(program, 0);
  TStatistic& window = program.Windows->Statistic;
  const std::function<void(QDialog*)> closers[] = {
      [&window](QDialog*) { window.BtOK->click(); },
      [&window](QDialog*) { QTest::keyClick(window.BtOK, Qt::Key_Return); },
      PressEscape,
      [](QDialog* dialog) { dialog->close(); },
  };
  // The same window object is opened four times, so each pass also checks that the previous way of
  // closing left it usable.
  for (const auto& close : closers) {
    QVERIFY(OpenStatistics(program, [&window, &close](QDialog* dialog) {
              // Checked while the window is open, before the closer runs: OK must have the focus
              // at each opening.
              QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(window.BtOK));
              close(dialog);
            }).Seen);
    QVERIFY(!window.isVisible());
    // QDialog by itself reports Rejected for Escape and the close box; here every way of closing
    // must count as OK.
    QCOMPARE(window.result(), int(QDialog::Accepted));
  }
}

void StatisticWindowTest::russianHeaders() {
  TTestProgram program(GameIni(2, 50, 1, 5, 1));
  StartGame(program, 0);
  const Shown shown = OpenStatistics(program, PressEscape);
  QCOMPARE(shown.Caption, QStringLiteral("Статистика"));
  QCOMPARE(shown.Rows[0][0], QStringLiteral("Имя"));
  // The whole string is compared, so the space at the end is part of the expected heading.
  QCOMPARE(shown.Rows[1][0], QStringLiteral("Деньги "));
  QCOMPARE(shown.Rows[2][0], QStringLiteral("Побед"));
  QCOMPARE(shown.Games, QStringLiteral("Игр сыграно: 0"));
  QCOMPARE(shown.Svars, QStringLiteral("Свар сыграно: 0"));
}

void StatisticWindowTest::portraitsStandAboveTheColumns() {
  TTestProgram program(GameIni(2, 50));
  TStatistic& window = program.Windows->Statistic;
  // grab() renders the window without opening it, so neither a started game nor a modal handler is
  // needed.
  const QImage image = window.grab().toImage();
  const QColor background = window.palette().color(QPalette::Window);
  for (int seat = 0; seat < 5; ++seat) {
    // Somewhere in the 70-pixel column above the grid the portrait covers the background.
    bool drawn = false;
    // Samples every third pixel and stops at the first that is not background. For seat 2, x runs
    // from 250 to 307 and y from 24 to 54; the last 10 pixels of the column are left out.
    for (int x = 110 + 70 * seat; x < 110 + 70 * seat + 60 && !drawn; x += 3) {
      for (int y = 24; y < 56 && !drawn; y += 3) drawn = image.pixelColor(x, y) != background;
    }
    QVERIFY2(drawn, qPrintable(QStringLiteral("portrait of seat %1").arg(seat)));
  }
}

// A name wider than its classic column widens the column and the window; the classic
// names keep the classic grid.
void StatisticWindowTest::longNamesAreShownWhole() {
  TTestProgram program(GameIni(5, 50));
  StartGame(program, 0);
  TStatistic& window = program.Windows->Statistic;
  // Fill() is called directly: the sizes can be measured without showing the window.
  window.Fill();
  QCOMPARE(window.width(), 459);
  for (int column = 0; column < 6; ++column) QCOMPARE(window.StatGrid->columnWidth(column), 70);

  const QString name = QStringLiteral("\u00C5ngstr\u00F6m");
  program.ApplyOptions([&name](GameSettings& options) { options.SetName(2, name.toStdString()); });
  window.Fill();
  // Seat 2 is in column 3, after the heading column. The item is looked up after Fill(), so the
  // pointer is to the cell as it now stands.
  const QTableWidgetItem* cell = window.StatGrid->item(0, 3);
  QCOMPARE(cell->text(), name);
  // Strictly wider than the bare text, because a cell also needs some room around it.
  QVERIFY(window.StatGrid->columnWidth(3) > QFontMetrics(window.StatGrid->font()).horizontalAdvance(name));
  QVERIFY(window.width() > 459);
  // right() is the grid's last pixel and width() - 1 the window's, so the window must grow along
  // with the grid and keep 21 pixels beside it.
  QCOMPARE(window.StatGrid->geometry().right() + 21, window.width() - 1);
}

QTEST_MAIN(StatisticWindowTest)
#include "statistic_window_test.moc"
