// SPDX-License-Identifier: GPL-3.0-or-later
#include <QComboBox>
#include <QtTest>

#include "tests/ui/table_frames.h"
#include "tests/ui/table_script.h"

namespace {
// Weak hands (10 points) that every computer seat drops in the first set.
constexpr std::string_view Weak1 = "10C JD KH", Weak2 = "10D JH KS", Weak3 = "10H JS KC", Weak4 = "10S JC KD";
constexpr std::string_view Aces = "AC AD AH";     // 77
// An ace counts 11 and tens and pictures 10, added within one suit: AS KS make 21 and the 10H
// stays out. Other21 swaps spades and hearts, so the two hands share no card and can tie in one
// deal.
constexpr std::string_view Hand21 = "AS KS 10H";  // 21: a computer bets it in the first set
constexpr std::string_view Other21 = "AH KH 10S";
// JC and QC add up to 20, which beats the lone ace's 11. The ace of diamonds is also in Aces, so
// these two hands cannot be dealt together, and Other20 clashes with Aces and Other21 over the ace
// of hearts.
constexpr std::string_view Hand20 = "JC QC AD";  // 20
constexpr std::string_view Other20 = "JD QD AH";

// Seat indices along Next from RingHead, in seat order.
QList<int> RingOf(TTestProgram& program) {
  const TCardGameTarv& game = program.Session().Game();
  QList<int> seats;
  const TGamerTarv* seat = game.RingHead;
  // The limit of five steps ends the walk even if the links never lead back to RingHead. A broken
  // ring then gives a list that is too short or repeats a seat, so the comparison fails instead of
  // hanging.
  for (int step = 0; seat != nullptr && step < 5; ++step) {
    seats.append(seat->Index);
    seat = seat->Next;
    // Tested after the step to Next, since the walk starts at RingHead and a test before it would
    // stop at once.
    if (seat == game.RingHead) break;
  }
  // Sorting makes the result independent of the seat RingHead points to: a ring met as 2, 0, 1 is
  // returned as 0, 1, 2.
  std::sort(seats.begin(), seats.end());
  return seats;
}

// Answers the options dialog that a finished game opens, without starting a new game.
void CancelNextOptions(TTestProgram& program, bool* seen) {
  program.OnNextModal([seen](QDialog* dialog) {
    *seen = true;
    dialog->reject();
  });
}
}  // namespace

// Plays whole deals through the controls of the main form, with the cards fixed in advance, and
// checks captions, money, pot and messages. Each test builds its own TTestProgram, so no game
// carries over from one test to the next. Seat 0 is the human, named Zuru, and the other seats
// play by themselves until his turn comes.
class TurnFlowTest : public QObject {
  Q_OBJECT

 private slots:
  void dealEndsByDrops();
  void openWithWinner();
  void computerFirstSetOpenBecomesDrop();
  void tieMakesSvaraForTiedHuman();
  void repeatedSvara();
  // Qt Test pairs a slot ending in _data with the slot of the same name and runs that test once
  // for each row, so the two names must change together.
  void svaraOfferToOutsider_data();
  void svaraOfferToOutsider();
  void svaraOfferTooDearForOutsider();
  void declinedSvaraRedealsTiedSeatsOnly();
  void gameEndsMidDeal_data();
  void gameEndsMidDeal();
  void smallerGameShowsNoStrayPoints();
  void dealRefusedDuringDeal();
  void newGameGivesTheDealUpOnlyWhenOneStarts();
  void errorInTurnEndsDeal();
  void endlessComputerTurnsEndTheDeal();
  void dealerBlinksUntilItsDecision();
  void humanDealerDecisionShownInBlack();
  void blinkColourCycle();
};

// The human deals and so acts last; the four weak hands drop before his turn and he wins without a
// decision.
void TurnFlowTest::dealEndsByDrops() {
  TTestProgram program(GameIni(5, 50));
  StartGame(program, 0);
  // The first hand goes to the dealer and the rest follow in seat order, so seat 0 gets the aces.
  ScriptDeal(program, {Aces, Weak1, Weak2, Weak3, Weak4});
  TForm_m& form = program.Main();
  form.Table().NGameB->click();

  const TCardGameTarv& game = program.Session().Game();
  QVERIFY(!game.DealActive);
  QVERIFY(program.Session().CardsOpen());
  QCOMPARE(SeatLabels(program), (QStringList{"Dealer\rI have 77", "Drop", "Drop", "Drop", "Drop"}));
  QCOMPARE(form.Table().LB_Man->Caption(), QStringLiteral("Winner is Zuru"));
  // Five stakes of 1 make the pot of 5, and the winner ends with 50 - 1 + 5 = 54.
  QCOMPARE(form.Table().LB_ManMoney->Caption(), QStringLiteral("Money 54"));
  QCOMPARE(form.Table().LB_Man_Tarv->Caption(), QStringLiteral("You have: 77"));
  QCOMPARE(form.Table().LB_Kon->Caption(), QStringLiteral("5"));
  QCOMPARE(Seat(program, 0).Wins, 1);
  QCOMPARE(game.GamesPlayed, 1);
  QVERIFY(program.Interaction.Messages.isEmpty());
  QVERIFY(program.Interaction.Questions.empty());
}

void TurnFlowTest::openWithWinner() {
  TTestProgram program(GameIni(2, 50));
  StartGame(program, 0);
  ScriptDeal(program, {Aces, Hand21});
  TForm_m& form = program.Main();
  QTest::keyClick(&form, Qt::Key_F2);

  // The computer seat after the dealer bets before the human is asked.
  QCOMPARE(SeatLabels(program)[1], QStringLiteral("My bet 1 peso"));
  QCOMPARE(form.Table().LB_Man->Caption(), QStringLiteral("Now is your turn Zuru"));
  // Two stakes of 1 and the computer's bet of 1 make 3; the human has paid just his stake so far.
  QCOMPARE(form.Table().LB_Kon->Caption(), QStringLiteral("3"));
  QCOMPARE(form.Table().LB_ManMoney->Caption(), QStringLiteral("Money 49"));
  QVERIFY(!program.Session().CardsOpen());

  QTest::keyClick(&form, Qt::Key_F5);
  QVERIFY(!program.Session().Game().DealActive);
  QCOMPARE(SeatLabels(program).mid(0, 2), (QStringList{"Open\rI have 77", "My bet 1 peso\rI have 21"}));
  QCOMPARE(form.Table().LB_Man->Caption(), QStringLiteral("Winner is Zuru"));
  // Opening costs the human 1 more and brings the pot to 4, so he ends with 49 - 1 + 4 = 52. The
  // loser paid a stake and a bet: 50 - 2 = 48.
  QCOMPARE(form.Table().LB_ManMoney->Caption(), QStringLiteral("Money 52"));
  QCOMPARE(Seat(program, 1).Money, 48);
  QVERIFY(program.Interaction.Messages.isEmpty());
}

// A seat that is not the dealer may not open in the first set: its Open is shown as a Drop.
void TurnFlowTest::computerFirstSetOpenBecomesDrop() {
  TTestProgram program(GameIni(3, 50, 1, 10));
  StartGame(program, 2);
  // Both computer seats hold 22, so the difference in their labels below comes from the dealer's
  // place and not from the cards. The human's three kings count 66.
  ScriptDeal(program, {"AC AD 10C", "KC KD KH", "AS AH 10S"});  // seat 2 deals, then 0, then 1
  TForm_m& form = program.Main();
  form.Table().NGameB->click();
  QCOMPARE(program.Session().Game().Current, program.Session().Game().Human);
  // Raised to ten times the minimum bet, a 22 is not worth another bet.
  for (int i = 0; i < 9; ++i) form.Table().B_BetPlus->click();
  QCOMPARE(form.Table().BetBox->Caption(), QStringLiteral("10"));
  form.Table().PL->click();

  QVERIFY(!program.Session().Game().DealActive);
  // Seat 1 and the dealer meet the same bet with the same points: the first is shown as a Drop
  // without points, the dealer as an Open with them.
  QCOMPARE(SeatLabels(program).mid(0, 3), (QStringList{"My bet 10 peso\rI have 66", "Drop", "Open\rI have 22"}));
  QCOMPARE(form.Table().LB_Man->Caption(), QStringLiteral("Winner is Zuru"));
}

void TurnFlowTest::tieMakesSvaraForTiedHuman() {
  TTestProgram program(GameIni(2, 50));
  StartGame(program, 0);
  ScriptDeal(program, {Hand20, Other20});
  TForm_m& form = program.Main();
  form.Table().NGameB->click();
  form.Table().VS->click();

  const TCardGameTarv& game = program.Session().Game();
  QVERIFY(game.SvaraPending);
  QCOMPARE(form.Table().LB_Man->Caption(), QStringLiteral("Svara!  Diru Zuru"));
  QCOMPARE(SeatLabels(program).mid(0, 2), (QStringList{"Open\rI have 20", "My bet 1 peso\rI have 20"}));
  // The human is one of the tied seats, so he takes part in the svara without being asked.
  QVERIFY(program.Interaction.Questions.empty());
  QVERIFY(program.Interaction.Messages.isEmpty());
  // A tied deal counts as played although nobody is credited with a win.
  QCOMPARE(game.GamesPlayed, 1);
  QCOMPARE(Seat(program, 0).Wins + Seat(program, 1).Wins, 0);
  // Two stakes, the computer's bet and the human's opening bet, 1 each, stay on the table for the
  // re-deal.
  QCOMPARE(game.Pot, 4);
}

void TurnFlowTest::repeatedSvara() {
  TTestProgram program(GameIni(2, 50));
  StartGame(program, 0);
  ScriptDeal(program, {Hand20, Other20});
  TForm_m& form = program.Main();
  form.Table().NGameB->click();
  form.Table().VS->click();
  QVERIFY(program.Session().Game().SvaraPending);

  // The re-deal: no stakes, the human (who opened) deals and may open at once.
  for (int round = 1; round <= 2; ++round) {
    // In this re-deal the first hand goes to seat 1 and the second to the human, although he is
    // the dealer. The order matters in the last round, where the second hand has to win.
    ScriptSvaraDeal(program, {Other20, Hand20});
    form.Table().NGameB->click();
    QVERIFY(program.Session().Game().SvaraDeal);
    QCOMPARE(program.Session().Game().SvarasPlayed, round);
    QCOMPARE(program.Session().Game().Dealer, program.Session().Game().Human);
    QCOMPARE(SeatLabel(program, 0).Caption(), QStringLiteral("Dealer"));
    QCOMPARE(SeatLabel(program, 1).Caption(), QStringLiteral("My bet 1 peso"));
    form.Table().VS->click();
    QVERIFY(program.Session().Game().SvaraPending);
    QCOMPARE(form.Table().LB_Man->Caption().left(8), QStringLiteral("Svara!  "));
    // The first tie was game 1, so the svara of round 1 makes it 2 and that of round 2 makes it 3.
    QCOMPARE(program.Session().Game().GamesPlayed, round + 1);
  }
  QVERIFY(program.Interaction.Questions.empty());
  // No stakes are paid in a re-deal, so each round adds one bet and one opening bet: 4, then 6,
  // then 8.
  QCOMPARE(program.Session().Game().Pot, 8);

  ScriptSvaraDeal(program, {Hand20, "KC KD KH"});
  form.Table().NGameB->click();
  form.Table().VS->click();
  QVERIFY(!program.Session().Game().SvaraPending);
  QCOMPARE(form.Table().LB_Man->Caption(), QStringLiteral("Winner is Zuru"));
  // The human paid his stake, the first opening bet and one more in each of three re-deals, 5 in
  // all. The last round brings the pot from 8 to 10, so he ends with 55.
  QCOMPARE(Seat(program, 0).Money, 50 - 1 - 1 - 3 * 1 + 10);
}

void TurnFlowTest::svaraOfferToOutsider_data() {
  QTest::addColumn<int>("money");
  QTest::addColumn<bool>("answer");
  QTest::addColumn<QString>("message");  // empty: none
  QTest::addColumn<int>("warnings");     // the second question, whatever its answer
  QTest::addColumn<bool>("joins");

  // Stakes of 2: the pot is 12 when the human opens, so joining costs 6 and needs 8.
  QTest::newRow("joins") << 50 << true << QString() << 0 << true;
  QTest::newRow("declines") << 50 << false << QString() << 0 << false;
  // After the stake and the opening bet 6 of the 10 are left. That covers the price of 6 but
  // leaves nothing for a minimum bet of 2, hence the warning.
  QTest::newRow("could not bet after joining") << 10 << true << QString() << 1 << false;
}

void TurnFlowTest::svaraOfferToOutsider() {
  QFETCH(int, money);
  QFETCH(bool, answer);
  QFETCH(QString, message);
  QFETCH(int, warnings);
  QFETCH(bool, joins);
  TTestProgram program(GameIni(3, money, 2, 5));
  StartGame(program, 0);
  // The human's 20 loses to two hands of 21, which tie and leave him outside the svara.
  ScriptDeal(program, {Hand20, Hand21, Other21});
  TForm_m& form = program.Main();
  form.Table().NGameB->click();
  QCOMPARE(SeatLabels(program).mid(1, 2), (QStringList{"My bet 2 peso", "My bet 2 peso"}));
  // The second answer is there for the warning. In the row with 10 it is a yes, and the human
  // still does not join.
  program.Interaction.Answers = {answer, true};
  form.Table().VS->click();

  const TCardGameTarv& game = program.Session().Game();
  QCOMPARE(form.Table().LB_Man->Caption(), QStringLiteral("Svara!  Zurad Diru"));
  // The count is checked first because the lines below index the list, and a failed QCOMPARE
  // leaves the test.
  QCOMPARE(program.Interaction.Questions.size(), std::size_t(1 + warnings));
  const auto& offer = program.Interaction.Questions[0];
  QCOMPARE(offer.Text, QStringLiteral("Do you want to participate in Svara?\rKon 12\rSvara!  Zurad Diru"));
  QCOMPARE(offer.Caption, QStringLiteral("Attention!"));
  QVERIFY(offer.Icon == TQuestionIcon::Question);
  if (warnings) {
    QCOMPARE(program.Interaction.Questions[1].Text,
             QStringLiteral("YOU CAN'T PLAY NEXT BET ORE OPEN AFTER THIS BET!!!"));
    QCOMPARE(program.Interaction.Questions[1].Caption, QStringLiteral("Attention!"));
    QVERIFY(program.Interaction.Questions[1].Icon == TQuestionIcon::Warning);
  }
  QCOMPARE(program.Interaction.Messages, message.isEmpty() ? QStringList() : QStringList{message});

  // He has paid the stake of 2 and the opening bet of 2 before the offer is made.
  const int32_t before = money - 4;
  QCOMPARE(Seat(program, 0).IsLinked(), joins);
  QCOMPARE(Seat(program, 0).Money, joins ? before - 6 : before);
  // Joining costs half of the pot, 12 / 2 = 6, and that sum goes into the pot: 12 + 6 = 18.
  QCOMPARE(game.Pot, joins ? 18 : 12);
  if (!joins) return;
  // The human was outside the tie, so buying in must link his seat back into the ring with the two
  // tied seats.
  QCOMPARE(RingOf(program), (QList<int>{0, 1, 2}));
  QCOMPARE(form.Table().LB_ManMoney->Caption(), QStringLiteral("Money %1").arg(before - 6));

  // The re-deal seats the human, who bought in last and therefore deals.
  ScriptSvaraDeal(program, {Hand20, "KC KD KH", Other20});  // from seat 2 round the ring
  form.Table().NGameB->click();
  QVERIFY(game.SvaraDeal);
  QCOMPARE(game.Dealer, game.Human);
  QVERIFY(Seat(program, 0).InDeal);
  // Three kings make 66, which shows that the second scripted hand reached the human.
  QCOMPARE(form.Table().LB_Man_Tarv->Caption(), QStringLiteral("You have: 66"));
}

// The human raised to 3 and kept 1; the two tied seats leave a pot of 12.
void TurnFlowTest::svaraOfferTooDearForOutsider() {
  TTestProgram program(GameIni(3, 5));
  StartGame(program, 2);
  ScriptDeal(program, {"10C JC QC", "KH QS AD", "10D JD QD"});  // seat 2 deals: 30, 11, 30
  TForm_m& form = program.Main();
  form.Table().NGameB->click();
  form.Table().B_BetPlus->click();
  // Two steps raise the bet from 1 to 3. With the stake paid he has 4, so the bet leaves him 1.
  form.Table().B_BetPlus->click();
  program.Interaction.Answers = {true, true};
  form.Table().PL->click();

  QVERIFY(program.Session().Game().SvaraPending);
  // The offer is the second question; the first came with the bet that left the human almost
  // nothing.
  QCOMPARE(program.Interaction.Questions.size(), std::size_t{2});
  // Takes the first two lines of the offer and leaves out the third, which names the tied seats.
  QCOMPARE(program.Interaction.Questions[1].Text.section(QLatin1Char('\r'), 0, 1),
           QStringLiteral("Do you want to participate in Svara?\rKon 12"));
  // Half of the pot is 6 and the human has 1, so his yes brings a refusal and no money moves.
  QCOMPARE(program.Interaction.Messages, QStringList{"Zuru To participate in Svara your bet\rshould be half of Kon\r"});
  QCOMPARE(Seat(program, 0).Money, 1);
  QVERIFY(!Seat(program, 0).IsLinked());
  // Three stakes of 1 and three bets of 3 make 12, and the refused offer adds nothing.
  QCOMPARE(program.Session().Game().Pot, 12);
}

void TurnFlowTest::declinedSvaraRedealsTiedSeatsOnly() {
  TTestProgram program(GameIni(3, 50));
  StartGame(program, 0);
  ScriptDeal(program, {Hand20, Hand21, Other21});
  TForm_m& form = program.Main();
  form.Table().NGameB->click();
  program.Interaction.Answers = {false};
  form.Table().VS->click();
  QVERIFY(program.Session().Game().SvaraPending);

  // Without the human the whole re-deal runs at once: the weak hand drops.
  ScriptSvaraDeal(program, {Aces, Weak1});
  form.Table().NGameB->click();
  const TCardGameTarv& game = program.Session().Game();
  QVERIFY(!game.DealActive);
  QVERIFY(!Seat(program, 0).InDeal);
  QCOMPARE(SeatLabels(program), (QStringList{"", "Drop", "Dealer\rI have 77", "", ""}));
  QCOMPARE(form.Table().LB_Man->Caption(), QStringLiteral("Winner is Zurad"));
  // Seat 2 paid a stake and a bet, then takes the pot of 6: three stakes, two bets and the human's
  // opening bet.
  QCOMPARE(Seat(program, 2).Money, 50 - 2 + 6);
  // The count stays at the one offer from the tied deal, so the re-deal asked the human nothing.
  QCOMPARE(program.Interaction.Questions.size(), std::size_t{1});
}

void TurnFlowTest::gameEndsMidDeal_data() {
  QTest::addColumn<int>("players");
  QTest::addColumn<int>("firstDealer");
  QTest::addColumn<bool>("humanPlays");
  QTest::addColumn<QString>("message");

  // The computer seat pays its last stake before the human's turn.
  QTest::newRow("winner") << 2 << 0 << false << QStringLiteral("Zuru YOU ARE WINNER!!!");
  // The human bets all but 1 (after the warning) and is broke at his next turn.
  QTest::newRow("looser") << 3 << 2 << true << QStringLiteral("Zuru Min bet 2\rNot  enough money\rYOU ARE LOOSER!!!");
}

void TurnFlowTest::gameEndsMidDeal() {
  QFETCH(int, players);
  QFETCH(int, firstDealer);
  QFETCH(bool, humanPlays);
  QFETCH(QString, message);
  TTestProgram program(GameIni(players, 5, 2, 5));
  StartGame(program, firstDealer);
  if (players == 2) {
    ScriptDeal(program, {Aces, Hand21});
  } else {
    ScriptDeal(program, {Weak1, Aces, Hand21});  // seat 2 deals and drops its 10
  }
  TForm_m& form = program.Main();
  bool optionsOpened = false;
  // Set up before the deal starts, because in the two-player row the game ends, and the dialog
  // opens, inside the click itself.
  CancelNextOptions(program, &optionsOpened);
  form.Table().NGameB->click();
  if (humanPlays) {
    // In this row the game must still be running here; the watcher set above stays in wait for the
    // dialog that the human's bet brings about.
    QVERIFY(!optionsOpened);
    program.Interaction.Answers = {true};
    form.Table().PL->click();
    QCOMPARE(program.Interaction.Questions.size(), std::size_t{1});
    QCOMPARE(program.Interaction.Questions[0].Text,
             QStringLiteral("YOU CAN'T PLAY NEXT BET ORE OPEN AFTER THIS BET!!!\rPlay?"));
    QCOMPARE(SeatLabels(program).mid(0, 3), (QStringList{"My bet 2 peso", "My bet 2 peso", "Drop"}));
  }
  QCOMPARE(program.Interaction.Messages, QStringList{message});
  QVERIFY(optionsOpened);
  QVERIFY(!program.Session().Game().DealActive);
  // The game ends as the human's turn begins, so the status line still names him and no winner of
  // the deal is shown.
  QCOMPARE(form.Table().LB_Man->Caption(), QStringLiteral("Now is your turn Zuru"));

  // Deal on a finished game says it again and reopens the options dialog.
  optionsOpened = false;
  // The first watcher was used up by the first dialog, so the second one needs its own.
  CancelNextOptions(program, &optionsOpened);
  form.Table().NGameB->click();
  QVERIFY(optionsOpened);
  QCOMPARE(program.Interaction.Messages, (QStringList{message, message}));
}

// Seats left out of a new, smaller game keep their flags from the last deal they played.
void TurnFlowTest::smallerGameShowsNoStrayPoints() {
  TTestProgram program(GameIni(5, 50));
  StartGame(program, 0);
  ScriptDeal(program, {Aces, Hand21, "JC QC 10D", "KD QD 10S", "JH QH KC"});
  TForm_m& form = program.Main();
  form.Table().NGameB->click();
  form.Table().VS->click();
  // Makes sure that seat 4 ended the big game with points on show; without them the last check
  // would prove nothing.
  QCOMPARE(SeatLabel(program, 4).Caption(), QStringLiteral("My bet 1 peso\rI have 20"));

  program.Random.Script(0);
  // The new game starts from inside the dialog's own OK handler, so the player count has to be set
  // before that call.
  program.OnNextModal([&program](QDialog*) {
    program.Options().BoxNmPl->setCurrentIndex(0);  // two players
    program.Options().B_OKClick();
  });
  form.M_StartNewGame();
  QCOMPARE(program.Session().Game().SeatCount, 2);
  ScriptDeal(program, {Aces, Hand21});
  form.Table().NGameB->click();
  form.Table().VS->click();
  // Seats 2 to 4 have no part in the game of two and must be blank, although they showed 20 points
  // a moment ago.
  QCOMPARE(SeatLabels(program), (QStringList{"Open\rI have 77", "My bet 1 peso\rI have 21", "", "", ""}));
}

void TurnFlowTest::dealRefusedDuringDeal() {
  TTestProgram program(GameIni(2, 50));
  StartGame(program, 1);
  ScriptDeal(program, {Hand21, Aces});
  TForm_m& form = program.Main();
  form.Table().NGameB->click();
  // Taken at the human's turn, so the comparison after the refusal covers a deal that is really
  // under way.
  const TableSnapshot before = TableSnapshot::Of(program);
  // This action asks for the next deal. A new game has its own action, M_StartAgain, which opens
  // the options dialog even while a deal runs.
  form.MainMenu1.M_NewGame->trigger();
  QCOMPARE(program.Interaction.Messages, QStringList{"Zuru Please end current game"});
  QVERIFY(TableSnapshot::Of(program) == before);
}

// New Game opens the options over the running deal, ready to start a game: Cancel goes
// back to the deal as it was, pot and turn included; OK gives it up and starts the game.
void TurnFlowTest::newGameGivesTheDealUpOnlyWhenOneStarts() {
  TTestProgram program(GameIni(4, 50));
  StartGame(program, 0);
  // The computers bet, then it is the human's turn.
  ScriptDeal(program, {table_frames::Kings, table_frames::Hand21, table_frames::Clubs30, table_frames::Diamonds30});
  TForm_m& form = program.Main();
  form.Table().NGameB->click();
  const TableSnapshot before = TableSnapshot::Of(program);
  QVERIFY(before.DealActive);
  // Four stakes of 1 and three computer bets of 1.
  QCOMPARE(before.Pot, QStringLiteral("7"));
  bool okShown = false;
  program.OnNextModal([&](QDialog* dialog) {
    // Read inside the callback because the button can be seen only while the dialog is open.
    okShown = program.Options().B_OK->isVisible();
    dialog->reject();
  });
  form.MainMenu1.M_StartAgain->trigger();
  QVERIFY(okShown);
  QVERIFY(TableSnapshot::Of(program) == before);
  QVERIFY(program.Interaction.Messages.isEmpty());
  // Flushed before the query so that a row still waiting to be written would be found; a cancelled
  // dialog must leave no record of the deal.
  program.Program().History().Flush();
  QVERIFY(program.Program().History().DealsBefore(INT64_MAX, 10).empty());
  form.Table().PL->click();
  QVERIFY(program.Interaction.Messages.isEmpty());
  QCOMPARE(SeatLabel(program, 0).Caption(), QStringLiteral("My bet 1 peso"));
  QVERIFY(program.Session().Game().DealActive);
  // Kept before the new game clears the label; the history row of the abandoned deal must hold
  // this same amount.
  const QString pot = form.Table().LB_Kon->Caption();
  program.Random.Script(0);
  program.OnNextModal([&program](QDialog*) { program.Options().B_OKClick(); });
  form.MainMenu1.M_StartAgain->trigger();
  QVERIFY(!program.Session().Game().DealActive);
  QCOMPARE(form.Table().LB_Kon->Caption(), QString());
  // The new game starts with full money in every seat, so the stakes and bets of the abandoned
  // deal are gone from it.
  for (int seat = 0; seat < 4; ++seat) QCOMPARE(Seat(program, seat).Money, 50);
  program.Program().History().Flush();
  const std::vector<THistoryRow> given = program.Program().History().DealsBefore(INT64_MAX, 10);
  QCOMPARE(given.size(), std::size_t{1});
  QCOMPARE(given[0].Ending, TDealEnding::NewGame);
  QCOMPARE(QString::number(given[0].Pot), pot);
}

// A decision the controller does not know (a hand value outside the table) ends the deal.
void TurnFlowTest::errorInTurnEndsDeal() {
  TTestProgram program(GameIni(2, 50));
  StartGame(program, 1);
  ScriptDeal(program, {Hand21, Aces});
  TForm_m& form = program.Main();
  form.Table().NGameB->click();
  // Changed while the human is to move, so that the dealer makes its next decision from the
  // altered value.
  Seat(program, 1).HandPoints = 5;
  form.Table().PL->click();
  QCOMPARE(program.Interaction.Messages, QStringList{"Error in Turn"});
  QVERIFY(!program.Session().Game().DealActive);
  QVERIFY(!program.Session().CardsOpen());
  // The caption from the start of the deal stays, since no decision was reached that could replace
  // it.
  QCOMPARE(SeatLabel(program, 1).Caption(), QStringLiteral("Dealer"));
}

// Bets of 0 round a ring whose dealer has left: nothing would ever end the deal.
void TurnFlowTest::endlessComputerTurnsEndTheDeal() {
  TTestProgram program(GameIni(3, 50));
  StartGame(program, 0);
  ScriptDeal(program, {"QC QD QH", Hand21, Other21});
  TForm_m& form = program.Main();
  form.Table().NGameB->click();
  QCOMPARE(program.Session().Game().Current, program.Session().Game().Human);
  // With a bet of 0 no seat runs out of money, so that way of ending the game is closed too.
  program.Session().MutableGame().SetBet(0);
  program.Session().MutableGame().RingCount = INT32_MAX;  // the set never closes
  form.Table().UP->click();
  // The computer seats play on inside this one click, so the turns must be cut off from within;
  // otherwise the test would hang here.
  QCOMPARE(program.Interaction.Messages, QStringList{"Error in Turn"});
  QVERIFY(!program.Session().Game().DealActive);
}

void TurnFlowTest::dealerBlinksUntilItsDecision() {
  TTestProgram program(GameIni(2, 50));
  StartGame(program, 1);
  ScriptDeal(program, {Hand21, Aces});
  TForm_m& form = program.Main();
  // The timer is stopped and the ticks are called by hand, so the colours depend on the number of
  // calls and not on the time that passes.
  form.BlinkTimer().stop();
  form.Table().NGameB->click();
  TTextLabel& dealer = SeatLabel(program, 1);
  QCOMPARE(dealer.Caption(), QStringLiteral("Dealer"));

  // Step 1 is the start of the colour cycle, so the next two ticks give light grey and then
  // magenta.
  form.SetBlinkStep(1);
  form.Timer1Timer();
  QCOMPARE(form.BlinkTimer().interval(), 100);
  QCOMPARE(dealer.FontColour(), QColor(192, 192, 192));
  QCOMPARE(form.Table().LB_Man->FontColour(), QColor(Qt::black));
  form.Timer1Timer();
  QCOMPARE(dealer.FontColour(), QColor(255, 0, 255));

  form.Table().PL->click();  // the dealer answers with its bet; the deal goes on
  QVERIFY(program.Session().Game().DealActive);
  QCOMPARE(dealer.Caption(), QStringLiteral("My bet 1 peso"));
  form.Timer1Timer();
  // The tick after the decision slows the timer from 100 to 1000 ms and sets the label back to
  // black.
  QCOMPARE(form.BlinkTimer().interval(), 1000);
  QCOMPARE(dealer.FontColour(), QColor(Qt::black));

  // Between deals the status line blinks.
  form.Table().VS->click();
  QVERIFY(!program.Session().Game().DealActive);
  form.SetBlinkStep(1);
  form.Timer1Timer();
  QCOMPARE(form.BlinkTimer().interval(), 100);
  QCOMPARE(form.Table().LB_Man->FontColour(), QColor(192, 192, 192));

  // The window's own timer drives it.
  form.BlinkTimer().start();
  // No events are handled between the start and this line, so the colour is still the light grey
  // of step 1. The next step is magenta, so a single tick is enough to end the wait.
  const QColor now = form.Table().LB_Man->FontColour();
  QTRY_VERIFY(form.Table().LB_Man->FontColour() != now);
}

// The deal ends inside the human's command, so no later tick would restore the colour.
void TurnFlowTest::humanDealerDecisionShownInBlack() {
  TTestProgram program(GameIni(2, 50));
  StartGame(program, 0);
  ScriptDeal(program, {Aces, Hand21});
  TForm_m& form = program.Main();
  form.BlinkTimer().stop();
  form.Table().NGameB->click();
  form.SetBlinkStep(1);
  form.Timer1Timer();
  QCOMPARE(SeatLabel(program, 0).FontColour(), QColor(192, 192, 192));
  form.Table().VS->click();
  QVERIFY(!program.Session().Game().DealActive);
  // No tick is called between the command and this check, so the command itself has to set the
  // colour.
  QCOMPARE(SeatLabel(program, 0).FontColour(), QColor(Qt::black));
}

void TurnFlowTest::blinkColourCycle() {
  TTestProgram program;
  TForm_m& form = program.Main();
  form.BlinkTimer().stop();
  TTextLabel& label = *form.Table().LB_Man;
  // A colour outside the cycle, so the first match below must come from the first call.
  label.SetFontColour(QColor(1, 2, 3));
  // Twelve steps and the first one again: steps 11 and 12 are both black, and the thirteenth call
  // returns to light grey.
  const QList<QColor> expected{{192, 192, 192}, {255, 0, 255}, {0, 0, 255},    {0, 255, 255}, {128, 0, 0},
                               {0, 0, 128},     {128, 0, 128}, {255, 0, 0},    {255, 255, 0}, {255, 255, 255},
                               {0, 0, 0},       {0, 0, 0},     {192, 192, 192}};
  QCOMPARE(form.BlinkStep(), 1);
  for (qsizetype i = 0; i < expected.size(); ++i) {
    form.NextBlinkColour(label);
    QCOMPARE(label.FontColour(), expected[i]);
  }
  // Thirteen calls from step 1 wrap once after step 12 and end on step 2.
  QCOMPARE(form.BlinkStep(), 2);
}

// Supplies main with the application object that the windows need. The generated moc file is
// included after it because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_MAIN(TurnFlowTest)
#include "turn_flow_test.moc"
