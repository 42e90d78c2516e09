// SPDX-License-Identifier: GPL-3.0-or-later
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

#include "settings/ini_file.h"
#include "tests/ui/window_fixture.h"
#include "ui/text_label.h"

namespace {
// Plays a user at the options dialog, mostly with real key presses and clicks, and compares the
// places where a change must or must not arrive: the dialog's fields, the settings in memory,
// Tarv.ini, the running game and the table. Every test starts a TTestProgram from given ini bytes
// and takes the dialog from Options(). Edits stay in the dialog until OK or Apply checks them and
// passes them on. Messages and errors are collected in program.Interaction, where the tests read
// them.
const QStringList RussianDefaults{"Зуру", "Диру", "Зурад", "Дад", "Дидуд"};
// Sets the language alone, so the rest takes its default: money 50, bets 1 to 5, five players. An
// empty file would give Russian instead.
const QByteArray English("[Options]\nLang=0\n");

// Selecting first makes the first key replace the old text. Going key by key lets the field's own
// limits and change signals act as they do for a user.
void Type(QLineEdit* edit, const QString& text) {
  edit->selectAll();
  QTest::keyClicks(edit, text);
}

// Works only for an editable box, since lineEdit() is null for any other.
void Type(QComboBox* box, const QString& text) { Type(box->lineEdit(), text); }

// Column 1 holds the names and row 0 is not a player, so row r belongs to Names[r - 1].
QStringList GridNames(const TForm4& dialog) {
  QStringList names;
  for (int row = 1; row <= 5; ++row) names.append(dialog.CellText(1, row));
  return names;
}

QStringList SettingsNames(const GameSettings& settings) {
  QStringList names;
  for (const std::string& name : settings.Names) names.append(QString::fromStdString(name));
  return names;
}

// Reads the file anew on each call, so it sees what is on disk and not what the program holds. A
// missing key gives -1, which tells "never written" from any valid value.
int32_t FileInteger(const TTestProgram& program, const char* key) {
  return TIniFile((program.Directory() + QStringLiteral("/Tarv.ini")).toStdString()).ReadInteger("Options", key, -1);
}
}  // namespace

class OptionsDialogTest : public QObject {
  Q_OBJECT

 private slots:
  void validationCorrectsAndApplies_data();
  void validationCorrectsAndApplies();
  void languageSwitchResetsAllNames();
  void languageChosenBackStillResetsNames();
  void cancelKeepsEditsForNextOpening();
  void nameOnlyEditLeavesApplyDisabled();
  void unplayableLimitsKeepTheDialogOpen_data();
  void unplayableLimitsKeepTheDialogOpen();
  void namesTheFileCannotKeepAreRefused_data();
  void namesTheFileCannotKeepAreRefused();
  void viewOnlyDuringDeal();
  void failedWriteKeepsTableAndGame();
  void tabWalksTheControlsInOrder();
};

void OptionsDialogTest::validationCorrectsAndApplies_data() {
  QTest::addColumn<QByteArray>("file");
  QTest::addColumn<QStringList>("typed");  // money, min bet, max bet; empty: left alone
  QTest::addColumn<QStringList>("messages");
  QTest::addColumn<QStringList>("boxes");  // money, min bet, max bet after Apply
  QTest::addColumn<QList<int>>("applied");

  QTest::newRow("money not a number") << English << QStringList{"abc", "", ""} << QStringList{"Zuru Money (5 - 1000)"}
                                      << QStringList{"50", "1", "5"} << QList<int>{50, 1, 5};
  // The messages follow the order of the checks, money, maximum, minimum, which differs from the
  // order of the boxes. Each bad value goes back to the one in use.
  QTest::newRow("three values out of range, in order")
      << English << QStringList{"2000", "0", "150"}
      << QStringList{"Zuru Money (5 - 1000)", "Zuru Max bet  (5-100)", "Zuru Min bet  (1-10)"}
      << QStringList{"50", "1", "5"} << QList<int>{50, 1, 5};
  // 7 and 5 each lie within their own range and fail only as a pair, so both bets go back, to 2
  // and 20. The untouched money stays at 100.
  QTest::newRow("min bet above max bet") << QByteArray("[Options]\nLang=0\nMoney=100\nMinBet=2\nMaxBet=20\n")
                                         << QStringList{"", "7", "5"}
                                         << QStringList{"Zuru Max bet  can't be lower then Min bet "}
                                         << QStringList{"100", "2", "20"} << QList<int>{100, 2, 20};
  QTest::newRow("valid values") << English << QStringList{"750", "3", "40"} << QStringList{}
                                << QStringList{"750", "3", "40"} << QList<int>{750, 3, 40};
  // An empty file starts the program in Russian, so the message is Russian too.
  QTest::newRow("Russian message") << QByteArray() << QStringList{"12345", "", ""}
                                   << QStringList{"Зуру Деньги (5 - 1000)"} << QStringList{"50", "1", "5"}
                                   << QList<int>{50, 1, 5};
}

void OptionsDialogTest::validationCorrectsAndApplies() {
  QFETCH(QByteArray, file);
  QFETCH(QStringList, typed);
  QFETCH(QStringList, messages);
  QFETCH(QStringList, boxes);
  QFETCH(QList<int>, applied);
  TTestProgram program(file);
  TForm4& dialog = program.Options();
  dialog.show();
  const QList<QComboBox*> fields{dialog.BoxMon, dialog.BoxMinBet, dialog.BoxMaxBet};
  for (int i = 0; i < 3; ++i) {
    if (!typed[i].isEmpty()) Type(fields[i], typed[i]);
  }
  // Every row types at least one value, and that must have enabled Apply, even where the value
  // turns out to be wrong.
  QVERIFY(dialog.B_Apply->isEnabled());

  QTest::mouseClick(dialog.B_Apply, Qt::LeftButton);

  QCOMPARE(program.Interaction.Messages, messages);
  for (int i = 0; i < 3; ++i) QCOMPARE(fields[i]->currentText(), boxes[i]);
  // After Apply the boxes match the settings again, so there is nothing left to apply.
  QVERIFY(!dialog.B_Apply->isEnabled());
  const GameSettings& settings = program.Settings();
  QCOMPARE((QList<int>{settings.StartMoney, settings.MinBet, settings.MaxBet}), applied);
  QCOMPARE((QList<int>{FileInteger(program, "Money"), FileInteger(program, "MinBet"), FileInteger(program, "MaxBet")}),
           applied);
  // The game takes the new limits at once, and every seat starts again with the new money.
  const TCardGameTarv& game = program.Session().Game();
  QCOMPARE((QList<int>{game.StartMoney, game.MinBet, game.MaxBet}), applied);
  for (const TGamerTarv& seat : game.Seats) QCOMPARE(seat.Money, applied[0]);
  QVERIFY(dialog.isVisible());
}

void OptionsDialogTest::languageSwitchResetsAllNames() {
  TTestProgram program(QByteArray("[Options]\nLang=0\n[Names]\nFirst=Bob\n"));
  TForm4& dialog = program.Options();
  dialog.show();
  // One name now comes from the file (Bob) and one is only typed (Carl); the switch must replace
  // both.
  Type(dialog.NameEditor(3), QStringLiteral("Carl"));
  dialog.BoxLng->setFocus();
  QTest::keyClick(dialog.BoxLng, Qt::Key_Down);
  QCOMPARE(dialog.BoxLng->currentIndex(), 1);
  QVERIFY(dialog.LangChanged);

  QTest::mouseClick(dialog.B_Apply, Qt::LeftButton);

  // Apply clears the flag, so a later Apply does not reset the names again.
  QVERIFY(!dialog.LangChanged);
  QCOMPARE(GridNames(dialog), RussianDefaults);
  QCOMPARE(SettingsNames(program.Settings()), RussianDefaults);
  // The new names and language must also reach what already exists: the table, this dialog's
  // texts, the main window, its menu and the message box buttons.
  QCOMPARE(program.Main().Table().SeatViews[1].Name, RussianDefaults[1]);
  QCOMPARE(program.Settings().Lang, 1);
  QCOMPARE(FileInteger(program, "Lang"), 1);
  QCOMPARE(dialog.windowTitle(), QStringLiteral("Настройки"));
  QCOMPARE(dialog.LB_Mon->Caption(), QStringLiteral("Деньги (5 - 1000)"));
  QCOMPARE(dialog.CellText(0, 3), QStringLiteral("Игрок 2"));
  QCOMPARE(dialog.BoxMon->toolTip(), QStringLiteral("Деньги которые будут у каждого\nиз игроков в начале игры"));
  QCOMPARE(dialog.LBMaxBet->toolTip(), dialog.BoxMaxBet->toolTip());
  QCOMPARE(program.Main().windowTitle(), QStringLiteral("Карточная игра Тарв"));
  QCOMPARE(WithoutMnemonic(program.Main().MainMenu1.M_Load->text()), QStringLiteral("Загрузить игру"));
  QCOMPARE(YesButtonText(), QStringLiteral("Да"));
}

// A language box that was changed counts as a language switch, even when it shows the
// language in use again: the names go back to that language's defaults.
void OptionsDialogTest::languageChosenBackStillResetsNames() {
  TTestProgram program(QByteArray("[Options]\nLang=0\n[Names]\nYour=Ann\n"));
  TForm4& dialog = program.Options();
  dialog.show();
  dialog.BoxLng->setFocus();
  // The first language is already selected, so Up changes nothing and must not count as a switch.
  QTest::keyClick(dialog.BoxLng, Qt::Key_Up);
  QVERIFY(!dialog.LangChanged);
  QTest::keyClick(dialog.BoxLng, Qt::Key_Down);
  // Down and Up end at index 0 again, but the flag remembers that the box moved.
  QTest::keyClick(dialog.BoxLng, Qt::Key_Up);
  QCOMPARE(dialog.BoxLng->currentIndex(), 0);
  QVERIFY(dialog.LangChanged);

  QTest::mouseClick(dialog.B_Apply, Qt::LeftButton);

  QCOMPARE(program.Settings().Lang, 0);
  // Ann came from the file's Your key and is lost, although the language is the same as before.
  QCOMPARE(program.Settings().Names[0], std::string("Zuru"));
  QCOMPARE(dialog.CellText(1, 1), QStringLiteral("Zuru"));
}

void OptionsDialogTest::cancelKeepsEditsForNextOpening() {
  TTestProgram program(English);
  TForm4& dialog = program.Options();
  dialog.show();
  Type(dialog.BoxMon, QStringLiteral("100"));
  Type(dialog.NameEditor(2), QStringLiteral("Bob"));
  QTest::mouseClick(dialog.Button2, Qt::LeftButton);
  QVERIFY(!dialog.isVisible());
  QCOMPARE(dialog.result(), int(QDialog::Rejected));
  QCOMPARE(program.Settings().StartMoney, 50);
  QCOMPARE(program.Settings().Names[1], std::string("Diru"));
  // The starting file had no Money key, so -1 shows that Cancel wrote nothing, not even the value
  // in use.
  QCOMPARE(FileInteger(program, "Money"), -1);

  dialog.show();
  // The same dialog object is shown again, and showing it does not reload the fields from the
  // settings.
  QCOMPARE(dialog.BoxMon->currentText(), QStringLiteral("100"));
  QCOMPARE(dialog.CellText(1, 2), QStringLiteral("Bob"));
  // Opening disables Apply even though the kept edits differ from the settings. OK does not depend
  // on it and takes them all the same.
  QVERIFY(!dialog.B_Apply->isEnabled());
  QTest::mouseClick(dialog.B_OK, Qt::LeftButton);
  QCOMPARE(dialog.result(), int(QDialog::Accepted));
  QCOMPARE(program.Settings().StartMoney, 100);
  QCOMPARE(program.Settings().Names[1], std::string("Bob"));
}

void OptionsDialogTest::nameOnlyEditLeavesApplyDisabled() {
  TTestProgram program(English);
  TForm4& dialog = program.Options();
  dialog.show();
  Type(dialog.NameEditor(1), QStringLiteral("Alexandria"));
  // Unlike the limits, a name does not enable Apply; only OK can take this edit here.
  QVERIFY(!dialog.B_Apply->isEnabled());

  QTest::mouseClick(dialog.B_OK, Qt::LeftButton);

  QVERIFY(!dialog.isVisible());
  // The settings keep nine characters, so the tenth letter of "Alexandria" is cut there and at the
  // table, while the grid goes on showing it whole.
  QCOMPARE(program.Settings().Names[0], std::string("Alexandri"));
  QCOMPARE(dialog.CellText(1, 1), QStringLiteral("Alexandria"));
  QCOMPARE(program.Main().Table().SeatViews[0].Name, QStringLiteral("Alexandri"));
}

void OptionsDialogTest::unplayableLimitsKeepTheDialogOpen_data() {
  QTest::addColumn<QByteArray>("file");
  QTest::addColumn<QStringList>("typed");  // money, min bet, max bet; empty: left alone
  QTest::addColumn<QStringList>("messages");
  QTest::addColumn<QStringList>("shown");  // money, min bet, max bet once the checks have run

  const QString moneyEn = QStringLiteral("Zuru Money  can't be lower then Min bet ");
  const QString moneyRu = QStringLiteral("Зуру Деньги  не может быть меньше чем Проход ");
  // The last applied minimum bet comes back above the new money and maximum bet.
  QTest::newRow("English") << QByteArray("[Options]\nLang=0\nMoney=100\nMinBet=10\nMaxBet=20\n")
                           << QStringList{"5", "6", "7"} << QStringList{moneyEn} << QStringList{"5", "10", "7"};
  QTest::newRow("Russian") << QByteArray("[Options]\nLang=1\nMoney=100\nMinBet=10\nMaxBet=20\n")
                           << QStringList{"5", "6", "7"} << QStringList{moneyRu} << QStringList{"5", "10", "7"};
  // A settings file that already holds such a set, from an earlier version or by hand (its
  // reader raises a maximum bet below the minimum to the minimum).
  QTest::newRow("from the settings file")
      << QByteArray("[Options]\nLang=0\nMoney=5\nMinBet=10\nMaxBet=7\n") << QStringList{"", "", ""}
      << QStringList{moneyEn} << QStringList{"5", "10", "10"};
}

// Limits no game can be played with are never applied, written or played: the dialog stays
// open with the values the checks put back and the focus on the minimum bet, until the
// player changes it.
void OptionsDialogTest::unplayableLimitsKeepTheDialogOpen() {
  QFETCH(QByteArray, file);
  QFETCH(QStringList, typed);
  QFETCH(QStringList, messages);
  QFETCH(QStringList, shown);
  TTestProgram program(file);
  // A copy, so that later changes to the program's settings cannot alter the values compared
  // against.
  const GameSettings before = program.Settings();
  TForm4& dialog = program.Options();
  dialog.show();
  const QList<QComboBox*> fields{dialog.BoxMon, dialog.BoxMinBet, dialog.BoxMaxBet};
  for (int i = 0; i < 3; ++i) {
    if (!typed[i].isEmpty()) Type(fields[i], typed[i]);
  }

  QTest::mouseClick(dialog.B_OK, Qt::LeftButton);
  QCOMPARE(program.Interaction.Messages, messages);
  for (int i = 0; i < 3; ++i) QCOMPARE(fields[i]->currentText(), shown[i]);
  QCOMPARE(dialog.focusWidget(), dialog.BoxMinBet);
  // OK again without a change: told again, and still nothing taken.
  for (int press = 0; press < 2; ++press) {
    QVERIFY(dialog.isVisible());
    QCOMPARE(program.Settings().MinBet, before.MinBet);
    QCOMPARE(program.Settings().StartMoney, before.StartMoney);
    QCOMPARE(FileInteger(program, "MinBet"), before.MinBet);
    QCOMPARE(program.Session().Game().MinBet, before.MinBet);
    QTest::mouseClick(dialog.B_OK, Qt::LeftButton);
  }

  // A minimum of 2 fits under money 5 and under either maximum, so the dialog can close now.
  Type(dialog.BoxMinBet, QStringLiteral("2"));
  QTest::mouseClick(dialog.B_OK, Qt::LeftButton);
  QVERIFY(!dialog.isVisible());
  QCOMPARE((QList<int>{program.Settings().StartMoney, program.Settings().MinBet, program.Settings().MaxBet}),
           (QList<int>{5, 2, dialog.BoxMaxBet->currentText().toInt()}));
  QCOMPARE(program.Session().Game().MinBet, 2);
}

void OptionsDialogTest::namesTheFileCannotKeepAreRefused_data() {
  QTest::addColumn<QByteArray>("file");
  QTest::addColumn<QString>("typed");
  QTest::addColumn<QString>("message");  // empty: none
  QTest::addColumn<QString>("kept");     // in the grid, the settings and the next start

  // The three leading bytes are the UTF-8 byte order mark; with them the file is kept as UTF-8,
  // without them as Windows-1251.
  const QByteArray bom("\xEF\xBB\xBF[Options]\r\nLang=0\r\n");
  QTest::newRow("Windows-1251 file, Latin letter")
      << English << QStringLiteral("Zo\u00EB\u20ACx")
      << QStringLiteral("Zuru Name Zo\u00EB\u20ACx: the settings file cannot keep \u00EB") << QStringLiteral("Zuru");
  // With several unfit characters the message lists each, in the order typed and separated by
  // blanks.
  QTest::newRow("Windows-1251 file, Greek and a symbol")
      << English << QStringLiteral("\u03A9mega\u2603")
      << QStringLiteral("Zuru Name \u03A9mega\u2603: the settings file cannot keep \u03A9 \u2603")
      << QStringLiteral("Zuru");
  QTest::newRow("Russian message")
      << QByteArray("[Options]\nLang=1\n") << QStringLiteral("\u03A9")
      << QStringLiteral(
             "\u0417\u0443\u0440\u0443 \u0418\u043C\u044F \u03A9: \u0444\u0430\u0439\u043B "
             "\u043D\u0430\u0441\u0442\u0440\u043E\u0435\u043A \u043D\u0435 "
             "\u043C\u043E\u0436\u0435\u0442 \u0441\u043E\u0445\u0440\u0430\u043D\u0438\u0442\u044C \u03A9")
      << QStringLiteral("\u0417\u0443\u0440\u0443");
  // The counterpart of the refusals: Cyrillic letters and the euro sign both exist in
  // Windows-1251, so the name passes without a message.
  QTest::newRow("Windows-1251 file, Cyrillic") << English << QStringLiteral("\u0412\u0430\u0441\u044F\u20AC")
                                               << QString() << QStringLiteral("\u0412\u0430\u0441\u044F\u20AC");
  QTest::newRow("UTF-8 file") << bom << QStringLiteral("\u03A9mega\u2603") << QString()
                              << QStringLiteral("\u03A9mega\u2603");
}

// What the settings keep is what the next start reads back.
void OptionsDialogTest::namesTheFileCannotKeepAreRefused() {
  QFETCH(QByteArray, file);
  QFETCH(QString, typed);
  QFETCH(QString, message);
  QFETCH(QString, kept);
  QByteArray written;
  {
    // The first program lives only in this block. It is gone before the second starts from the
    // bytes it left, so the two share nothing but the file.
    TTestProgram program(file);
    TForm4& dialog = program.Options();
    dialog.show();
    dialog.NameEditor(1)->setText(typed);
    QTest::mouseClick(dialog.B_OK, Qt::LeftButton);
    QCOMPARE(program.Interaction.Messages, message.isEmpty() ? QStringList() : QStringList{message});
    // A refused name keeps the dialog open on it, as the other checks do, with what was
    // typed selected for mending.
    QCOMPARE(dialog.CellText(1, 1), message.isEmpty() ? kept : typed);
    // The dialog is still open exactly when a message was expected; an accepted name closes it.
    QCOMPARE(dialog.isVisible(), !message.isEmpty());
    if (!message.isEmpty()) {
      QCOMPARE(dialog.focusWidget(), dialog.NameEditor(1));
      QCOMPARE(dialog.NameEditor(1)->selectedText(), typed);
    }
    // A refused name leaves the earlier one in the settings, here the default of the row's
    // language.
    QCOMPARE(QString::fromStdString(program.Settings().Names[0]), kept);
    QFile ini(program.Directory() + QStringLiteral("/Tarv.ini"));
    QVERIFY(ini.open(QIODevice::ReadOnly));
    written = ini.readAll();
  }
  // Starting again from the written bytes shows that the name survives encoding and decoding,
  // which looking at the settings in memory could not.
  TTestProgram restarted(written);
  QCOMPARE(QString::fromStdString(restarted.Settings().Names[0]), kept);
}

void OptionsDialogTest::viewOnlyDuringDeal() {
  TTestProgram program(English);
  TForm4& dialog = program.Options();
  // Must be set before the dialog is shown, because showing it is what brings the message and
  // hides the buttons.
  program.Session().MutableGame().DealActive = true;
  dialog.show();
  QCOMPARE(program.Interaction.Messages, QStringList{"Zuru! Game not finished!\rYou only can view options"});
  // OK and Apply are hidden, which leaves no button to take an edit; Button2 remains for closing.
  QVERIFY(dialog.B_OK->isHidden());
  QVERIFY(dialog.B_Apply->isHidden());
  QVERIFY(!dialog.Button2->isHidden());
  // The fields still accept typing during a deal, but closing with Escape leaves the settings at
  // 50.
  Type(dialog.BoxMon, QStringLiteral("200"));
  QTest::keyClick(&dialog, Qt::Key_Escape);
  QVERIFY(!dialog.isVisible());
  QCOMPARE(program.Settings().StartMoney, 50);

  program.Session().MutableGame().DealActive = false;
  dialog.show();
  // Still the one message from the first opening: the deal is over, so the second opening adds
  // none.
  QCOMPARE(program.Interaction.Messages.size(), 1);
  QVERIFY(!dialog.B_OK->isHidden());
  QVERIFY(!dialog.B_Apply->isHidden());
  QVERIFY(!dialog.B_Apply->isEnabled());
  // The value typed during the deal is still in its box and could now be taken with OK.
  QCOMPARE(dialog.BoxMon->currentText(), QStringLiteral("200"));
}

void OptionsDialogTest::failedWriteKeepsTableAndGame() {
  TTestProgram program(English);
  const QString path = program.Directory() + QStringLiteral("/Tarv.ini");
  QVERIFY(QFile::remove(path));
  // A directory under the file's name makes the write fail whatever rights the test runs with,
  // which a read-only file would not guarantee.
  QVERIFY(QDir().mkdir(path));
  TForm_m& form = program.Main();
  // Marks the table with a caption that a newly started game would be expected to replace; finding
  // it unchanged at the end shows the table was left alone.
  form.Table().LB_Kon->SetCaption(QStringLiteral("7"));
  TForm4& dialog = program.Options();
  dialog.show();
  dialog.BoxNmPl->setFocus();
  // Each Up goes one entry back, from the default five players to three.
  QTest::keyClick(dialog.BoxNmPl, Qt::Key_Up);
  QTest::keyClick(dialog.BoxNmPl, Qt::Key_Up);
  QCOMPARE(dialog.BoxNmPl->currentText(), QStringLiteral("3"));

  QTest::mouseClick(dialog.B_OK, Qt::LeftButton);

  QCOMPARE(program.Interaction.Errors, QStringList{QStringLiteral("Unable to write to ") + path});
  // The settings in memory take the new number even though the file could not be written, but the
  // running game keeps its five seats.
  QCOMPARE(program.Settings().Players, 3);
  QCOMPARE(program.Session().Game().SeatCount, 5);
  QCOMPARE(form.Table().LB_Kon->Caption(), QStringLiteral("7"));
}

void OptionsDialogTest::tabWalksTheControlsInOrder() {
  TTestProgram program(English);
  TForm4& dialog = program.Options();
  dialog.show();
  // Without an active window there is no focus widget, and the key presses below would have no
  // target.
  QVERIFY(QTest::qWaitForWindowActive(&dialog));
  // A typed box takes the focus in its line edit; name it after the box.
  const auto focusName = [] {
    // The line edit is a child of its combo box, so one step up gives the box; other widgets are
    // named as they are.
    QWidget* focus = QApplication::focusWidget();
    if (focus && qobject_cast<QComboBox*>(focus->parentWidget())) focus = focus->parentWidget();
    return focus ? focus->objectName() : QString();
  };
  QStringList walk{focusName()};
  // There are twelve stops, so twelve Tabs visit each once and come back to B_OK, the thirteenth
  // name in the list.
  for (int step = 0; step < 12; ++step) {
    // The target is looked up on every step, because each Tab moves the focus to another widget.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    walk.append(focusName());
  }
  // Apply is disabled when the dialog opens, so Tab passes it by.
  QCOMPARE(walk, (QStringList{"B_OK", "Button2", "Name1", "Name2", "Name3", "Name4", "Name5", "BoxMinBet", "BoxMon",
                              "BoxNmPl", "BoxMaxBet", "BoxLng", "B_OK"}));
}

QTEST_MAIN(OptionsDialogTest)
#include "options_dialog_test.moc"
