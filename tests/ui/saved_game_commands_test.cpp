#include <QtTest>
#include <csignal>
#include <sys/resource.h>

#include "tests/ui/table_script.h"

namespace {
constexpr std::string_view Aces = "AC AD AH";     // 77
constexpr std::string_view Hand21 = "AS KS 10H";  // 21
constexpr std::string_view Other21 = "AH KH 10S";
constexpr std::string_view Hand20 = "JC QC AD";   // 20

// A two-player deal waiting for the human: Diru dealt, nobody has acted.
void DealToHuman(TTestProgram& program) {
  StartGame(program, 1);
  ScriptDeal(program, {Hand21, Aces});
  program.Main().Table().NGameB->click();
  QCOMPARE(program.Main().Session().Game().Current, program.Main().Session().Game().Human);
}

void Save(TTestProgram& program, const QString& file = QString(), std::initializer_list<bool> answers = {}) {
  program.Interaction.Files = {file};
  program.Interaction.Answers.assign(answers.begin(), answers.end());
  program.Main().MainMenu1.M_Save->trigger();
}

void Load(TTestProgram& program, const QString& file = QString()) {
  program.Interaction.Files = {file};
  program.Main().MainMenu1.M_Load->trigger();
}

QByteArray Contents(const QString& path) {
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void Write(const QString& path, const QByteArray& bytes) {
  QFile file(path);
  QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
  file.write(bytes);
}

QList<int> Hands(TTestProgram& program) {
  QList<int> cards;
  for (const TGamerTarv& seat : program.Main().Session().Game().Seats) {
    for (const Card& card : seat.Hand.Cards) cards << card.Suit << card.Rank << card.Points;
  }
  return cards;
}

// Makes every write of this process beyond `bytes` fail, as a full disk would.
class FileSizeLimit {
 public:
  explicit FileSizeLimit(rlim_t bytes) {
    getrlimit(RLIMIT_FSIZE, &saved_);
    previous_ = std::signal(SIGXFSZ, SIG_IGN);
    rlimit limit = saved_;
    limit.rlim_cur = bytes;
    setrlimit(RLIMIT_FSIZE, &limit);
  }
  ~FileSizeLimit() {
    setrlimit(RLIMIT_FSIZE, &saved_);
    std::signal(SIGXFSZ, previous_);
  }
  FileSizeLimit(const FileSizeLimit&) = delete;
  FileSizeLimit& operator=(const FileSizeLimit&) = delete;

 private:
  rlimit saved_{};
  void (*previous_)(int) = nullptr;
};
}  // namespace

class SavedGameCommandsTest : public QObject {
  Q_OBJECT

 private slots:
  void roundTripInTheMiddleOfADeal();
  void roundTripWithPendingSvara();
  void overwriteQuestionAndBackup();
  void backupGoesToCurrentDirectory();
  void failedWriteKeepsTheOldGameInTheBackup();
  void saveToAFolderThatDoesNotExist();
  void saveOverAFolderLeavesItAlone();
  void loadRefusalsLeaveTheTable_data();
  void loadRefusalsLeaveTheTable();
  void loadedComputerTurnPlaysOn();
};

void SavedGameCommandsTest::roundTripInTheMiddleOfADeal() {
  TTestProgram program(GameIni(2, 50));
  DealToHuman(program);
  TForm_m& form = program.Main();
  const QString longText(70, QLatin1Char('x'));
  SeatLabel(program, 3).SetCaption(longText);
  const QString file = program.Directory() + QStringLiteral("/game.sav");
  Save(program, file);

  QVERIFY(program.Interaction.Messages.isEmpty());
  QVERIFY(program.Interaction.Questions.empty());
  QCOMPARE(program.Interaction.FileRequests.size(), std::size_t{1});
  const TFileRequest& saveRequest = program.Interaction.FileRequests[0];
  QCOMPARE(saveRequest.Title, QStringLiteral("Save game"));
  QVERIFY(saveRequest.ForSave);
  QCOMPARE(saveRequest.DefaultSuffix, QStringLiteral("sav"));
  QCOMPARE(saveRequest.Filter, QStringLiteral("Tarv Save File(*.sav);;Any File(*.*)"));
  QCOMPARE(Contents(file).size(), 938);
  QCOMPARE(form.SaveFileName(), file);

  SeatLabel(program, 3).SetCaption(longText.left(59));
  const TableSnapshot saved = TableSnapshot::Of(program);
  const QList<int> hands = Hands(program);

  // Play the deal out, and rename a player, before loading it back.
  form.Table().PL->click();
  form.Table().VS->click();
  QVERIFY(!form.Session().Game().DealActive);
  program.Settings.SetName(1, "Bob");
  Load(program, file);

  QCOMPARE(program.Interaction.FileRequests.size(), std::size_t{2});
  const TFileRequest& loadRequest = program.Interaction.FileRequests[1];
  QCOMPARE(loadRequest.Title, QStringLiteral("Load game"));
  QVERIFY(!loadRequest.ForSave);
  QCOMPARE(loadRequest.StartPath, file);
  QVERIFY(program.Interaction.Messages.isEmpty());
  QVERIFY(TableSnapshot::Of(program) == saved);
  QCOMPARE(Hands(program), hands);
  QCOMPARE(form.Table().SeatViews[1].Name, QStringLiteral("Bob"));
  QCOMPARE(SeatLabel(program, 3).FontColour(), QColor(Qt::black));

  // The deal goes on from where it was saved.
  form.Table().PL->click();
  QCOMPARE(SeatLabels(program).mid(0, 2), (QStringList{"My bet 1 peso", "My bet 1 peso"}));
  QVERIFY(form.Session().Game().DealActive);
  QCOMPARE(form.Session().Game().SetNumber, 2);
}

void SavedGameCommandsTest::roundTripWithPendingSvara() {
  TTestProgram program(GameIni(3, 50));
  StartGame(program, 0);
  ScriptDeal(program, {Hand20, Hand21, Other21});
  TForm_m& form = program.Main();
  form.Table().NGameB->click();
  program.Interaction.Answers = {false};
  form.Table().VS->click();
  QVERIFY(form.Session().Game().SvaraPending);

  // Closing the dialog without a choice saves to tarv.sav in the current directory.
  Save(program);
  QCOMPARE(Contents(program.Directory() + QStringLiteral("/tarv.sav")).size(), 938);
  const TableSnapshot saved = TableSnapshot::Of(program);

  ScriptSvaraDeal(program, {Aces, "10C JD KH"});
  form.Table().NGameB->click();
  QVERIFY(!form.Session().Game().SvaraPending);
  Load(program);
  QVERIFY(program.Interaction.Messages.isEmpty());
  QVERIFY(TableSnapshot::Of(program) == saved);
  QCOMPARE(form.Table().LB_Man->Caption(), QStringLiteral("Svara!  Zurad Diru"));
  QCOMPARE(program.Interaction.Questions.size(), std::size_t{1});  // the offer is not repeated

  // The re-deal seats the tied seats only.
  ScriptSvaraDeal(program, {Aces, "10C JD KH"});
  form.Table().NGameB->click();
  QVERIFY(!Seat(program, 0).InDeal);
  QCOMPARE(form.Session().Game().SvarasPlayed, 1);  // the counters come from the file too
  QCOMPARE(form.Table().LB_Man->Caption(), QStringLiteral("Winner is Zurad"));
}

void SavedGameCommandsTest::overwriteQuestionAndBackup() {
  TTestProgram program(GameIni(2, 50));
  DealToHuman(program);
  TForm_m& form = program.Main();
  const QString sav = program.Directory() + QStringLiteral("/tarv.sav");
  const QString bak = program.Directory() + QStringLiteral("/tarv.bak");
  Save(program);
  const QByteArray first = Contents(sav);
  Write(bak, "an older backup");

  form.Table().PL->click();
  Save(program, QString(), {false});
  QCOMPARE(program.Interaction.Questions.size(), std::size_t{1});
  const auto& question = program.Interaction.Questions[0];
  QCOMPARE(question.Text, QStringLiteral("Rewrite file tarv.sav\rSave?"));
  QCOMPARE(question.Caption, QStringLiteral("Attention!"));
  QVERIFY(question.Icon == TQuestionIcon::Warning);
  QCOMPARE(Contents(sav), first);
  QCOMPARE(Contents(bak), QByteArray("an older backup"));

  Save(program, QString(), {true});
  QCOMPARE(Contents(bak), first);
  QCOMPARE(Contents(sav).size(), 938);
  QVERIFY(Contents(sav) != first);
  QVERIFY(program.Interaction.Messages.isEmpty());
}

void SavedGameCommandsTest::backupGoesToCurrentDirectory() {
  TTestProgram program(GameIni(2, 50));
  DealToHuman(program);
  QVERIFY(QDir(program.Directory()).mkdir(QStringLiteral("games")));
  const QString file = program.Directory() + QStringLiteral("/games/round.one.sav");
  Save(program, file);
  const QByteArray first = Contents(file);
  program.Main().Table().PL->click();
  Save(program, file, {true});
  QCOMPARE(program.Interaction.Questions[0].Text, QStringLiteral("Rewrite file %1\rSave?").arg(file));
  QCOMPARE(Contents(program.Directory() + QStringLiteral("/round.one.bak")), first);
  QVERIFY(!QFile::exists(program.Directory() + QStringLiteral("/games/round.one.bak")));
}

// Saving moves the old file aside before it writes; a failed write must not lose it.
void SavedGameCommandsTest::failedWriteKeepsTheOldGameInTheBackup() {
  TTestProgram program(GameIni(2, 50));
  DealToHuman(program);
  TForm_m& form = program.Main();
  const QString sav = program.Directory() + QStringLiteral("/tarv.sav");
  Save(program);
  const QByteArray first = Contents(sav);
  form.Table().PL->click();
  const TableSnapshot before = TableSnapshot::Of(program);
  {
    FileSizeLimit limit(100);
    Save(program, QString(), {true});
  }
  QCOMPARE(program.Interaction.Messages, QStringList{"Can't write to file params"});
  QCOMPARE(program.Interaction.Errors.size(), 1);
  QVERIFY(program.Interaction.Errors[0].startsWith(QStringLiteral("tarv.sav")));
  QCOMPARE(Contents(program.Directory() + QStringLiteral("/tarv.bak")), first);
  QVERIFY(!QFile::exists(sav));
  QVERIFY(TableSnapshot::Of(program) == before);
  QVERIFY(form.isVisible());

  // The program goes on: the next save works.
  Save(program);
  QCOMPARE(Contents(sav).size(), 938);
}

void SavedGameCommandsTest::saveToAFolderThatDoesNotExist() {
  TTestProgram program(GameIni(2, 50));
  DealToHuman(program);
  const QString file = program.Directory() + QStringLiteral("/no such folder/game.sav");
  const TableSnapshot before = TableSnapshot::Of(program);
  Save(program, file);
  QCOMPARE(program.Interaction.Messages, QStringList{QStringLiteral("Can't open file ") + file});
  QVERIFY(program.Interaction.Errors.isEmpty());
  QVERIFY(TableSnapshot::Of(program) == before);
}

void SavedGameCommandsTest::saveOverAFolderLeavesItAlone() {
  TTestProgram program(GameIni(2, 50));
  DealToHuman(program);
  QVERIFY(QDir(program.Directory()).mkdir(QStringLiteral("tarv.sav")));
  Save(program);
  QVERIFY(program.Interaction.Questions.empty());
  QCOMPARE(program.Interaction.Messages, QStringList{"Can't open file tarv.sav"});
  QVERIFY(QFileInfo(program.Directory() + QStringLiteral("/tarv.sav")).isDir());
  QVERIFY(!QFile::exists(program.Directory() + QStringLiteral("/tarv.bak")));
}

void SavedGameCommandsTest::loadRefusalsLeaveTheTable_data() {
  QTest::addColumn<QString>("damage");
  QTest::addColumn<QString>("message");  // followed by a blank and the file's name
  QTest::addColumn<bool>("error");       // the error display comes first

  QTest::newRow("no such file") << "missing" << "Can't open file" << false;
  QTest::newRow("937 bytes") << "short" << "Incorrect save file" << false;
  QTest::newRow("13th byte not zero") << "signature" << "Incorrect save file" << false;
  QTest::newRow("card of rank 7") << "card" << "Incorrect save file" << false;
  QTest::newRow("RingHead 0") << "ringhead" << "Incorrect save file" << false;
  QTest::newRow("a folder") << "folder" << "Can't read from file" << true;
}

void SavedGameCommandsTest::loadRefusalsLeaveTheTable() {
  QFETCH(QString, damage);
  QFETCH(QString, message);
  QFETCH(bool, error);
  TTestProgram program(GameIni(2, 50));
  DealToHuman(program);
  const QString good = program.Directory() + QStringLiteral("/good.sav");
  Save(program, good);
  QByteArray bytes = Contents(good);
  QCOMPARE(bytes.size(), 938);
  program.Main().Table().PL->click();  // the table now differs from the file

  const QString file = program.Directory() + QStringLiteral("/bad.sav");
  if (damage == QLatin1String("short")) bytes.chop(1);
  if (damage == QLatin1String("signature")) bytes[12] = '!';
  if (damage == QLatin1String("card")) bytes[374 + 104 + 44 + 1] = 7;
  if (damage == QLatin1String("ringhead")) bytes.replace(374 + 88, 4, QByteArray(4, '\0'));
  if (damage == QLatin1String("folder")) {
    QVERIFY(QDir(program.Directory()).mkdir(QStringLiteral("bad.sav")));
  } else if (damage != QLatin1String("missing")) {
    Write(file, bytes);
  }

  const TableSnapshot before = TableSnapshot::Of(program);
  const QList<int> hands = Hands(program);
  program.Interaction.Clear();
  Load(program, file);
  QCOMPARE(program.Interaction.Messages, QStringList{message + QLatin1Char(' ') + file});
  QCOMPARE(program.Interaction.Errors.size(), error ? 1 : 0);
  QVERIFY(TableSnapshot::Of(program) == before);
  QCOMPARE(Hands(program), hands);
}

// A file from elsewhere may stop on a computer seat: the computers play on at once.
void SavedGameCommandsTest::loadedComputerTurnPlaysOn() {
  TTestProgram program(GameIni(2, 50));
  DealToHuman(program);
  TForm_m& form = program.Main();
  form.Table().PL->click();
  form.Session().Game().Current = &Seat(program, 1);
  form.Session().Game().SetNumber = 1;
  Save(program);
  form.Session().Game().Current = form.Session().Game().Human;

  Load(program);
  QVERIFY(program.Interaction.Messages.isEmpty());
  QCOMPARE(form.Session().Game().Current, form.Session().Game().Human);
  QCOMPARE(form.Table().LB_Man->Caption(), QStringLiteral("Now is your turn Zuru"));
  QCOMPARE(Seat(program, 1).Money, 47);
}

QTEST_MAIN(SavedGameCommandsTest)
#include "saved_game_commands_test.moc"
