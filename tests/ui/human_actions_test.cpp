// SPDX-License-Identifier: GPL-3.0-or-later
#include <QtTest>
#include <map>

#include "tests/ui/table_script.h"

namespace {
constexpr std::string_view Aces = "AC AD AH";     // 77
constexpr std::string_view Hand21 = "AS KS 10H";  // 21: a computer bets it

enum class Setup { NoDeal, DealEnded, HumanFirst, ComputerToAct, HumanBroke, SvaraRedeal };

// A two-player game (the human first to act unless said otherwise), brought to `setup`.
void Prepare(TTestProgram& program, Setup setup) {
  TForm_m& form = program.Main();
  StartGame(program, 1);
  if (setup == Setup::NoDeal) return;
  ScriptDeal(program, {Hand21, Aces});
  form.Table().NGameB->click();
  switch (setup) {
    case Setup::DealEnded:
      form.Table().UP->click();
      break;
    case Setup::ComputerToAct:
      // Only a game loaded from elsewhere stops on a computer seat.
      program.Session().MutableGame().Current = &Seat(program, 1);
      break;
    case Setup::HumanBroke:
      // The deal's bet is above what the human holds (a raise he could not follow).
      program.Session().MutableGame().SetBet(Seat(program, 0).Money + 1);
      form.Table().BetBox->SetCaption(QString::number(program.Session().Game().GetBet()));
      break;
    case Setup::SvaraRedeal:
      program.Session().MutableGame().SvaraDeal = true;
      break;
    default:
      break;
  }
  program.Interaction.Clear();
}

using Command = void (TForm_m::*)();
}  // namespace

class HumanActionsTest : public QObject {
  Q_OBJECT

 private slots:
  void refusals_data();
  void refusals();
  void silentWithoutDeal_data();
  void silentWithoutDeal();
  void raiseWithPlusAndMinus();
  void plusStepsByMinBetPastMax();
  void plusRefusedBeyondMoney();
  void playWarnsWhenTwiceTheBetIsMoreThanMoney();
  void openPaysCurrentBetAndIsAllowedInRedeal();
  void functionKeysAndMenuRunTheCommands();
  void stakeKeysActAtOnce();
};

void HumanActionsTest::refusals_data() {
  QTest::addColumn<int>("setup");
  QTest::addColumn<QString>("command");
  QTest::addColumn<QString>("message");

  const auto row = [](const char* name, Setup setup, const char* command, const char* message) {
    QTest::newRow(name) << static_cast<int>(setup) << QString::fromLatin1(command) << QString::fromUtf8(message);
  };
  row("Play before the first deal", Setup::NoDeal, "Play", "Zuru Please start new game");
  row("Drop before the first deal", Setup::NoDeal, "Drop", "Zuru Please start new game");
  row("Open before the first deal", Setup::NoDeal, "Open", "Zuru Please start new game");
  row("Play after the deal", Setup::DealEnded, "Play", "Zuru Please start new game");
  row("Drop after the deal", Setup::DealEnded, "Drop", "Zuru Please start new game");
  row("Open after the deal", Setup::DealEnded, "Open", "Zuru Please start new game");
  row("Play out of turn", Setup::ComputerToAct, "Play", "Zuru Not your turn");
  row("Drop out of turn", Setup::ComputerToAct, "Drop", "Not your turn");
  row("Open out of turn", Setup::ComputerToAct, "Open", "Zuru Not your turn");
  row("Play above money", Setup::HumanBroke, "Play", "Zuru Not  enough money");
  row("Open in the first set, not dealer", Setup::HumanFirst, "Open",
      "Zuru You can Open cards if you was a dealer\ror after first set");
  row("Open above money in a re-deal", Setup::SvaraRedeal, "OpenBroke", "Not  enough money");
  row("- at the current bet", Setup::HumanFirst, "Minus", "Zuru Min bet 1");
  row("Deal during the deal", Setup::HumanFirst, "Deal", "Zuru Please end current game");
}

void HumanActionsTest::refusals() {
  QFETCH(int, setup);
  QFETCH(QString, command);
  QFETCH(QString, message);
  TTestProgram program(GameIni(2, 50));
  Prepare(program, static_cast<Setup>(setup));
  TForm_m& form = program.Main();
  if (command == QLatin1String("OpenBroke")) {
    program.Session().MutableGame().SetBet(Seat(program, 0).Money + 1);
    command = QStringLiteral("Open");
  }
  const std::map<QString, QPushButton*> buttons{{"Play", form.Table().PL},
                                                {"Drop", form.Table().UP},
                                                {"Open", form.Table().VS},
                                                {"Minus", form.Table().B_BetMinus},
                                                {"Deal", form.Table().NGameB}};
  const TableSnapshot before = TableSnapshot::Of(program);
  buttons.at(command)->click();
  QCOMPARE(program.Interaction.Messages, QStringList{message});
  QVERIFY(program.Interaction.Questions.empty());
  QVERIFY(TableSnapshot::Of(program) == before);
}

void HumanActionsTest::silentWithoutDeal_data() {
  QTest::addColumn<bool>("plus");
  QTest::newRow("+") << true;
  QTest::newRow("-") << false;
}

void HumanActionsTest::silentWithoutDeal() {
  QFETCH(bool, plus);
  TTestProgram program(GameIni(2, 50));
  Prepare(program, Setup::NoDeal);
  TForm_m& form = program.Main();
  const TableSnapshot before = TableSnapshot::Of(program);
  (plus ? form.Table().B_BetPlus : form.Table().B_BetMinus)->click();
  QVERIFY(program.Interaction.Messages.isEmpty());
  QVERIFY(TableSnapshot::Of(program) == before);
}

// The raise reaches the controller only with Play; the computer seat then pays it.
void HumanActionsTest::raiseWithPlusAndMinus() {
  TTestProgram program(GameIni(2, 50));
  Prepare(program, Setup::HumanFirst);
  TForm_m& form = program.Main();
  QCOMPARE(form.Table().BetBox->Caption(), QStringLiteral("1"));
  form.Table().B_BetPlus->click();
  form.Table().B_BetPlus->click();
  QCOMPARE(form.Table().BetBox->Caption(), QStringLiteral("3"));
  form.Table().B_BetMinus->click();
  QCOMPARE(form.Table().BetBox->Caption(), QStringLiteral("2"));
  QCOMPARE(program.Session().Game().GetBet(), 1);

  form.Table().PL->click();
  QVERIFY(program.Interaction.Messages.isEmpty());
  QCOMPARE(program.Session().Game().GetBet(), 2);
  QCOMPARE(Seat(program, 0).Money, 47);
  QCOMPARE(Seat(program, 1).Money, 47);
  QCOMPARE(SeatLabels(program).mid(0, 2), (QStringList{"My bet 2 peso", "My bet 2 peso"}));
  QCOMPARE(form.Table().LB_Kon->Caption(), QStringLiteral("6"));
  QCOMPARE(form.Table().LB_ManMoney->Caption(), QStringLiteral("Money 47"));
  QCOMPARE(form.Table().BetBox->Caption(), QStringLiteral("2"));

  // The floor of - is the current bet, not the minimum bet of the settings.
  form.Table().B_BetMinus->click();
  QCOMPARE(program.Interaction.Messages, QStringList{"Zuru Min bet 2"});
  QCOMPARE(form.Table().BetBox->Caption(), QStringLiteral("2"));
}

// The maximum is tested before the step: with steps of 2 the shown bet may reach 6 of 5.
void HumanActionsTest::plusStepsByMinBetPastMax() {
  TTestProgram program(GameIni(2, 50, 2, 5));
  Prepare(program, Setup::HumanFirst);
  TForm_m& form = program.Main();
  form.Table().B_BetPlus->click();
  QCOMPARE(form.Table().BetBox->Caption(), QStringLiteral("4"));
  form.Table().B_BetPlus->click();
  QCOMPARE(form.Table().BetBox->Caption(), QStringLiteral("6"));
  QVERIFY(program.Interaction.Messages.isEmpty());
  form.Table().B_BetPlus->click();
  QCOMPARE(program.Interaction.Messages, QStringList{"Zuru Max bet 5"});
  QCOMPARE(form.Table().BetBox->Caption(), QStringLiteral("6"));
}

void HumanActionsTest::plusRefusedBeyondMoney() {
  TTestProgram program(GameIni(2, 50, 10, 100));
  Prepare(program, Setup::HumanFirst);
  TForm_m& form = program.Main();
  for (int i = 0; i < 3; ++i) form.Table().B_BetPlus->click();
  QCOMPARE(form.Table().BetBox->Caption(), QStringLiteral("40"));  // all the human has after the stake
  form.Table().B_BetPlus->click();
  QCOMPARE(program.Interaction.Messages, QStringList{"Not  enough money"});
  QCOMPARE(form.Table().BetBox->Caption(), QStringLiteral("40"));
}

void HumanActionsTest::playWarnsWhenTwiceTheBetIsMoreThanMoney() {
  TTestProgram program(GameIni(2, 50, 10, 100));
  Prepare(program, Setup::HumanFirst);
  TForm_m& form = program.Main();
  for (int i = 0; i < 2; ++i) form.Table().B_BetPlus->click();
  QCOMPARE(form.Table().BetBox->Caption(), QStringLiteral("30"));
  const TableSnapshot before = TableSnapshot::Of(program);

  program.Interaction.Answers = {false};
  form.Table().PL->click();
  QCOMPARE(program.Interaction.Questions.size(), std::size_t{1});
  const auto& warning = program.Interaction.Questions[0];
  QCOMPARE(warning.Text, QStringLiteral("YOU CAN'T PLAY NEXT BET ORE OPEN AFTER THIS BET!!!\rPlay?"));
  QCOMPARE(warning.Caption, QStringLiteral("Attention!"));
  QVERIFY(warning.Icon == TQuestionIcon::Warning);
  QVERIFY(TableSnapshot::Of(program) == before);

  program.Interaction.Answers = {true};
  form.Table().PL->click();
  // 40 less the 30, then the pot of 80 when the dealer opened against the Aces.
  QCOMPARE(Seat(program, 0).Money, 90);
  QCOMPARE(SeatLabel(program, 0).Caption().left(14), QStringLiteral("My bet 30 peso"));
}

void HumanActionsTest::openPaysCurrentBetAndIsAllowedInRedeal() {
  TTestProgram program(GameIni(2, 50));
  Prepare(program, Setup::SvaraRedeal);
  TForm_m& form = program.Main();
  form.Table().B_BetPlus->click();
  form.Table().B_BetPlus->click();
  form.Table().VS->click();
  QVERIFY(program.Interaction.Messages.isEmpty());
  QVERIFY(!program.Session().Game().DealActive);
  QCOMPARE(Seat(program, 0).Money, 50 - 1 - 1 + 3);  // the stake, the current bet 1, the pot
  QCOMPARE(form.Table().LB_ManMoney->Caption(), QStringLiteral("Money 51"));
  QCOMPARE(SeatLabel(program, 0).Caption(), QStringLiteral("Open\rI have 77"));
}

void HumanActionsTest::functionKeysAndMenuRunTheCommands() {
  TTestProgram program(GameIni(2, 50));
  Prepare(program, Setup::HumanFirst);
  TForm_m& form = program.Main();
  QTest::keyClick(&form, Qt::Key_F3);
  QCOMPARE(SeatLabel(program, 0).Caption(), QStringLiteral("My bet 1 peso"));
  QCOMPARE(program.Session().Game().SetNumber, 2);  // the dealer answered: a new set
  form.MainMenu1.MOpen->trigger();
  QVERIFY(!program.Session().Game().DealActive);
  QCOMPARE(SeatLabel(program, 0).Caption(), QStringLiteral("Open\rI have 77"));

  ScriptDeal(program, {Aces, Hand21});  // the human won and deals; Diru bets first
  QTest::keyClick(&form, Qt::Key_F2);
  QVERIFY(program.Session().Game().DealActive);
  QTest::keyClick(&form, Qt::Key_F4);
  QVERIFY(!program.Session().Game().DealActive);
  QCOMPARE(SeatLabel(program, 0).Caption(), QStringLiteral("Drop"));
  QCOMPARE(form.Table().LB_Man->Caption(), QStringLiteral("Winner is Diru"));
  QVERIFY(program.Interaction.Messages.isEmpty());
}

// The + and - keys change the stake the moment they are pressed: a Play right after them
// pays the stake they made, not the one shown before.
void HumanActionsTest::stakeKeysActAtOnce() {
  TTestProgram program(GameIni(2, 50));
  Prepare(program, Setup::HumanFirst);
  TForm_m& form = program.Main();
  QTest::keyClick(&form, Qt::Key_Plus);
  QTest::keyClick(&form, Qt::Key_Plus);
  QTest::keyClick(&form, Qt::Key_Minus);
  QTest::keyClick(&form, Qt::Key_F3);
  QCOMPARE(SeatLabels(program).mid(0, 2), (QStringList{"My bet 2 peso", "My bet 2 peso"}));
  QVERIFY(program.Interaction.Messages.isEmpty());
}

QTEST_MAIN(HumanActionsTest)
#include "human_actions_test.moc"
