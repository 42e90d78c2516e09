// The table in motion: with "Animate the table" off the table is the classic one, step for
// step; with it on, what moves, what a skip does, and what commands get meanwhile.
#include <QDir>
#include <QtTest>
#include <map>

#include "tests/ui/table_frames.h"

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
}  // namespace

class TableMotionTest : public QObject {
  Q_OBJECT

 private slots:
  void classicTableStepByStep_data();
  void classicTableStepByStep();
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
  const std::vector<TFrame> frames = PlayFrames(played, "", [](TTestProgram&) {});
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

QTEST_MAIN(TableMotionTest)
#include "table_motion_test.moc"
