// SPDX-License-Identifier: GPL-3.0-or-later
// The table options at the window: watching the computers play, a table that grows with
// the window, the choice of computer players and the chances hint.
#include <QAccessible>
#include <QMenu>
#include <QtTest>

#include "tests/ui/table_script.h"
#include "ui/bitmaps.h"

namespace {
// Four seats, the human dealing; the three computer seats each bet in the first set.
constexpr std::string_view Kings = "KC KD KH";
constexpr std::string_view Hand21 = "AS KS 10H";
constexpr std::string_view Clubs30 = "JC QC 10C";
constexpr std::string_view Diamonds30 = "JD QD 10D";
const QString Bet1 = QStringLiteral("My bet 1 peso");

QByteArray TableIni(bool watch, bool grow) {
  return GameIni(4, 50) +
         QStringLiteral("[Table]\nWatchComputers=%1\nGrowWithWindow=%2\n").arg(watch).arg(grow).toLatin1();
}

// The first deal, the human dealing: the computer seats act first.
void Deal(TTestProgram& program) {
  StartGame(program, 0);
  ScriptDeal(program, {Kings, Hand21, Clubs30, Diamonds30});
  program.Main().Table().NGameB->click();
}

// What a screen reader reads for a control.
QString Heard(QWidget* widget) { return QAccessible::queryAccessibleInterface(widget)->text(QAccessible::Name); }

QSize DefaultClientSize(TForm_m& form) { return TableWindowSize - (form.size() - form.Table().size()); }
}  // namespace

class TableOptionsTest : public QObject {
  Q_OBJECT

 private slots:
  void optionsComeFromTheFileAndGoBack();
  void watchingWaitsForEachComputerSeat();
  void refusedDuringTheWaitAsBetweenTurns();
  void waitEndsByItself();
  void saveDuringTheWaitLoadsAndGoesOn();
  void statusNamesTheSeatAboutToAct_data();
  void statusNamesTheSeatAboutToAct();
  void spaceMakesNoDecision_data();
  void spaceMakesNoDecision();
  void screenReadersHearEachDecision_data();
  void screenReadersHearEachDecision();
  void growingTableAtItsOwnSizeIsTheClassicOne();
  void growingTableScalesEveryPlace_data();
  void growingTableScalesEveryPlace();
  void computerPlayersAndChancesFromTheGameMenu();
};

void TableOptionsTest::optionsComeFromTheFileAndGoBack() {
  TTestProgram program(TableIni(true, false));
  TForm_m& form = program.Main();
  QVERIFY(form.MainMenu1.M_WatchComputers->isChecked());
  QVERIFY(!form.MainMenu1.M_GrowTable->isChecked());
  QVERIFY(program.Session().Watching());

  form.MainMenu1.M_GrowTable->trigger();
  form.MainMenu1.M_WatchComputers->trigger();
  QVERIFY(!program.Session().Watching());
  QCOMPARE(ReadTableOptions(program.Program().SettingsFile()), (TTableOptions{false, true}));
  QVERIFY(program.Interaction.Errors.isEmpty());
}

void TableOptionsTest::watchingWaitsForEachComputerSeat() {
  TTestProgram program(TableIni(true, false));
  Deal(program);
  TForm_m& form = program.Main();
  // Seat 1, marked at its portrait, waits to act.
  QCOMPARE(SeatLabels(program).mid(1, 3), (QStringList{"", "", ""}));
  QVERIFY(form.WaitingForComputer());
  const VisGamer& next = form.Table().SeatViews[1];
  const QColor mark = form.Table().grab().toImage().pixelColor(next.X + 16, next.Y - 4);
  QVERIFY2(mark.red() > 200 && mark.green() > 200 && mark.blue() < 100, qPrintable(mark.name()));

  QTest::keyClick(&form, Qt::Key_Space);
  QCOMPARE(SeatLabels(program).mid(1, 3), (QStringList{Bet1, "", ""}));
  QVERIFY(form.WaitingForComputer());
  QTest::mouseClick(&form.Table(), Qt::LeftButton, {}, QPoint(600, 60));
  QCOMPARE(SeatLabels(program).mid(1, 3), (QStringList{Bet1, Bet1, ""}));
  QVERIFY(form.WaitingForComputer());
  QTest::keyClick(&form, Qt::Key_Space);
  QCOMPARE(SeatLabels(program).mid(1, 3), (QStringList{Bet1, Bet1, Bet1}));
  QVERIFY(!form.WaitingForComputer());
  QCOMPARE(form.Table().LB_Man->Caption(), QStringLiteral("Now is your turn Zuru"));
  QVERIFY(program.Interaction.Messages.isEmpty());
}

void TableOptionsTest::refusedDuringTheWaitAsBetweenTurns() {
  TTestProgram program(TableIni(true, false));
  Deal(program);
  TForm_m& form = program.Main();
  const TableSnapshot before = TableSnapshot::Of(program);
  form.Table().PL->click();
  form.Table().NGameB->click();
  QCOMPARE(program.Interaction.Messages, (QStringList{"Zuru Not your turn", "Zuru Please end current game"}));
  QVERIFY(TableSnapshot::Of(program) == before);
  QVERIFY(form.WaitingForComputer());

  program.Interaction.Answers = {false};
  form.close();
  QCOMPARE(program.Interaction.Questions.size(), std::size_t{1});
  QVERIFY(form.isVisible());
}

void TableOptionsTest::waitEndsByItself() {
  TTestProgram program(TableIni(true, false));
  Deal(program);
  QTRY_COMPARE_WITH_TIMEOUT(program.Main().Table().LB_Man->Caption(), QStringLiteral("Now is your turn Zuru"), 5000);
  QCOMPARE(SeatLabels(program).mid(1, 3), (QStringList{Bet1, Bet1, Bet1}));
}

// A deal saved while a computer seat waits goes on from there when it is loaded.
void TableOptionsTest::saveDuringTheWaitLoadsAndGoesOn() {
  TTestProgram program(TableIni(true, false));
  Deal(program);
  TForm_m& form = program.Main();
  QTest::keyClick(&form, Qt::Key_Space);
  program.Interaction.Files = {QStringLiteral("wait.sav")};
  form.MainMenu1.M_Save->trigger();
  while (form.WaitingForComputer()) QTest::keyClick(&form, Qt::Key_Space);
  const QStringList played = SeatLabels(program);

  program.Interaction.Files = {QStringLiteral("wait.sav")};
  form.MainMenu1.M_Load->trigger();
  // The seat that waited waits again, as every watched seat does, and then the next one.
  QCOMPARE(SeatLabels(program).mid(1, 3), (QStringList{Bet1, "", ""}));
  QVERIFY(form.WaitingForComputer());
  QTest::keyClick(&form, Qt::Key_Space);
  QCOMPARE(SeatLabels(program).mid(1, 3), (QStringList{Bet1, Bet1, ""}));
  QVERIFY(form.WaitingForComputer());
  QTest::keyClick(&form, Qt::Key_Space);
  QCOMPARE(SeatLabels(program), played);
  QVERIFY(program.Interaction.Messages.isEmpty());
}

void TableOptionsTest::statusNamesTheSeatAboutToAct_data() {
  QTest::addColumn<int>("lang");
  QTest::addColumn<QStringList>("statuses");  // while seats 1, 2 and 3 wait, then at the human's turn
  QTest::newRow("English") << 0
                           << QStringList{"Now plays Diru", "Now plays Zurad", "Now plays Dad",
                                          "Now is your turn Zuru"};
  QTest::newRow("Russian") << 1 << QStringList{"Ходит Диру", "Ходит Зурад", "Ходит Дад", "Ваш ход Зуру"};
}

// While a watched computer seat waits, the status line names it: it never says that the
// turn is the human's while the computers play.
void TableOptionsTest::statusNamesTheSeatAboutToAct() {
  QFETCH(int, lang);
  QFETCH(QStringList, statuses);
  TTestProgram program(GameIni(4, 50, 1, 5, lang) + QByteArray("[Table]\nWatchComputers=1\n"));
  Deal(program);
  TForm_m& form = program.Main();
  QStringList seen{form.Table().LB_Man->Caption()};
  while (form.WaitingForComputer()) {
    QTest::keyClick(&form, Qt::Key_Space);
    seen.append(form.Table().LB_Man->Caption());
  }
  QCOMPARE(seen, statuses);
}

void TableOptionsTest::spaceMakesNoDecision_data() {
  QTest::addColumn<QString>("focus");
  QTest::addColumn<bool>("dealt");
  QTest::newRow("Play at the human's turn") << "PL" << true;
  QTest::newRow("Drop at the human's turn") << "UP" << true;
  QTest::newRow("Open at the human's turn") << "VS" << true;
  QTest::newRow("+ at the human's turn") << "B_BetPlus" << true;
  QTest::newRow("Deal before a deal") << "NGameB" << false;
}

// The space bar skips a waiting seat and does nothing else on the table: a focused button
// never plays, drops, opens, raises or deals for the player.
void TableOptionsTest::spaceMakesNoDecision() {
  QFETCH(QString, focus);
  QFETCH(bool, dealt);
  TTestProgram program(TableIni(true, false));
  TForm_m& form = program.Main();
  if (dealt) {
    Deal(program);
    while (form.WaitingForComputer()) QTest::keyClick(&form, Qt::Key_Space);
  } else {
    StartGame(program, 0);
  }
  auto* button = form.Table().findChild<QPushButton*>(focus);
  button->setFocus();
  const TableSnapshot before = TableSnapshot::Of(program);
  QTest::keyClick(button, Qt::Key_Space);
  QTest::keyClick(&form, Qt::Key_Space);
  QVERIFY(TableSnapshot::Of(program) == before);
  QVERIFY(program.Interaction.Messages.isEmpty());
  QVERIFY(program.Interaction.Questions.empty());
}

void TableOptionsTest::screenReadersHearEachDecision_data() {
  QTest::addColumn<bool>("watch");
  QTest::newRow("classic") << false;
  QTest::newRow("watching") << true;
}

// Each decision is in its seat's accessible name the moment it is shown, with whose it is.
void TableOptionsTest::screenReadersHearEachDecision() {
  QFETCH(bool, watch);
  TTestProgram program(TableIni(watch, false));
  Deal(program);
  TTableView& table = program.Main().Table();
  QStringList heard;
  for (int seat = 1; program.Main().WaitingForComputer(); ++seat) {
    QTest::keyClick(&program.Main(), Qt::Key_Space);
    heard.append(Heard(table.SeatViews[static_cast<std::size_t>(seat)].Label));
  }
  if (!watch) {
    for (int seat = 1; seat <= 3; ++seat) heard.append(Heard(table.SeatViews[static_cast<std::size_t>(seat)].Label));
  }
  QCOMPARE(heard, (QStringList{"Diru: My bet 1 peso", "Zurad: My bet 1 peso", "Dad: My bet 1 peso"}));
}

void TableOptionsTest::growingTableAtItsOwnSizeIsTheClassicOne() {
  const auto shot = [](bool grow) {
    TTestProgram program(TableIni(false, grow));
    Deal(program);
    return program.Main().Table().grab().toImage();
  };
  const QImage classic = shot(false);
  QCOMPARE(shot(true), classic);
}

// Twice the table's own size, and half of it: a growing table also shrinks below the
// classic table's least size.
void TableOptionsTest::growingTableScalesEveryPlace_data() {
  QTest::addColumn<qreal>("factor");
  QTest::newRow("twice") << 2.0;
  QTest::newRow("half") << 0.5;
}

void TableOptionsTest::growingTableScalesEveryPlace() {
  QFETCH(qreal, factor);
  TTestProgram classic(TableIni(false, false));
  Deal(classic);
  TTestProgram growing(TableIni(false, true));
  Deal(growing);
  TTableView& small = classic.Main().Table();
  TTableView& scaled = growing.Main().Table();
  SetClientSize(growing.Main(), DefaultClientSize(growing.Main()) * factor);

  const QList<QWidget*> controls = small.findChildren<QWidget*>();
  QVERIFY(controls.size() > 15);
  for (QWidget* control : controls) {
    if (control->objectName().isEmpty()) continue;
    auto* twin = scaled.findChild<QWidget*>(control->objectName());
    QVERIFY2(twin, qPrintable(control->objectName()));
    QCOMPARE(twin->pos(), control->pos() * factor);
    QCOMPARE(twin->font().pixelSize(), qRound(control->font().pixelSize() * factor));
    if (qobject_cast<QPushButton*>(control) != nullptr) QCOMPARE(twin->size(), control->size() * factor);
  }
  // The pictures are drawn at the table's scale, from the vectors.
  const QImage shot = scaled.grab().toImage();
  for (std::size_t i = 0; i < small.SeatViews.size(); ++i) {
    const VisGamer& record = small.SeatViews[i];
    if (static_cast<int>(i) >= growing.Session().Game().SeatCount) continue;
    const QImage portrait = growing.Windows->Bitmaps.Pixmap(record.Portrait, factor).toImage();
    QVERIFY2(Shows(shot, QPoint(record.X, record.Y) * factor, portrait), qPrintable(record.Name));
  }
}

// The computer players are one choice of three in a submenu of the Game menu, kept in the
// file; the chances hint is a checkable item that shows his chances under the human's
// points at once.
void TableOptionsTest::computerPlayersAndChancesFromTheGameMenu() {
  TTestProgram program(GameIni(4, 50) + "[Table]\nComputerPlayers=0\n");
  TForm_m& form = program.Main();
  const TMainMenu& menu = form.MainMenu1;
  QVERIFY(menu.M_ComputerPlayers->menu()->actions().contains(menu.M_PlayersStrong));
  const auto checked = [&menu] {
    return QList<bool>{menu.M_PlayersEasy->isChecked(), menu.M_PlayersClassic->isChecked(),
                       menu.M_PlayersStrong->isChecked()};
  };
  QCOMPARE(checked(), (QList<bool>{true, false, false}));
  menu.M_PlayersStrong->trigger();
  QCOMPARE(checked(), (QList<bool>{false, false, true}));
  QCOMPARE(ReadTableOptions(program.Program().SettingsFile()).ComputerPlayers, TPlayerKind::Strong);

  QVERIFY(menu.M_ChancesHint->isCheckable());
  QVERIFY(!menu.M_ChancesHint->isChecked());
  Deal(program);
  const QString points = form.Table().LB_Man_Tarv->Caption();
  QVERIFY(points.startsWith(QStringLiteral("You have: ")) && !points.contains(QLatin1Char('\r')));
  menu.M_ChancesHint->trigger();
  QVERIFY2(form.Table().LB_Man_Tarv->text().startsWith(points + QStringLiteral("\nwin ")),
           qPrintable(form.Table().LB_Man_Tarv->text()));
  QVERIFY(ReadTableOptions(program.Program().SettingsFile()).ChancesHint);
  QVERIFY(program.Interaction.Errors.isEmpty());
}

QTEST_MAIN(TableOptionsTest)
#include "table_options_test.moc"
