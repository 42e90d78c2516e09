// SPDX-License-Identifier: GPL-3.0-or-later
// The table in motion: with "Animate the table" off the table is the classic one, step for
// step; with it on, what moves, what a skip does, and what commands get meanwhile.
#include <QAccessible>
#include <QDir>
#include <QMenu>
#include <QtTest>
#include <map>

#include "game/table_sound.h"
#include "tests/ui/table_frames.h"
#include "ui/bitmaps.h"
#include "ui/table_motion.h"
#include "ui/timings.h"
#include "ui/utf8_text.h"

namespace {
// The classic table after each step of the scenarios, as drawn before the table could
// move. A change of the table's look changes them: the failing step's picture is written
// to the temporary folder, to be looked at before its new digest is taken.
const std::map<QString, QByteArray> ClassicDigests{
    {"bets and an open / new game", "9ca8ef734ce0a894"},
    {"bets and an open / dealt, the computers bet", "cd355dfa4f560123"},
    {"bets and an open / raised", "3d575df02abf1876"},
    {"bets and an open / played, a computer opens", "0b01f6ed824669ea"},
    {"bets and an open / next deal", "c35698e2f72f534e"},
    {"a drop / dealt", "50237b6bade25a42"},
    {"a drop / dropped", "42fed21e689d83bc"},
    {"a Svara joined / dealt", "c343b55c3cc0a6e5"},
    {"a Svara joined / svara joined", "72ec60a225598111"},
    {"a Svara joined / re-dealt", "df2b27958925a705"},
    {"watched / dealt, the first seat waits", "4f26ab3de0d0fe5f"},
    {"watched / the second waits", "3dcf988eff0ee12d"},
    {"watched / the third waits", "44a9c559865c85c0"},
    {"watched / the human's turn", "cd355dfa4f560123"},
    {"grown / dealt", "5ac68be309b72b58"},
    {"grown / svara", "5695a37f94eec693"},
};

QString FrameKey(const char* scenario, const QString& step) { return QString::fromLatin1(scenario) + " / " + step; }

// Every step of a scenario as the classic table drew it.
void CompareWithClassic(const TFrameScenario& played, const std::vector<TFrame>& frames) {
  QStringList differing;
  for (const TFrame& frame : frames) {
    const QString key = FrameKey(played.Name, frame.Step);
    const QByteArray digest = PixelDigest(frame.Picture);
    const auto expected = ClassicDigests.find(key);
    if (expected != ClassicDigests.end() && expected->second == digest) continue;
    const QString file = QDir::temp().filePath(QString(key).replace(QRegularExpression("[^A-Za-z0-9]+"), "-") + ".png");
    frame.Picture.save(file);
    differing.append(QStringLiteral("{\"%1\", \"%2\"} in %3").arg(key, QString::fromLatin1(digest), file));
  }
  QVERIFY2(differing.isEmpty(), qPrintable("the table differs from the classic one:\n" + differing.join('\n')));
}

// Ends every move the way a skip does, and those that the steps it lets go on bring.
void FinishMoves(TTestProgram& program) {
  TTableView& table = program.Main().Table();
  for (int i = 0; i < 100 && table.Moving(); ++i) table.FinishMotion();
  QVERIFY(!table.Moving());
}

QByteArray Animated(int players, int money = 50, bool watch = false) {
  return GameIni(players, money) + QStringLiteral("[Table]\nAnimateTable=1\nWatchComputers=%1\n").arg(watch).toLatin1();
}

// The table at its present size, drawn at a device pixel ratio.
QImage Drawn(TTableView& table, qreal ratio) {
  QImage picture(table.size() * ratio, QImage::Format_ARGB32_Premultiplied);
  picture.setDevicePixelRatio(ratio);
  picture.fill(Qt::transparent);
  table.render(&picture);
  return picture;
}

bool IsBare(const QImage& shot, const QRect& area) {
  for (int y = area.top(); y <= area.bottom(); y += 3) {
    for (int x = area.left(); x <= area.right(); x += 3) {
      if (shot.pixelColor(x, y) != TableGreen) return false;
    }
  }
  return true;
}

// Ends the moves, one by one, until one of this kind runs.
bool MoveUntil(TTestProgram& program, TMoveKind kind) {
  TTableMotion& motion = program.Main().Table().Motion();
  for (int i = 0; i < 50 && motion.Running(); ++i) {
    if (motion.Moves().front().Kind == kind) return true;
    motion.Seek(motion.Moves().front().Duration);
  }
  return false;
}

// Records the sounds the table asks for.
struct TSoundRecorder final : TSoundOutput {
  void Play(TTableSound sound) override { Heard.push_back(sound); }
  std::vector<TTableSound> Heard;
};
}  // namespace

class TableMotionTest : public QObject {
  Q_OBJECT

 private slots:
  void classicTableStepByStep_data();
  void classicTableStepByStep();
  void finishedMovesLeaveTheClassicTable_data();
  void finishedMovesLeaveTheClassicTable();
  void eachMoveDrawsOnlyWhereItMoves_data();
  void eachMoveDrawsOnlyWhereItMoves();
  void movesShowWhatHappens();
  void commandsDuringAMoveAsBetweenTurns_data();
  void commandsDuringAMoveAsBetweenTurns();
  void clickOrSpaceEndsTheMove();
  void watchingWaitsForTheMoveToo();
  void movesEndByThemselvesAndThenNothingPaints();
  void choicesAreCheckableItemsKeptInTheFile();
};

void TableMotionTest::classicTableStepByStep_data() {
  QTest::addColumn<int>("scenario");
  for (std::size_t i = 0; i < FrameScenarios().size(); ++i) {
    QTest::newRow(FrameScenarios()[i].Name) << static_cast<int>(i);
  }
}

void TableMotionTest::classicTableStepByStep() {
  QFETCH(int, scenario);
  const TFrameScenario& played = FrameScenarios()[static_cast<std::size_t>(scenario)];
  CompareWithClassic(played, PlayFrames(played, "", [](TTestProgram&) {}));
}

void TableMotionTest::finishedMovesLeaveTheClassicTable_data() { classicTableStepByStep_data(); }

// With the table animated, each step's moves, once finished, leave the classic table.
void TableMotionTest::finishedMovesLeaveTheClassicTable() {
  QFETCH(int, scenario);
  const TFrameScenario& played = FrameScenarios()[static_cast<std::size_t>(scenario)];
  CompareWithClassic(played, PlayFrames(played, "AnimateTable=1\n", FinishMoves));
}

void TableMotionTest::eachMoveDrawsOnlyWhereItMoves_data() {
  QTest::addColumn<int>("kind");
  QTest::addColumn<bool>("grown");
  QTest::addColumn<qreal>("ratio");
  const std::pair<const char*, TMoveKind> kinds[] = {{"deal", TMoveKind::Deal},
                                                     {"payment", TMoveKind::Payment},
                                                     {"turn", TMoveKind::Turn},
                                                     {"pot won", TMoveKind::PotWon},
                                                     {"pot kept", TMoveKind::PotKept}};
  for (const auto& [name, kind] : kinds) {
    QTest::addRow("%s, classic", name) << static_cast<int>(kind) << false << 1.0;
    QTest::addRow("%s, grown, ratio 2", name) << static_cast<int>(kind) << true << 2.0;
  }
}

// Every frame of every move, at any scale and pixel ratio, differs from the table at rest
// only inside the area the move repaints (and in the pot's number, which counts up).
void TableMotionTest::eachMoveDrawsOnlyWhereItMoves() {
  QFETCH(int, kind);
  QFETCH(bool, grown);
  QFETCH(qreal, ratio);
  const auto moveKind = static_cast<TMoveKind>(kind);
  const bool svara = moveKind == TMoveKind::PotKept;
  TTestProgram program(Animated(2) + (grown ? "GrowWithWindow=1\n" : ""));
  program.Main().BlinkTimer().stop();
  StartGame(program, 0);
  if (grown) SetClientSize(program.Main(), QSize(1300, 1000));
  ScriptDeal(program,
             {svara ? table_frames::Hand20 : table_frames::Aces, svara ? table_frames::Other20 : table_frames::Hand21});
  TTableView& table = program.Main().Table();
  table.NGameB->click();
  if (moveKind == TMoveKind::Turn || moveKind == TMoveKind::PotWon || moveKind == TMoveKind::PotKept) {
    FinishMoves(program);
    table.VS->click();
  }
  QVERIFY(MoveUntil(program, moveKind));

  const int duration = table.Motion().Moves().front().Duration;
  for (const int time : {0, duration / 3, duration * 2 / 3, duration - 1}) {
    table.Motion().Seek(time);
    const QImage frame = Drawn(table, ratio);
    const QRegion area = table.MotionArea() + table.LB_Kon->geometry();
    const std::deque<TMove> moves = table.Motion().Moves();
    table.Motion().Clear();
    const QImage rest = Drawn(table, ratio);
    int differing = 0;
    for (int y = 0; y < frame.height(); ++y) {
      const auto* drawn = reinterpret_cast<const QRgb*>(frame.constScanLine(y));
      const auto* resting = reinterpret_cast<const QRgb*>(rest.constScanLine(y));
      if (std::equal(drawn, drawn + frame.width(), resting)) continue;
      for (int x = 0; x < frame.width(); ++x) {
        if (drawn[x] == resting[x]) continue;
        ++differing;
        const QPoint at(qFloor(x / ratio), qFloor(y / ratio));
        QVERIFY2(
            area.contains(at),
            qPrintable(
                QStringLiteral("at %1 ms: (%2, %3) drawn outside the moving area").arg(time).arg(at.x()).arg(at.y())));
      }
    }
    QVERIFY2(differing > 0, qPrintable(QStringLiteral("nothing moves at %1 ms").arg(time)));
    for (const TMove& move : moves) table.Motion().Add(move);
  }
}

// What the moves show: cards leave the dealer, a bet leaves its seat while the pot counts
// it in (screen readers hear the pot as it is), hands turn, and the pot goes to its winner.
void TableMotionTest::movesShowWhatHappens() {
  TTestProgram program(Animated(2));
  program.Main().BlinkTimer().stop();
  StartGame(program, 0);
  ScriptDeal(program, {table_frames::Aces, table_frames::Hand21});
  TForm_m& form = program.Main();
  TTableView& table = form.Table();
  const TBitmaps& bitmaps = program.Windows->Bitmaps;
  const VisGamer& human = table.SeatViews[0];
  const VisGamer& diru = table.SeatViews[1];
  // Seat 1's hand, short of the mark round its portrait.
  const QRect diruHand(QPoint(diru.X + diru.HandDX, diru.Y + diru.HandDY), QSize(90, 104));
  table.NGameB->click();

  table.Motion().Seek(0);
  QImage shot = table.grab().toImage();
  QVERIFY(IsBare(shot, diruHand));
  // The first card leaves the dealer's portrait (its upper part: the label "Dealer" covers the rest).
  QVERIFY(Shows(shot, QPoint(human.X + 16 - 35, human.Y + 16 - 48),
                bitmaps.Pixmap(CardBackBitmap, 1.0).toImage().copy(0, 0, 71, 36)));

  QVERIFY(MoveUntil(program, TMoveKind::Payment));
  table.Motion().Seek(0);
  shot = table.grab().toImage();
  QVERIFY(!IsBare(shot, diruHand));
  QVERIFY(Shows(shot, QPoint(diru.X, diru.Y), bitmaps.Pixmap(MoneyBitmap, 1.0).toImage()));
  QCOMPARE(table.LB_Kon->text(), QStringLiteral("2"));
  QCOMPARE(table.LB_Kon->Caption(), QStringLiteral("3"));
  QCOMPARE(QAccessible::queryAccessibleInterface(table.LB_Kon)->text(QAccessible::Name), QStringLiteral("Kon 3"));
  table.Motion().Seek(PaymentMotion - 1);
  QCOMPARE(table.LB_Kon->text(), QStringLiteral("2"));
  // The bet passes under its seat's label, which reads as it does at rest.
  const QRect label = diru.Label->geometry();
  for (const int time : {PaymentMotion / 8, PaymentMotion / 4, PaymentMotion / 2}) {
    table.Motion().Seek(time);
    QVERIFY(table.MotionArea().intersects(label));
    const QImage moving = table.grab(label).toImage();
    const std::deque<TMove> moves = table.Motion().Moves();
    table.Motion().Clear();
    QCOMPARE(table.grab(label).toImage(), moving);
    for (const TMove& move : moves) table.Motion().Add(move);
  }
  FinishMoves(program);
  QCOMPARE(table.LB_Kon->text(), QStringLiteral("3"));
  QCOMPARE(table.LB_Man->Caption(), QStringLiteral("Now is your turn Zuru"));

  table.VS->click();
  QVERIFY(MoveUntil(program, TMoveKind::Turn));
  // The money and the result are told as the pot goes to the winner, not before.
  const QString won = Utf8(program.Program().Table().Money());
  table.Motion().Seek(0);
  const QPoint topCard(diru.X + diru.HandDX + 28, diru.Y + diru.HandDY + 8);
  QVERIFY(Shows(table.grab().toImage(), topCard, bitmaps.Pixmap(CardBackBitmap, 1.0).toImage()));
  table.Motion().Seek(TurnMotion - 1);
  QVERIFY(!Shows(table.grab().toImage(), topCard, bitmaps.Pixmap(CardBackBitmap, 1.0).toImage()));
  QVERIFY(table.LB_ManMoney->Caption() != won);
  QCOMPARE(table.LB_Man->Caption(), QStringLiteral("Now is your turn Zuru"));

  QVERIFY(MoveUntil(program, TMoveKind::PotWon));
  QCOMPARE(table.LB_ManMoney->Caption(), won);
  QCOMPARE(table.LB_Man->Caption(), QStringLiteral("Winner is Zuru"));
  table.Motion().Seek(PotMotion - 1);
  QVERIFY(Shows(table.grab().toImage(), QPoint(human.X, human.Y), bitmaps.Pixmap(MoneyBitmap, 1.0).toImage()));
}

void TableMotionTest::commandsDuringAMoveAsBetweenTurns_data() {
  QTest::addColumn<int>("stage");
  QTest::addColumn<QStringList>("answers");  // to Play, Drop, Open and Deal
  const QStringList betweenTurns{"Zuru Not your turn", "Not your turn", "Zuru Not your turn",
                                 "Zuru Please end current game"};
  QTest::newRow("cards dealt, a computer seat next") << 0 << betweenTurns;
  QTest::newRow("a bet moving, the human next") << 1 << betweenTurns;
  QTest::newRow("the pot on its way to the winner") << 2 << betweenTurns;
}

// While the table moves, play waits, and the human's commands get the answers they get
// between two computer turns; nothing on the table changes.
void TableMotionTest::commandsDuringAMoveAsBetweenTurns() {
  QFETCH(int, stage);
  QFETCH(QStringList, answers);
  TTestProgram program(Animated(2));
  StartGame(program, 0);
  ScriptDeal(program, {table_frames::Aces, table_frames::Hand21});
  TForm_m& form = program.Main();
  TTableView& table = form.Table();
  table.NGameB->click();
  if (stage == 1) QVERIFY(MoveUntil(program, TMoveKind::Payment));
  if (stage == 2) {
    FinishMoves(program);
    table.VS->click();
    QVERIFY(MoveUntil(program, TMoveKind::PotWon));
  }
  QVERIFY(table.Moving());
  QVERIFY(form.WaitingForComputer());
  const TableSnapshot before = TableSnapshot::Of(program);
  QTest::keyClick(&form, Qt::Key_F3);
  QTest::keyClick(&form, Qt::Key_F4);
  QTest::keyClick(&form, Qt::Key_F5);
  QTest::keyClick(&form, Qt::Key_F2);
  QCOMPARE(program.Interaction.Messages, answers);
  QVERIFY(TableSnapshot::Of(program) == before);
  QVERIFY(table.Moving());
}

// A click on the table or the space bar ends the running move at once, and play goes on
// to its next step; Space decides nothing.
void TableMotionTest::clickOrSpaceEndsTheMove() {
  TTestProgram program(Animated(4));
  StartGame(program, 0);
  ScriptDeal(program, {table_frames::Kings, table_frames::Hand21, table_frames::Clubs30, table_frames::Diamonds30});
  TForm_m& form = program.Main();
  TTableView& table = form.Table();
  const QString bet = QStringLiteral("My bet 1 peso");
  table.NGameB->click();
  QCOMPARE(table.Motion().Moves().front().Kind, TMoveKind::Deal);
  // The status line names the next seat once the cards are in the hands.
  QCOMPARE(table.LB_Man->Caption(), QString());
  QTest::mouseClick(&table, Qt::LeftButton, {}, QPoint(600, 60));
  QCOMPARE(SeatLabels(program).mid(1, 3), (QStringList{bet, "", ""}));
  QCOMPARE(table.Motion().Moves().front().Kind, TMoveKind::Payment);
  QTest::keyClick(&form, Qt::Key_Space);
  QTest::keyClick(&form, Qt::Key_Space);
  QCOMPARE(SeatLabels(program).mid(1, 3), (QStringList{bet, bet, bet}));
  QTest::keyClick(&form, Qt::Key_Space);
  QVERIFY(!table.Moving());
  QVERIFY(!form.WaitingForComputer());
  QCOMPARE(table.LB_Man->Caption(), QStringLiteral("Now is your turn Zuru"));
  QTest::keyClick(&form, Qt::Key_Space);
  QCOMPARE(SeatLabels(program)[0], QStringLiteral("Dealer"));
  QVERIFY(program.Interaction.Messages.isEmpty());
}

// Watching and moving wait together: a seat acts once its move is over and its pause has
// passed; a skip ends both.
void TableMotionTest::watchingWaitsForTheMoveToo() {
  TTestProgram program(Animated(4, 50, true));
  StartGame(program, 0);
  ScriptDeal(program, {table_frames::Kings, table_frames::Hand21, table_frames::Clubs30, table_frames::Diamonds30});
  TForm_m& form = program.Main();
  TTableView& table = form.Table();
  table.NGameB->click();
  table.FinishMotion();
  QVERIFY(form.WaitingForComputer());
  QCOMPARE(SeatLabels(program)[1], QString());
  QTRY_COMPARE_WITH_TIMEOUT(SeatLabels(program)[1], QStringLiteral("My bet 1 peso"), 5000);
  QVERIFY(table.Moving());
  QTest::keyClick(&form, Qt::Key_Space);
  QCOMPARE(SeatLabels(program)[2], QStringLiteral("My bet 1 peso"));
  QVERIFY(form.WaitingForComputer());
}

// Left alone, the moves run in real time and end; then play waits for the human, and the
// table, its blinking stopped, is not painted again.
void TableMotionTest::movesEndByThemselvesAndThenNothingPaints() {
  TTestProgram program(Animated(4));
  StartGame(program, 0);
  program.Main().BlinkTimer().stop();
  ScriptDeal(program, {table_frames::Kings, table_frames::Hand21, table_frames::Clubs30, table_frames::Diamonds30});
  TTableView& table = program.Main().Table();
  table.NGameB->click();
  QTRY_VERIFY_WITH_TIMEOUT(!table.Moving() && !program.Main().WaitingForComputer(), 10000);
  QCOMPARE(table.LB_Man->Caption(), QStringLiteral("Now is your turn Zuru"));

  struct TPaintCounter : QObject {
    int Paints = 0;
    bool eventFilter(QObject*, QEvent* event) override {
      if (event->type() == QEvent::Paint) ++Paints;
      return false;
    }
  } counter;
  QTest::qWait(50);
  table.installEventFilter(&counter);
  QTest::qWait(400);
  QCOMPARE(counter.Paints, 0);
}

// Both choices are checkable items among the table's choices after Exit in the Game menu, off until turned on, and
// kept in the settings file; the sounds are asked for only while they are on.
void TableMotionTest::choicesAreCheckableItemsKeptInTheFile() {
  TSoundRecorder sounds;
  {
    TTestProgram program(GameIni(2, 50));
    program.Program().SetSoundOutput(&sounds);
    TForm_m& form = program.Main();
    const QList<QAction*> items = form.MainMenu1.Game1->menu()->actions();
    const qsizetype animate = items.indexOf(form.MainMenu1.M_AnimateTable);
    QVERIFY(animate > items.indexOf(form.MainMenu1.ExitGame));
    QCOMPARE(items.mid(animate, 2), (QList<QAction*>{form.MainMenu1.M_AnimateTable, form.MainMenu1.M_Sounds}));
    for (QAction* item : items.mid(animate, 2)) {
      QVERIFY(item->isCheckable());
      QVERIFY(!item->isChecked());
    }
    StartGame(program, 0);
    ScriptDeal(program, {table_frames::Aces, table_frames::Hand21});
    form.Table().NGameB->click();
    QVERIFY(!form.Table().Moving());
    QVERIFY(sounds.Heard.empty());
    form.Table().UP->click();

    form.MainMenu1.M_AnimateTable->trigger();
    form.MainMenu1.M_Sounds->trigger();
    QCOMPARE(ReadTableOptions(program.Program().SettingsFile()), (TTableOptions{false, false, true, true}));
    form.Table().NGameB->click();
    QVERIFY(form.Table().Moving());
    QCOMPARE(sounds.Heard.front(), TTableSound::Deal);
    // Turned off during a move: the move ends, and play goes on as on the classic table.
    form.MainMenu1.M_AnimateTable->trigger();
    QVERIFY(!form.Table().Moving());
    QVERIFY(!form.WaitingForComputer());
    QVERIFY(program.Interaction.Errors.isEmpty());
    const QByteArray kept = [&] {
      QFile file(QDir(program.Directory()).filePath("Tarv.ini"));
      file.open(QIODevice::ReadOnly);
      return file.readAll();
    }();
    TTestProgram again(kept);
    QVERIFY(!again.Main().MainMenu1.M_AnimateTable->isChecked());
    QVERIFY(again.Main().MainMenu1.M_Sounds->isChecked());
  }
}

QTEST_MAIN(TableMotionTest)
#include "table_motion_test.moc"
