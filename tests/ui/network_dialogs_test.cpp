// SPDX-License-Identifier: GPL-3.0-or-later
// Invite friends and Join a table, against a network module that has no network: what
// each dialog asks, what it refuses and says why, and what it shows of an open table.
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QtTest>

#include "tests/ui/fake_network.h"
#include "tests/ui/window_fixture.h"
#include "ui/invite_dialog.h"
#include "ui/join_dialog.h"

namespace {
// Drives the invite and join dialogs through their own widgets and checks both what the player
// reads and what request reached the fake network. Settings builds the ini text each program
// starts from; language 0 gives English texts and 1 Russian. The dialogs leave their requests in
// the fake, and the test then plays the other side by calling OnGuestsChanged or OnJoined on the
// object kept there. So a callback may be called only after a click that got as far as the
// network.
QByteArray Settings(int language, int players = 5) {
  return QStringLiteral("[Options]\nLang=%1\nPlayers=%2\n[Names]\nFirst=Ann\nSecond=Bob\nThird=Cid\nFourth=Dan\n")
      .arg(language)
      .arg(players)
      .toUtf8();
}

// Turns each caption into its Alt shortcut as lower-case text, so that letters compare without
// regard to case. A caption with no marked letter gives an empty string, which keeps its place in
// the list.
QStringList Mnemonics(const QList<QString>& captions) {
  QStringList keys;
  for (const QString& caption : captions) keys.append(QKeySequence::mnemonic(caption).toString().toLower());
  return keys;
}
}  // namespace

class NetworkDialogsTest : public QObject {
  Q_OBJECT

 private slots:
  void inviteOpensOnlyWhatItCan_data();
  void inviteOpensOnlyWhatItCan();
  void inviteOffersOnlyTheGamesSeats();
  void joinSaysWhatIsMissing_data();
  void joinSaysWhatIsMissing();
  void joinTakesTheSeatTheHostGives();
};

void NetworkDialogsTest::inviteOpensOnlyWhatItCan_data() {
  QTest::addColumn<int>("language");
  QTest::addColumn<QString>("noSeat");
  QTest::addColumn<QString>("portRefused");
  QTest::addColumn<QString>("guests");
  // Guest lines count seats from 1, while the network counts from 0: index 3 is shown as "Seat 4".
  QTest::newRow("English") << 0 << "Choose at least one seat for people."
                           << "The table cannot listen on port 7345.\nChoose another port."
                           << "Seat 2: Anna\nSeat 4: Bob (away)\nSeat 5: free";
  QTest::newRow("Russian") << 1 << "Выберите хотя бы одно место для людей."
                           << "Стол не может принимать игроков на порту 7345.\nВыберите другой порт."
                           << "Место 2: Anna\nМесто 4: Bob (нет связи)\nМесто 5: свободно";
}

// No seat, a port taken: told in the dialog, nothing opens. Then the open table: how to
// reach it, who sits there, and the port kept for the next time.
void NetworkDialogsTest::inviteOpensOnlyWhatItCan() {
  QFETCH(int, language);
  QFETCH(QString, noSeat);
  QFETCH(QString, portRefused);
  QFETCH(QString, guests);
  TTestProgram program(Settings(language));
  TFakeNetwork network;
  TInviteDialog dialog(program.Main(), program.Program(), network);
  dialog.Present();
  // The settings text names no port or turn time, so these are the dialog's defaults.
  QCOMPARE(dialog.PortBox->value(), 7345);
  QCOMPARE(dialog.TurnTimeBox->value(), 60);
  const QStringList keys =
      Mnemonics({dialog.SeatBoxes[0]->text(), dialog.SeatBoxes[1]->text(), dialog.SeatBoxes[2]->text(),
                 dialog.SeatBoxes[3]->text(), dialog.OpenButton->text(), dialog.CancelButton->text()});
  // A set drops duplicates, so equal sizes mean that no two captions share a letter. One caption
  // without a letter would still pass here, hence the next check.
  QCOMPARE(QSet<QString>(keys.begin(), keys.end()).size(), keys.size());
  QVERIFY(!keys.contains(QString()));

  for (QCheckBox* seat : dialog.SeatBoxes) seat->setChecked(false);
  dialog.OpenButton->click();
  QCOMPARE(dialog.Message->text(), noSeat);
  // With no seat chosen the dialog answers by itself; no request reaches the network.
  QVERIFY(!network.Requested);

  dialog.SeatBoxes[0]->setChecked(true);
  dialog.SeatBoxes[2]->setChecked(true);
  dialog.SeatBoxes[3]->setChecked(true);
  // The port is still 7345, which the fake refuses. Unlike the missing seat, this is found out
  // only by asking the network.
  dialog.OpenButton->click();
  QCOMPARE(dialog.Message->text(), portRefused);
  QCOMPARE(network.Open, 0);
  QVERIFY(!dialog.Hosting());

  dialog.PortBox->setValue(7400);
  dialog.TurnTimeBox->setValue(45);
  dialog.OpenButton->click();
  QVERIFY(dialog.Hosting());
  // Box i stands for seat index i + 1, because index 0 has no box: boxes 0, 2 and 3 give 1, 3 and
  // 4.
  QCOMPARE(network.Requested->PeopleSeats, (std::vector<int>{1, 3, 4}));
  QCOMPARE(network.Requested->TurnTime, 45);
  QCOMPARE(dialog.CodeLabel->text(), QStringLiteral("K7M2QX"));
  QCOMPARE(dialog.LinkLabel->text(), QStringLiteral("http://127.0.0.1:7400/?code=K7M2QX"));
  // The QR code must carry the very link shown as text, including the port just chosen.
  QCOMPARE(QString::fromStdString(network.QrText), dialog.LinkLabel->text());
  QVERIFY(dialog.QrLabel->pixmap().width() >= 29 * 4);
  QVERIFY(dialog.AddressLabel->text().startsWith(QStringLiteral("127.0.0.1\n::1\n")));
  // The port that worked is remembered by the program, not the refused 7345.
  QCOMPARE(program.Program().NetworkPort(), 7400);

  // The second value says whether the seat is occupied and the third whether that guest is
  // connected. Bob has true and false, so he is "away"; a false second value shows "free".
  network.Guests = {{1, true, true, "Anna"}, {3, true, false, "Bob"}, {4, false, false, ""}};
  network.LastHosted->OnGuestsChanged();
  QCOMPARE(dialog.GuestsLabel->text(), guests);

  // Closing the dialog keeps the table; Close table ends it.
  dialog.CloseButton->click();
  QVERIFY(dialog.Hosting());
  // Presenting the dialog again while the table is open shows the same join code instead of
  // starting a new table.
  dialog.Present();
  QCOMPARE(dialog.CodeLabel->text(), QStringLiteral("K7M2QX"));
  dialog.CloseTableButton->click();
  QVERIFY(!dialog.Hosting());
  QCOMPARE(network.Open, 0);
}

void NetworkDialogsTest::inviteOffersOnlyTheGamesSeats() {
  // Three players leave two seats besides index 0, so only the first two boxes can be used.
  TTestProgram program(Settings(0, 3));
  TFakeNetwork network;
  TInviteDialog dialog(program.Main(), program.Program(), network);
  dialog.Present();
  // The mnemonic mark is removed because its position does not matter here. Second=Bob is seat 3,
  // as First is seat 2.
  QCOMPARE(dialog.SeatBoxes[1]->text().remove(QLatin1Char('&')), QStringLiteral("Seat 3: Bob"));
  QVERIFY(dialog.SeatBoxes[1]->isEnabled());
  QVERIFY(!dialog.SeatBoxes[2]->isEnabled());
  QVERIFY(!dialog.SeatBoxes[3]->isEnabled());
  // The default port would be refused by the fake, so another is set before opening.
  dialog.PortBox->setValue(7401);
  dialog.OpenButton->click();
  // The test ticks no box: the seats in play are already chosen when the dialog opens, and the
  // disabled ones are left out.
  QCOMPARE(network.Requested->PeopleSeats, (std::vector<int>{1, 2}));
}

void NetworkDialogsTest::joinSaysWhatIsMissing_data() {
  QTest::addColumn<int>("language");
  QTest::addColumn<QString>("address");
  QTest::addColumn<QString>("code");
  QTest::addColumn<QString>("name");
  QTest::addColumn<bool>("hostAnswers");  // the host refuses with its words, or none answers
  QTest::addColumn<QString>("told");
  QTest::newRow("no address") << 0 << " "
                              << "K7M2QX"
                              << "Ann" << false << "Type the address of the computer that hosts the table.";
  // Blanks alone count as no code, just as the blank address in the row above counts as no
  // address.
  QTest::newRow("no code") << 0 << "127.0.0.1"
                           << "  "
                           << "Ann" << false << "Type the join code the host gave you.";
  QTest::newRow("no name") << 1 << "127.0.0.1"
                           << "K7M2QX"
                           << "" << false << "Введите ваше имя.";
  QTest::newRow("wrong code") << 0 << "127.0.0.1"
                              << "AAAAAA"
                              << "Ann" << true << "This is not the table's code.";
  QTest::newRow("nobody there") << 1 << "127.0.0.1"
                                << "K7M2QX"
                                << "Ann" << false << "По этому адресу и порту стол не отвечает.";
}

// What is missing is named before anything is sent; a refusal is told in the host's words
// (or, with no host, in the dialog's), and the player may try again.
void NetworkDialogsTest::joinSaysWhatIsMissing() {
  QFETCH(int, language);
  QFETCH(QString, address);
  QFETCH(QString, code);
  QFETCH(QString, name);
  QFETCH(bool, hostAnswers);
  QFETCH(QString, told);
  TTestProgram program(Settings(language));
  TFakeNetwork network;
  TJoinDialog dialog(program.Main(), program.Program(), network, program.Interaction);
  dialog.show();
  dialog.AddressBox->setText(address);
  dialog.CodeBox->setText(code);
  dialog.NameBox->setText(name);
  dialog.JoinButton->click();
  // Mirrors the dialog's own rule, so each row knows whether a query should have gone out.
  const bool complete = !address.trimmed().isEmpty() && !code.trimmed().isEmpty() && !name.isEmpty();
  QCOMPARE(network.Query.has_value(), complete);
  if (complete) {
    // Join stays disabled while the answer is awaited, so a second click cannot send another
    // query.
    QVERIFY(!dialog.JoinButton->isEnabled());
    // An empty text stands for silence from the host; the dialog must then supply its own message,
    // in the player's language.
    network.LastJoined->OnJoined(false, hostAnswers ? told.toStdString() : std::string());
  }
  QCOMPARE(dialog.Message->text(), told);
  QVERIFY(dialog.isVisible());
  QVERIFY(dialog.JoinButton->isEnabled());
  QVERIFY(!dialog.TakeTable());
}

void NetworkDialogsTest::joinTakesTheSeatTheHostGives() {
  TTestProgram program(Settings(1));
  TFakeNetwork network;
  TJoinDialog dialog(program.Main(), program.Program(), network, program.Interaction);
  dialog.show();
  // The settings text gives only the other four names, so the player's own falls back to the
  // Russian default.
  QCOMPARE(dialog.NameBox->text(), QStringLiteral("Зуру"));
  QCOMPARE(dialog.PortBox->value(), 7345);
  const QStringList keys = Mnemonics({dialog.JoinButton->text(), dialog.CancelButton->text()});
  QCOMPARE(keys.size(), 2);
  QVERIFY(keys[0] != keys[1]);
  dialog.AddressBox->setText(QStringLiteral(" 127.0.0.1 "));
  dialog.PortBox->setValue(7411);
  dialog.CodeBox->setText(QStringLiteral("K7M2QX"));
  dialog.NameBox->setText(QStringLiteral("Аня"));
  dialog.JoinButton->click();
  // The blanks typed around the address are gone from the query.
  QCOMPARE(network.Query->Address, std::string("127.0.0.1"));
  QCOMPARE(network.Query->Port, 7411);
  QCOMPARE(network.Query->Name, std::string("Аня"));
  QCOMPARE(network.Query->Language, 1);
  network.LastJoined->OnJoined(true, {});
  QCOMPARE(dialog.result(), int(QDialog::Accepted));
  QVERIFY(dialog.TakeTable());
  // As with hosting, a port that led to a table is remembered.
  QCOMPARE(program.Program().NetworkPort(), 7411);
}

QTEST_MAIN(NetworkDialogsTest)
#include "network_dialogs_test.moc"
