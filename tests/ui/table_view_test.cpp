// SPDX-License-Identifier: GPL-3.0-or-later
#include <QAccessible>
#include <QFrame>
#include <QHelpEvent>
#include <QPushButton>
#include <QTextDocument>
#include <QToolTip>
#include <QtTest>

#include "tests/ui/window_fixture.h"
#include "ui/bitmaps.h"
#include "ui/text_label.h"

namespace {
// Samples every third pixel across and down, both edges of `area` included, and stops at the first
// one that isn't the table colour. For a card of 71 x 96 that is 24 x 32 = 768 samples, so a mark
// one or two pixels wide can fall between them. An empty rectangle has no samples and counts as
// bare.
bool IsBareTable(const QImage& shot, const QRect& area) {
  for (int y = area.top(); y <= area.bottom(); y += 3) {
    for (int x = area.left(); x <= area.right(); x += 3) {
      if (shot.pixelColor(x, y) != TableGreen) return false;
    }
  }
  return true;
}
}  // namespace

// Each test builds its own TTestProgram, so nothing carries over from one to the next. A slot
// ending in _data fills the rows for its namesake, which then runs once per row and fetches the
// columns by name and type.
class TableViewTest : public QObject {
  Q_OBJECT

 private slots:
  void layoutFollowsClientSize_data();
  void layoutFollowsClientSize();
  void smallerResizeSnapsBack();
  void cardBitmapId_data();
  void cardBitmapId();
  void paintShowsSeatsByDealState_data();
  void paintShowsSeatsByDealState();
  void labelsTellScreenReadersWhatTheyShow();
  void clearTableLabelsResetsTexts();
  void portraitsNameTheirSeats();
};

// Expected places are written out as numbers, not computed, so a changed formula shows up here.
// LB_Kon, for example, sits at half of each side, truncated: 675 / 2 = 337 and 1001 / 2 = 500.
// Seat 0 keeps 185 pixels from the bottom edge: 468 - 283 and 701 - 516.
void TableViewTest::layoutFollowsClientSize_data() {
  QTest::addColumn<QSize>("client");
  QTest::addColumn<QList<QPoint>>("seats");     // X, Y of records 0..4
  QTest::addColumn<QList<QPoint>>("controls");  // LB_Man_Tarv, Panel1, LB_Kon, NGameB, LB_Man

  // smallerResizeSnapsBack expects the same seat 4 and NGameB places as this row; a change to the
  // layout has to update both.
  QTest::newRow("smallest client area") << QSize(675, 468)
                                        << QList<QPoint>{{270, 283}, {112, 234}, {202, 117}, {449, 93}, {505, 292}}
                                        << QList<QPoint>{{270, 433}, {24, 371}, {337, 234}, {507, 437}, {450, 375}};
  // Odd sizes: each quotient is truncated on its own (W/10 = 100, W/6 = 166, H/8 = 87).
  QTest::newRow("1001 x 701") << QSize(1001, 701)
                              << QList<QPoint>{{400, 516}, {166, 350}, {300, 175}, {666, 140}, {750, 437}}
                              << QList<QPoint>{{400, 666}, {24, 604}, {500, 350}, {751, 655}, {668, 561}};
}

void TableViewTest::layoutFollowsClientSize() {
  QFETCH(QSize, client);
  QFETCH(QList<QPoint>, seats);
  QFETCH(QList<QPoint>, controls);
  TTestProgram program;
  ShowMainWindow(program);
  TForm_m& form = program.Main();
  SetClientSize(form, client);

  for (int i = 0; i < 5; ++i) {
    const VisGamer& record = form.Table().SeatViews[static_cast<std::size_t>(i)];
    QCOMPARE(QPoint(record.X, record.Y), seats[i]);
    // The label is checked against its own seat's record, so it must have moved along with the
    // portrait.
    QCOMPARE(record.Label->pos(), QPoint(record.X + record.LabelDX, record.Y + record.LabelDY));
  }
  QCOMPARE(form.Table().LB_Man_Tarv->pos(), controls[0]);
  QCOMPARE(form.Table().Panel1->pos(), controls[1]);
  QCOMPARE(form.Table().LB_Kon->pos(), controls[2]);
  QCOMPARE(form.Table().NGameB->pos(), controls[3]);
  QCOMPARE(form.Table().LB_Man->pos(), controls[4]);
}

// The window first grows to 900 x 600, so that the places checked at the end can only come from a
// new layout after the snap, not from one left over from the start.
void TableViewTest::smallerResizeSnapsBack() {
  TTestProgram program;
  ShowMainWindow(program);
  TForm_m& form = program.Main();
  SetClientSize(form, QSize(900, 600));
  form.resize(400, 300);
  // The size may be put back by a later event, so this check retries while events run. The places
  // below are compared once, so they must be settled as soon as the table has its size.
  QTRY_COMPARE(form.Table().size(), QSize(MinClientWidth, MinClientHeight));
  QCOMPARE(QPoint(form.Table().SeatViews[4].X, form.Table().SeatViews[4].Y), QPoint(505, 292));
  QCOMPARE(form.Table().NGameB->pos(), QPoint(507, 437));
}

// For ranks 0 to 4 the picture is suit * 5 + rank + 1: the Jack of hearts gives 2 * 5 + 2 + 1 =
// 13.
void TableViewTest::cardBitmapId_data() {
  QTest::addColumn<int>("suit");
  QTest::addColumn<int>("rank");
  QTest::addColumn<int>("id");
  QTest::newRow("Ace of clubs") << 0 << 0 << 1;
  QTest::newRow("King of clubs") << 0 << 4 << 5;
  QTest::newRow("Ace of diamonds") << 1 << 0 << 6;
  QTest::newRow("Jack of hearts") << 2 << 2 << 13;
  QTest::newRow("King of spades") << 3 << 4 << 20;
  // Rank 5 has one picture for all suits. The plain formula would give 0 * 5 + 5 + 1 = 6 here, the
  // Ace of diamonds, yet 21 for suit 3, so both ends are tested.
  QTest::newRow("Joker of suit 0") << 0 << 5 << 21;
  QTest::newRow("Joker of suit 3") << 3 << 5 << 21;
}

void TableViewTest::cardBitmapId() {
  QFETCH(int, suit);
  QFETCH(int, rank);
  QFETCH(int, id);
  // The casts are needed because braces refuse to narrow an int to int8_t. The last value stays
  // the same in every row: only suit and rank vary.
  const Card card{static_cast<int8_t>(suit), static_cast<int8_t>(rank), 10};
  QCOMPARE(CardBitmapId(card), id);
}

void TableViewTest::paintShowsSeatsByDealState_data() {
  QTest::addColumn<int>("players");
  QTest::addColumn<int>("seat");
  QTest::addColumn<bool>("inDeal");
  QTest::addColumn<bool>("cardsOpen");
  QTest::addColumn<int>("shownCard");  // picture of the top card; 0: no cards, -1: no seat at all
  QTest::addColumn<QString>("heard");  // what a screen reader says of the table

  QTest::newRow("before a deal: portrait only") << 5 << 1 << false << false << 0 << QString();
  QTest::newRow("computer seat in a deal: backs")
      << 5 << 1 << true << false << CardBackBitmap << QStringLiteral("Диру: карты закрыты");
  QTest::newRow("computer seat after the deal: faces")
      << 5 << 3 << true << true << 21 << QStringLiteral("Дад: туз треф, король пик, джокер");
  QTest::newRow("human in a deal: faces")
      << 5 << 0 << true << false << 21 << QStringLiteral("Зуру: туз треф, король пик, джокер");
  // The seat is marked as in the deal with open cards, yet must stay undrawn and unheard: the
  // number of players decides first.
  QTest::newRow("seat out of play with three players") << 3 << 4 << true << true << -1 << QString();
}

// Writes the wanted state straight into the game, without playing a deal, then compares a grab of
// the table with the pictures themselves.
void TableViewTest::paintShowsSeatsByDealState() {
  QFETCH(int, players);
  QFETCH(int, seat);
  QFETCH(bool, inDeal);
  QFETCH(bool, cardsOpen);
  QFETCH(int, shownCard);
  QFETCH(QString, heard);
  TTestProgram program;
  ShowMainWindow(program);
  TForm_m& form = program.Main();
  TTableLimits limits = program.Settings().Limits();
  limits.Players = players;
  program.Session().MutableGame().ApplySettings(limits);
  TGamerTarv& gamer = program.Session().MutableGame().Seats[static_cast<std::size_t>(seat)];
  gamer.InDeal = inDeal;
  // The joker is third and so lies on top, which is why the face rows expect picture 21. The empty
  // fourth place must not be read out.
  gamer.Hand.Cards = {Card{0, 0, 11}, Card{3, 4, 10}, Card{0, 5, 11}, Card{}};
  // The callback changes nothing, since the game is already set up; the call is there to pass on
  // `cardsOpen`.
  program.Session().Restore([](TCardGameTarv&) {}, cardsOpen);

  const QImage shot = form.Table().grab().toImage();
  const VisGamer& record = form.Table().SeatViews[static_cast<std::size_t>(seat)];
  QCOMPARE(QAccessible::queryAccessibleInterface(&form.Table())->text(QAccessible::Description), heard);
  const QImage portrait = program.Windows->Bitmaps.Pixmap(record.Portrait, 1.0).toImage();
  // Only the top card is uncovered, so it is the one whose whole picture can be compared.
  const QPoint topCard(record.X + record.HandDX + 28, record.Y + record.HandDY + 8);
  const QRect topCardArea(topCard, QSize(71, 96));
  // A negative value is no picture number, so this case must leave before the Pixmap call below.
  if (shownCard < 0) {
    QVERIFY(IsBareTable(shot, QRect(QPoint(record.X, record.Y), portrait.size())));
    QVERIFY(IsBareTable(shot, topCardArea));
    return;
  }
  QVERIFY(Shows(shot, QPoint(record.X, record.Y), portrait));
  if (shownCard == 0) {
    // The hand holds cards in this case too, so a bare area proves that InDeal governs the
    // drawing.
    QVERIFY(IsBareTable(shot, topCardArea));
  } else {
    QVERIFY(Shows(shot, topCard, program.Windows->Bitmaps.Pixmap(shownCard, 1.0).toImage()));
  }
  // The money icon sits under the pot in every state.
  const QImage money = program.Windows->Bitmaps.Pixmap(MoneyBitmap, 1.0).toImage();
  QVERIFY(Shows(shot, form.Table().LB_Kon->pos() + QPoint(-10, 20), money));
}

// The pot and the decisions are numbers and words on the table; a reader says whose.
void TableViewTest::labelsTellScreenReadersWhatTheyShow() {
  TTestProgram program;
  ShowMainWindow(program);
  TForm_m& form = program.Main();
  const auto heard = [](QWidget* widget) {
    return QAccessible::queryAccessibleInterface(widget)->text(QAccessible::Name);
  };
  form.Table().LB_Kon->SetCaption(QStringLiteral("40"));
  form.Table().SeatViews[2].Label->SetCaption(QStringLiteral("Дам 5"));
  QCOMPARE(heard(&form.Table()), QStringLiteral("Карточный стол"));
  QCOMPARE(heard(form.Table().LB_Kon), QStringLiteral("Кон 40"));
  QCOMPARE(heard(form.Table().SeatViews[2].Label), QStringLiteral("Зурад: Дам 5"));
  // The seat's name is added for the reader only; the caption itself stays as it was set.
  QCOMPARE(form.Table().SeatViews[2].Label->Caption(), QStringLiteral("Дам 5"));
}

// Gives the labels texts and a colour that differ from the cleared state, so that each check after
// the new game proves a reset.
void TableViewTest::clearTableLabelsResetsTexts() {
  TTestProgram program(QByteArray("[Options]\nLang=0\n"));
  TForm_m& form = program.Main();
  form.Table().LB_ManMoney->SetCaption(QStringLiteral("Money 45"));
  form.Table().LB_Man->SetCaption(QStringLiteral("Winner is Dad"));
  form.Table().LB_Kon->SetCaption(QStringLiteral("12"));
  form.Table().LB_Man_Tarv->SetCaption(QStringLiteral("You have: 31"));
  for (VisGamer& record : form.Table().SeatViews) {
    record.Label->SetCaption(QStringLiteral("Drop\rI have 21"));
    record.Label->SetFontColour(Qt::red);
  }
  // A caption breaks lines with \r, while the label shows \n; Caption() must still return the \r
  // form.
  QCOMPARE(form.Table().SeatViews[2].Label->text(), QStringLiteral("Drop\nI have 21"));
  QCOMPARE(form.Table().SeatViews[2].Label->Caption(), QStringLiteral("Drop\rI have 21"));

  // A new game clears the table.
  program.Session().NewGame(program.Settings().Limits());

  // The money label keeps its word and the trailing space; the other labels become empty.
  QCOMPARE(form.Table().LB_ManMoney->Caption(), QStringLiteral("Money "));
  QCOMPARE(form.Table().LB_Man->Caption(), QString());
  QCOMPARE(form.Table().LB_Kon->Caption(), QString());
  QCOMPARE(form.Table().LB_Man_Tarv->Caption(), QString());
  for (const VisGamer& record : form.Table().SeatViews) {
    QCOMPARE(record.Label->Caption(), QString());
    QCOMPARE(record.Label->FontColour(), QColor(Qt::black));
  }
}

// Hovering a portrait tells whose seat it is, in the names of the moment; seats that are
// out of the game show no portrait and no name.
void TableViewTest::portraitsNameTheirSeats() {
  TTestProgram program(QByteArray("[Options]\nLang=0\nPlayers=4\n"));
  ShowMainWindow(program);
  TTableView& table = program.Main().Table();
  const auto hover = [&table](int seat) {
    const VisGamer& record = table.SeatViews[static_cast<std::size_t>(seat)];
    const QPoint at(record.X + 16, record.Y + 16);
    // The event is sent directly, so the test needs no real pointer and no hover delay.
    QHelpEvent help(QEvent::ToolTip, at, table.mapToGlobal(at));
    QApplication::sendEvent(&table, &help);
    // The tooltip text can still be that of an earlier hover, so it counts only if the table
    // accepted the event. Otherwise seat 4 could seem to answer "Dad".
    return help.isAccepted() ? QToolTip::text() : QString();
  };
  program.ApplyOptions([](GameSettings& options) { options.Players = 4; });
  QCOMPARE(hover(0), QStringLiteral("Zuru"));
  QCOMPARE(hover(3), QStringLiteral("Dad"));
  QCOMPARE(hover(4), QString());

  program.ApplyOptions([](GameSettings& options) { options.SetName(3, "Bob"); });
  QCOMPARE(hover(3), QStringLiteral("Bob"));

  // A name that looks like markup is shown as the text it is.
  for (const char* name : {"<b>x</b>", "<u>Zuru<b"}) {
    program.ApplyOptions([name](GameSettings& options) { options.SetName(3, name); });
    QTextDocument shown;
    // Reads the tooltip as rich text, as a markup-like string would be shown. An unescaped
    // "<b>x</b>" would come back as "x" and fail; the second name tries a tag that is never
    // closed.
    shown.setHtml(hover(3));
    QCOMPARE(shown.toPlainText(), QString::fromUtf8(name));
  }
}

QTEST_MAIN(TableViewTest)
#include "table_view_test.moc"
