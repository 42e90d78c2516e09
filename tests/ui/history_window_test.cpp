// SPDX-License-Identifier: GPL-3.0-or-later
// The history of deals, the statistics of all games and the window's kept place, as the
// player meets them: through the menu and its keys, over the program's own history file.
#include <QHeaderView>
#include <QListWidget>
#include <QScreen>
#include <QTableView>
#include <QTableWidget>
#include <QtTest>

#include "tests/ui/window_fixture.h"
#include "ui/history_model.h"
#include "ui/window_geometry.h"
#include "ui/window_placement.h"

namespace {

// Puts count deals of three seats in the program's history, the newest with pot `count`.
void FillHistory(TTestProgram& program, int count) {
  THistoryStore& history = program.Program().History();
  QVERIFY(history.BeginBatch());
  for (int i = 1; i <= count; ++i) {
    TDealRecord deal;
    deal.Game = {1, 1'700'000'000, 3, 50, 1, 5};
    deal.PlayedAt = 1'700'000'000 + i;
    deal.Pot = i;
    deal.Dealer = 1;
    deal.Winner = static_cast<int8_t>(i % 3);
    deal.Course = {{2, TDecisionKind::Bet, 1}, {0, TDecisionKind::Drop, 0}, {1, TDecisionKind::Open, 1}};
    const std::array<const char*, 3> names{"Ёжик \"Я\"", "Bob", "O'Hara"};
    for (std::size_t s = 0; s < 3; ++s) {
      deal.Seats[s] = {names[s],
                       true,
                       true,
                       50,
                       50 + (static_cast<int>(s) == i % 3 ? i : 0),
                       {Card{0, 0, 11}, Card{1, 4, 10}, Card{0, RankJoker, 11}},
                       31,
                       s != 0};
    }
    history.RecordDeal(deal);
  }
  QVERIFY(history.EndBatch());
}

class HistoryWindowTest : public QObject {
  Q_OBJECT

 private slots:
  void menuHasItsItemsInBothLanguages_data() {
    QTest::addColumn<int>("lang");
    QTest::addColumn<QString>("history");
    QTest::addColumn<QString>("resume");
    QTest::newRow("English") << 0 << "History of deals"
                             << "Continue the last game";
    QTest::newRow("Russian") << 1 << "История раздач"
                             << "Продолжить последнюю игру";
  }
  void menuHasItsItemsInBothLanguages() {
    QFETCH(int, lang);
    QFETCH(QString, history);
    QFETCH(QString, resume);
    TTestProgram program(QByteArray("[Options]\nLang=") + QByteArray::number(lang) + '\n');
    ShowMainWindow(program);
    const TMainMenu& menu = program.Main().MainMenu1;
    QCOMPARE(WithoutMnemonic(menu.M_History->text()), history);
    QCOMPARE(WithoutMnemonic(menu.M_Continue->text()), resume);
    QCOMPARE(menu.M_History->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_H));
    QVERIFY(menu.M_History->text().contains(QLatin1Char('&')));
    QVERIFY(menu.M_Continue->text().contains(QLatin1Char('&')));
  }

  // The list shows the newest deals first and reads more as it is scrolled; the selected
  // deal shows its course.
  void windowShowsDealsNewestFirstAndReadsOnScrolling() {
    TTestProgram program("[Options]\nLang=0\n");
    ShowMainWindow(program);
    FillHistory(program, 450);
    THistoryWindow& window = program.Windows->History;
    QStringList course;
    int rowsAtOpening = 0, rowsAfterScrolling = 0;
    QString newest, winner;
    program.OnNextModal([&](QDialog* dialog) {
      QAbstractItemModel& model = *window.DealList->model();
      rowsAtOpening = model.rowCount();
      newest = model.index(0, 1).data().toString();
      winner = model.index(0, 2).data().toString();
      for (int i = 0; i < window.Course->count(); ++i) course << window.Course->item(i)->text();
      window.DealList->scrollToBottom();
      QCoreApplication::processEvents();
      window.DealList->scrollToBottom();
      QCoreApplication::processEvents();
      rowsAfterScrolling = model.rowCount();
      dialog->accept();
    });
    QTest::keyClick(&program.Main(), Qt::Key_H, Qt::ControlModifier);
    QCOMPARE(rowsAtOpening, THistoryModel::PageSize);
    QVERIFY(rowsAfterScrolling > rowsAtOpening);
    QCOMPARE(newest, QStringLiteral("450"));
    QCOMPARE(winner, QStringLiteral("Ёжик \"Я\""));  // 450 % 3 == 0
    QCOMPARE(course, (QStringList{"Bob deals", "O'Hara bets 1", "Ёжик \"Я\" drops", "Bob opens 1", "Bob: 31 points",
                                  "O'Hara: 31 points", "Ёжик \"Я\" wins the pot 450"}));
  }

  void allGamesShowEveryName() {
    TTestProgram program("[Options]\nLang=1\n");
    ShowMainWindow(program);
    FillHistory(program, 30);
    TAllGamesWindow& window = program.Windows->AllGames;
    window.Fill();
    QCOMPARE(window.TotalsGrid->rowCount(), 3);
    QCOMPARE(window.TotalsGrid->horizontalHeaderItem(1)->text(), QStringLiteral("Раздач"));
    QCOMPARE(window.TotalsGrid->item(0, 0)->text(), QStringLiteral("Bob"));
    QCOMPARE(window.TotalsGrid->item(0, 1)->text(), QStringLiteral("30"));
    QCOMPARE(window.TotalsGrid->item(0, 2)->text(), QStringLiteral("10"));
    QCOMPARE(window.TotalsGrid->item(2, 0)->text(), QStringLiteral("Ёжик \"Я\""));
    QCOMPARE(window.TotalsGrid->item(2, 8)->text(), QStringLiteral("-"));  // never shown
    // As wide as its columns, a scroll bar and its margins.
    int columns = 0;
    for (int column = 0; column < window.TotalsGrid->columnCount(); ++column) {
      columns += window.TotalsGrid->columnWidth(column);
    }
    QVERIFY(window.width() > columns);
    QVERIFY(window.width() < columns + 80);
  }

  // The statistics window keeps its figures; its new button opens all games.
  void statisticsOpenAllGames() {
    TTestProgram program("[Options]\nLang=0\n");
    ShowMainWindow(program);
    bool allGamesOpened = false;
    program.OnNextModal([&](QDialog* statistics) {
      program.OnNextModal([&](QDialog* allGames) {
        allGamesOpened = allGames == &program.Windows->AllGames;
        allGames->accept();
      });
      QCOMPARE(WithoutMnemonic(program.Windows->Statistic.BtAllGames->text()), QStringLiteral("All games"));
      program.Windows->Statistic.BtAllGames->click();
      statistics->accept();
    });
    QTest::keyClick(&program.Main(), Qt::Key_F10);
    QVERIFY(allGamesOpened);
  }

  void placeIsKeptOnlyWhereItFits_data() {
    QTest::addColumn<QRect>("saved");
    QTest::addColumn<bool>("taken");
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    QTest::newRow("inside") << QRect(screen.topLeft() + QPoint(10, 20), QSize(720, 560)) << true;
    QTest::newRow("off every screen") << QRect(screen.right() + 100, 0, 720, 560) << false;
    QTest::newRow("larger than the screen") << QRect(screen.topLeft(), screen.size() + QSize(50, 50)) << false;
  }
  void placeIsKeptOnlyWhereItFits() {
    QFETCH(QRect, saved);
    QFETCH(bool, taken);
    TTestProgram program;
    ShowMainWindow(program);
    TForm_m& form = program.Main();
    const QRect before(form.frameGeometry().topLeft(), form.size());
    RestoreWindowGeometry(form, TWindowGeometry{saved.x(), saved.y(), saved.width(), saved.height(), false});
    // The saved corner is the frame's.
    QTRY_COMPARE(QRect(form.frameGeometry().topLeft(), form.size()), taken ? saved : before);
  }

  // Closed somewhere, the next start opens there.
  void closingKeepsThePlaceForTheNextStart() {
    QByteArray settings;
    QRect place;
    {
      TTestProgram program;
      ShowMainWindow(program);
      TForm_m& form = program.Main();
      const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
      place = QRect(screen.topLeft() + QPoint(10, 20), QSize(720, 560));
      PlaceOnScreen(form, place.topLeft(), place.size());
      QTRY_COMPARE(QRect(form.frameGeometry().topLeft(), form.size()), place);
      form.close();
      QFile file(QDir(program.Directory()).filePath(QStringLiteral("Tarv.ini")));
      QVERIFY(file.open(QIODevice::ReadOnly));
      settings = file.readAll();
    }
    QVERIFY(settings.contains("[Window]"));
    TTestProgram program(settings);
    ShowMainWindow(program);
    QTRY_COMPARE(QRect(program.Main().frameGeometry().topLeft(), program.Main().size()), place);
  }
};

}  // namespace

QTEST_MAIN(HistoryWindowTest)
#include "history_window_test.moc"
