// SPDX-License-Identifier: GPL-3.0-or-later
#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QtTest>

#include "settings/ini_file.h"
#include "tests/ui/window_fixture.h"
#include "ui/apply_language.h"
#include "ui/text_label.h"

namespace {
const QStringList RussianDefaults{"Зуру", "Диру", "Зурад", "Дад", "Дидуд"};
const QStringList EnglishDefaults{"Zuru", "Diru", "Zurad", "Dad", "Didud"};

QStringList SettingsNames(const GameSettings& settings) {
  QStringList names;
  for (const std::string& name : settings.Names) names.append(QString::fromStdString(name));
  return names;
}

QAction* MenuAction(TForm_m& form, const char* name) {
  for (const TMenuItem& item : MainMenuItems) {
    if (qstrcmp(item.Name, name) == 0) return form.MainMenu1.*item.Action;
  }
  return nullptr;
}

void SelectTexts(TTestProgram& program, uint16_t language) {
  program.ApplyOptions([language](GameSettings& options) { options.Lang = language; });
}

void UseLanguage(TTestProgram& program, uint16_t language) {
  SelectTexts(program, language);
  ApplyLanguage(*program.Windows, program.Program(), &program.Main(), false);
}
}  // namespace

class MainWindowTest : public QObject {
  Q_OBJECT

 private slots:
  void startupReadsSettingsAndOpensOptions_data();
  void startupReadsSettingsAndOpensOptions();
  void menuCaptionsAndShortcuts_data();
  void menuCaptionsAndShortcuts();
  void sharedShortcutOpensOptionsOnce();
  void hiddenLogItemDoesNothing();
  void everyCommandHasItsOwnAltKey_data();
  void everyCommandHasItsOwnAltKey();
  void closeAsksOnlyDuringDeal_data();
  void closeAsksOnlyDuringDeal();
};

void MainWindowTest::startupReadsSettingsAndOpensOptions_data() {
  QTest::addColumn<QByteArray>("file");
  QTest::addColumn<int>("lang");
  QTest::addColumn<QStringList>("names");
  QTest::addColumn<QString>("mainCaption");
  QTest::addColumn<QString>("optionsCaption");
  QTest::addColumn<QString>("yes");  // Qt's own texts follow the language

  QTest::newRow("no settings file") << QByteArray() << 1 << RussianDefaults << QStringLiteral("Карточная игра Тарв")
                                    << QStringLiteral("Настройки") << QStringLiteral("Да");
  QTest::newRow("English file") << QByteArray("[Options]\r\nLang=0\r\nMoney=100\r\n") << 0 << EnglishDefaults
                                << QStringLiteral("Card Game Tarv") << QStringLiteral("Options")
                                << QStringLiteral("Yes");
  QTest::newRow("some names in the file")
      << QByteArray("[Options]\nLang=0\n[Names]\nFirst=Bob\nFourth=Eve\n") << 0
      << QStringList{"Zuru", "Bob", "Zurad", "Dad", "Eve"} << QStringLiteral("Card Game Tarv")
      << QStringLiteral("Options") << QStringLiteral("Yes");
}

void MainWindowTest::startupReadsSettingsAndOpensOptions() {
  QFETCH(QByteArray, file);
  QFETCH(int, lang);
  QFETCH(QStringList, names);
  QFETCH(QString, mainCaption);
  QFETCH(QString, optionsCaption);
  QFETCH(QString, yes);
  TTestProgram program(file);
  TForm_m& form = program.Main();

  QCOMPARE(program.Settings().Lang, lang);
  QCOMPARE(SettingsNames(program.Settings()), names);
  QCOMPARE(QString::fromStdString(program.Program().SettingsFile().FileName()),
           program.Directory() + QStringLiteral("/Tarv.ini"));
  // The first game always seats all five, whatever the number of players.
  QCOMPARE(program.Session().Game().SeatCount, 5);
  QCOMPARE(program.Session().Game().StartMoney, program.Settings().StartMoney);
  for (int i = 0; i < 5; ++i) {
    const VisGamer& record = form.Table().SeatViews[static_cast<std::size_t>(i)];
    QCOMPARE(record.Name, names[i]);
  }
  QVERIFY(form.windowTitle().isEmpty());

  form.Table().LB_Man->SetCaption(QStringLiteral("Winner is Dad"));
  QDialog* opened = nullptr;
  ShowMainWindow(program, &opened);
  QCOMPARE(opened, static_cast<QDialog*>(&program.Options()));
  QCOMPARE(form.windowTitle(), mainCaption);
  QCOMPARE(form.Table().LB_Man->Caption(), QString());
  QCOMPARE(program.Options().windowTitle(), optionsCaption);
  QCOMPARE(YesButtonText(), yes);
  QCOMPARE(program.Options().CellText(1, 2), names[1]);
  QVERIFY(program.Interaction.Messages.isEmpty());
}

void MainWindowTest::menuCaptionsAndShortcuts_data() {
  QTest::addColumn<int>("lang");
  QTest::addColumn<QString>("item");
  QTest::addColumn<QString>("caption");
  QTest::addColumn<QKeySequence>("shortcut");

  const struct {
    const char* item;
    const char* english;
    const char* russian;
    QKeySequence shortcut;
  } rows[] = {
      {"Game1", "Game", "Игра", {}},
      {"M_StartAgain", "New Game", "Новая игра", {}},
      {"M_NewGame", "Deal", "Раздать", QKeySequence(Qt::Key_F2)},
      {"ShowLog", "Show Hide Log", "Show Hide Log", QKeySequence(Qt::CTRL | Qt::ALT | Qt::Key_L)},
      {"Statistic1", "Statistic", "Статистика", QKeySequence(Qt::Key_F10)},
      {"Options1", "Options", "Настройки", QKeySequence(Qt::Key_F9)},
      {"M_Save", "Save game", "Записать игру", QKeySequence(Qt::CTRL | Qt::Key_S)},
      {"M_Load", "Load game", "Загрузить игру", QKeySequence(Qt::CTRL | Qt::Key_L)},
      {"M_Invite", "Invite friends...", "Пригласить друзей...", {}},
      {"M_Join", "Join a table...", "Присоединиться...", {}},
      {"ExitGame", "Exit", "Выйти", QKeySequence(Qt::ALT | Qt::Key_X)},
      {"M_AnimateTable", "Animate the table", "Анимация стола", {}},
      {"M_Sounds", "Sounds", "Звуки", {}},
      {"MGamer", "Player", "Игрок", {}},
      {"MPlay", "Play", "Играть", QKeySequence(Qt::Key_F3)},
      {"MDrop", "Drop", "Упасть", QKeySequence(Qt::Key_F4)},
      {"MOpen", "Open", "Вскрыть", QKeySequence(Qt::Key_F5)},
      {"Statistic2", "Statistic", "Статистика", QKeySequence(Qt::Key_F10)},
      {"Options2", "Options", "Настройки", QKeySequence(Qt::Key_F9)},
      {"Help1", "Help", "Помощь", {}},
      {"M_Help", "Overview", "Введение", {}},
      {"M_Rules", "Rules", "Правила", {}},
      {"M_How_Play", "How to play", "Как играть", {}},
      {"M_About", "About", "О программе", {}},
  };
  for (const auto& row : rows) {
    QTest::addRow("English %s", row.item) << 0 << row.item << QString::fromUtf8(row.english) << row.shortcut;
    QTest::addRow("Russian %s", row.item) << 1 << row.item << QString::fromUtf8(row.russian) << row.shortcut;
  }
}

void MainWindowTest::menuCaptionsAndShortcuts() {
  QFETCH(int, lang);
  QFETCH(QString, item);
  QFETCH(QString, caption);
  QFETCH(QKeySequence, shortcut);
  TTestProgram program;
  UseLanguage(program, static_cast<uint16_t>(lang));
  QAction* action = MenuAction(program.Main(), item.toLatin1().constData());
  QVERIFY(action);
  QCOMPARE(action->objectName(), item);
  QCOMPARE(WithoutMnemonic(action->text()), caption);
  QCOMPARE(action->shortcut(), shortcut);
}

// F9 and F10 belong to two items each; a clash between them would make Qt ignore the key.
void MainWindowTest::sharedShortcutOpensOptionsOnce() {
  TTestProgram program;
  ShowMainWindow(program);
  int openings = 0;
  program.OnNextModal([&openings](QDialog* dialog) {
    ++openings;
    dialog->reject();
  });
  QTest::keyClick(&program.Main(), Qt::Key_F9);
  QTRY_COMPARE(openings, 1);
}

void MainWindowTest::everyCommandHasItsOwnAltKey_data() {
  QTest::addColumn<int>("lang");
  QTest::newRow("English") << 0;
  QTest::newRow("Russian") << 1;
}

// Captions that share a window's (or a menu's) Alt key, each needing a letter of its own.
void MainWindowTest::everyCommandHasItsOwnAltKey() {
  QFETCH(int, lang);
  TTestProgram program;
  SelectTexts(program, static_cast<uint16_t>(lang));
  ApplyLanguage(*program.Windows, program.Program(), nullptr, true);
  TForm_m& form = program.Main();
  const auto visibleTexts = [](const QList<QAction*>& actions) {
    QStringList texts;
    for (const QAction* action : actions) {
      if (action->isVisible()) texts.append(action->text());
    }
    return texts;
  };
  QMap<QString, QStringList> groups;
  groups["menu bar and table"] =
      visibleTexts(form.menuBar()->actions()) + QStringList{form.Table().PL->text(), form.Table().UP->text(),
                                                            form.Table().VS->text(), form.Table().NGameB->text()};
  for (const QMenu* menu : form.menuBar()->findChildren<QMenu*>())
    groups[menu->objectName()] = visibleTexts(menu->actions());
  const TForm4& options = program.Options();
  groups["options"] =
      QStringList{options.B_OK->text(),   options.Button2->text(),  options.B_Apply->text(),  options.LBNmPl->text(),
                  options.LB_Mon->text(), options.LBMinBet->text(), options.LBMaxBet->text(), options.LB_Lng->text()};
  groups["statistics"] = QStringList{program.Windows->Statistic.BtOK->text()};
  groups["about"] = QStringList{program.Windows->AboutBox.OKButton->text()};
  QCOMPARE(groups.size(), 8);

  for (auto group = groups.cbegin(); group != groups.cend(); ++group) {
    QSet<QString> keys;
    for (const QString& text : group.value()) {
      const QString key = QKeySequence::mnemonic(text).toString().toLower();
      QVERIFY2(!key.isEmpty(), qPrintable(group.key() + ": no mnemonic in " + text));
      QVERIFY2(!keys.contains(key), qPrintable(group.key() + ": " + key + " twice"));
      keys.insert(key);
    }
  }
  // Captions read as before; the labels' Alt keys lead to their boxes.
  QCOMPARE(WithoutMnemonic(options.LB_Mon->text()), options.LB_Mon->Caption());
  QCOMPARE(options.LB_Mon->buddy(), options.BoxMon);
}

void MainWindowTest::hiddenLogItemDoesNothing() {
  TTestProgram program;
  ShowMainWindow(program);
  QAction* log = program.Main().MainMenu1.ShowLog;
  QVERIFY(!log->isVisible());
  QTest::keyClick(&program.Main(), Qt::Key_L, Qt::ControlModifier | Qt::AltModifier);
  log->trigger();
  QTest::qWait(50);
  QCOMPARE(QApplication::activeModalWidget(), nullptr);
  QVERIFY(program.Interaction.Messages.isEmpty());
  QVERIFY(program.Main().isVisible());
}

void MainWindowTest::closeAsksOnlyDuringDeal_data() {
  QTest::addColumn<int>("lang");
  QTest::addColumn<bool>("dealActive");
  QTest::addColumn<bool>("throughExitItem");
  QTest::addColumn<bool>("answerYes");
  QTest::addColumn<QString>("question");  // empty: no question is asked
  QTest::addColumn<QString>("caption");
  QTest::addColumn<bool>("closes");

  QTest::newRow("no deal: closes at once") << 0 << false << false << true << QString() << QString() << true;
  QTest::newRow("deal, Yes") << 0 << true << false << true << QStringLiteral("Game not finished! Exit?")
                             << QStringLiteral("Attention!") << true;
  QTest::newRow("deal, No keeps the window")
      << 0 << true << false << false << QStringLiteral("Game not finished! Exit?") << QStringLiteral("Attention!")
      << false;
  QTest::newRow("Exit item during deal, No") << 0 << true << true << false << QStringLiteral("Game not finished! Exit?")
                                             << QStringLiteral("Attention!") << false;
  QTest::newRow("Russian, Exit item, Yes")
      << 1 << true << true << true << QStringLiteral("Игра не окончена! Выйти?") << QStringLiteral("Внимание!") << true;
}

void MainWindowTest::closeAsksOnlyDuringDeal() {
  QFETCH(int, lang);
  QFETCH(bool, dealActive);
  QFETCH(bool, throughExitItem);
  QFETCH(bool, answerYes);
  QFETCH(QString, question);
  QFETCH(QString, caption);
  QFETCH(bool, closes);
  TTestProgram program;
  UseLanguage(program, static_cast<uint16_t>(lang));
  ShowMainWindow(program);
  TForm_m& form = program.Main();
  program.Session().MutableGame().DealActive = dealActive;
  const int32_t pot = program.Session().MutableGame().Pot = 17;
  program.Interaction.Answers.push_back(answerYes);

  if (throughExitItem) {
    form.MainMenu1.ExitGame->trigger();
  } else {
    form.close();
  }

  if (question.isEmpty()) {
    QVERIFY(program.Interaction.Questions.empty());
  } else {
    QCOMPARE(program.Interaction.Questions.size(), std::size_t{1});
    QCOMPARE(program.Interaction.Questions[0].Text, question);
    QCOMPARE(program.Interaction.Questions[0].Caption, caption);
    QVERIFY(program.Interaction.Questions[0].Icon == TQuestionIcon::Warning);
  }
  QCOMPARE(form.isVisible(), !closes);
  // A deal the program closes on is given up; a close that was refused leaves it running.
  QCOMPARE(program.Session().Game().DealActive, dealActive && !closes);
  QCOMPARE(program.Session().Game().Pot, pot);
}

QTEST_MAIN(MainWindowTest)
#include "main_window_test.moc"
