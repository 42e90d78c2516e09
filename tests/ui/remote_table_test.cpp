// SPDX-License-Identifier: GPL-3.0-or-later
// The window at a table joined over the network: it shows what the host's messages say
// and nothing of the program's own game, sends the seat's commands and answers, asks the
// host's questions and tells its boxes; when the table ends, the program's own table is back.
#include <QAction>
#include <QPushButton>
#include <QtTest>
#include <vector>

#include "engine/Tgamer.h"
#include "tests/ui/window_fixture.h"
#include "ui/network/qr_code.h"
#include "ui/network/remote_table.h"
#include "ui/network_play.h"
#include "ui/text_label.h"

namespace {
TRemoteView View(TTableChange change, int changeSeat) {
  TRemoteView view;
  view.Seat = 2;
  view.Change = change;
  view.ChangeSeat = changeSeat;
  view.Status = std::string("Now plays Bob");
  view.Pot = std::string("14");
  view.Bet = std::string("3");
  view.Money = std::string("Money 96");
  view.Points = std::string("Points 31");
  view.Dealer = 1;
  view.ToAct = 1;
  view.DealRunning = true;
  const char* names[] = {"Host", "Bob", "Anna", "Cid", "Dan"};
  for (std::size_t i = 0; i < view.Seats.size(); ++i) {
    TRemoteSeat& seat = view.Seats[i];
    seat.Name = names[i];
    seat.Label = std::string(i == 1 ? "Dealer" : "");
    seat.Seated = i < 4;
    seat.Hand = i < 4;
  }
  view.Seats[2].FaceUp = true;
  view.Seats[2].Cards = {Card{SuitHearts, RankAce, 11}, Card{SuitClubs, RankTen, 10}, Card{0, RankJoker, 11}};
  return view;
}

QStringList SeatCaptions(TTableView& table) {
  QStringList captions;
  for (const VisGamer& seat : table.SeatViews) captions.append(seat.Label->Caption());
  return captions;
}
}  // namespace

class RemoteTableTest : public QObject {
  Q_OBJECT

 private slots:
  void showsWhatTheHostSays();
  void joinLinkIsAReadableQrCode();
};

void RemoteTableTest::showsWhatTheHostSays() {
  TTestProgram program(QByteArray("[Options]\nLang=0\n"));
  ShowMainWindow(program);
  TForm_m& form = program.Main();
  TTableView& table = form.Table();
  std::vector<TClientCommand> sent;
  std::vector<bool> answers;
  TRemoteTable remote(
      LanguageEnglish, program.Interaction,
      {[&sent](TClientCommand command) { sent.push_back(command); }, [&answers](bool yes) { answers.push_back(yes); }});
  emit form.Network().TableShown(&remote);
  QVERIFY(!form.MainMenu1.Options1->isEnabled());
  QVERIFY(!form.MainMenu1.M_Save->isEnabled());
  QVERIFY(!form.MainMenu1.M_Invite->isEnabled());
  // Nothing of the program's own table is left before the host has said anything.
  QCOMPARE(table.LB_Man->Caption(), QString());
  QCOMPARE(table.LB_Kon->Caption(), QString());

  remote.Show(View(TTableChange::Dealt, 1));
  QCOMPARE(table.LB_Man->Caption(), QStringLiteral("Now plays Bob"));
  QCOMPARE(table.LB_Kon->Caption(), QStringLiteral("14"));
  QCOMPARE(table.BetBox->Caption(), QStringLiteral("3"));
  QCOMPARE(table.LB_ManMoney->Caption(), QStringLiteral("Money 96"));
  QCOMPARE(table.LB_Man_Tarv->Caption(), QStringLiteral("Points 31"));
  // The own seat (the host's seat 2) sits at the bottom, the others round the table in their order.
  QCOMPARE(SeatCaptions(table), (QStringList{"", "", "", "", "Dealer"}));
  QCOMPARE(table.SeatViews[0].Name, QStringLiteral("Anna"));
  QCOMPARE(table.SeatViews[3].Name, QStringLiteral("Host"));
  QCOMPARE(QString::fromStdString(table.Presenter().SpokenHands()),
           QStringLiteral("Anna: Ace of hearts, Ten of clubs, Joker; Cid: cards face down; Host: cards face down; "
                          "Bob: cards face down"));
  QCOMPARE(table.Presenter().DealerSeat(), 4);
  QVERIFY(table.Presenter().DealerLabelBlinks());

  TRemoteView decided = View(TTableChange::Decision, 1);
  decided.Seats[1].Label = std::string("Play 3");
  decided.Pot = std::string("17");
  decided.Status = std::string("Your turn Anna");
  remote.Show(decided);
  QCOMPARE(SeatCaptions(table), (QStringList{"", "", "", "", "Play 3"}));
  QCOMPARE(table.LB_Kon->Caption(), QStringLiteral("17"));
  remote.CountDown({2, 9});
  QCOMPARE(table.LB_Man->Caption(), QStringLiteral("Your turn Anna - 9 s"));

  // The seat's commands go to the host, which alone changes the table.
  table.PL->click();
  table.B_BetPlus->click();
  table.UP->click();
  table.VS->click();
  table.NGameB->click();
  QCOMPARE(sent, (std::vector<TClientCommand>{TClientCommand::Play, TClientCommand::Raise, TClientCommand::Drop,
                                              TClientCommand::Open, TClientCommand::Deal}));
  QCOMPARE(table.LB_Kon->Caption(), QStringLiteral("17"));

  program.Interaction.Answers.push_back(true);
  remote.Ask({"Join the Svara for 7?", "Svara", TQuestionIcon::Question});
  QCOMPARE(program.Interaction.Questions.back().Text, QStringLiteral("Join the Svara for 7?"));
  QCOMPARE(answers, std::vector<bool>{true});
  QVERIFY(!remote.Question());
  remote.Tell({"Anna, it is not your turn now", "Tarv", TBoxIcon::Information});
  QCOMPARE(program.Interaction.Messages.back(), QStringLiteral("Anna, it is not your turn now"));

  // The table ends: the program's own table and its commands are back.
  emit form.Network().TableShown(nullptr);
  QVERIFY(form.MainMenu1.Options1->isEnabled());
  QCOMPARE(table.LB_Kon->Caption(), QString::fromStdString(program.Program().Table().Pot()));
  QCOMPARE(table.SeatViews[2].Name, QString::fromStdString(program.Settings().Names[2]));
  table.NGameB->click();
  QCOMPARE(sent.size(), std::size_t{5});
  QVERIFY(program.Program().Table().DealRunning());
}

// The join link's QR code: a zbar reader, where one is installed, reads the link back;
// else its size is that of the version the link needs.
void RemoteTableTest::joinLinkIsAReadableQrCode() {
  const std::string link = "http://127.0.0.1:7345/?code=K7M2QX";
  const QImage code = QrCodeImage(link);
  QVERIFY(!code.isNull());
  // Version 3 (29 modules) holds these 34 bytes at level M; four modules of quiet zone each side.
  QCOMPARE(code.size(), QSize(37, 37));
  QVERIFY(QrCodeImage(std::string(4000, 'x')).isNull());
  const QString reader = QStandardPaths::findExecutable(QStringLiteral("zbarimg"));
  if (reader.isEmpty()) QSKIP("no zbarimg to read the code back");
  QTemporaryDir folder;
  const QString file = folder.filePath(QStringLiteral("code.png"));
  QVERIFY(code.scaled(code.size() * 4).save(file));
  QProcess read;
  read.start(reader, {QStringLiteral("--quiet"), QStringLiteral("--raw"), file});
  QVERIFY(read.waitForFinished(10000));
  QCOMPARE(QString::fromUtf8(read.readAllStandardOutput()).trimmed(), QString::fromStdString(link));
}

QTEST_MAIN(RemoteTableTest)
#include "remote_table_test.moc"
