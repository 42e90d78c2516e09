// SPDX-License-Identifier: GPL-3.0-or-later
#include <sys/stat.h>
#include <unistd.h>
#include <QMenu>
#include <QtTest>

#include "tests/settings/file_size_limit.h"
#include "tests/ui/table_script.h"

namespace {
constexpr std::string_view Aces = "AC AD AH";     // 77
constexpr std::string_view Hand21 = "AS KS 10H";  // 21
constexpr std::string_view Other21 = "AH KH 10S";
constexpr std::string_view Hand20 = "JC QC AD";  // 20

// A two-player deal waiting for the human: Diru dealt, nobody has acted.
void DealToHuman(TTestProgram& program) {
  StartGame(program, 1);
  ScriptDeal(program, {Hand21, Aces});
  program.Main().Table().NGameB->click();
  QCOMPARE(program.Session().Game().Current, program.Session().Game().Human);
}

// The name the user picks in the dialog; an empty one cancels it.
const QString TarvSav = QStringLiteral("tarv.sav");
const QString Cancel;

void Save(TTestProgram& program, const QString& file = TarvSav, std::initializer_list<bool> answers = {}) {
  program.Interaction.Files = {file};
  program.Interaction.Answers.assign(answers.begin(), answers.end());
  program.Main().MainMenu1.M_Save->trigger();
}

void Load(TTestProgram& program, const QString& file = TarvSav) {
  program.Interaction.Files = {file};
  program.Main().MainMenu1.M_Load->trigger();
}

// The files of the folder but the deal history's, which every run keeps beside the settings.
QStringList FilesBesideHistory(const QString& folder) {
  QStringList files = QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::System);
  files.removeIf([](const QString& file) { return file.startsWith(QStringLiteral("tarv.db")); });
  return files;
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
  for (const TGamerTarv& seat : program.Session().Game().Seats) {
    for (const Card& card : seat.Hand.Cards) cards << card.Suit << card.Rank << card.Points;
  }
  return cards;
}

}  // namespace

class SavedGameCommandsTest : public QObject {
  Q_OBJECT

 private slots:
  void roundTripInTheMiddleOfADeal();
  void roundTripWithPendingSvara();
  void overwriteQuestionAndBackup();
  void backupGoesToCurrentDirectory();
  void failedWriteKeepsTheOldGameUnderItsName();
  void backupThatCannotBeMadeIsAskedAbout_data();
  void backupThatCannotBeMadeIsAskedAbout();
  void danglingLinkIsReplacedNotFollowed();
  void cancelDoesNothing_data();
  void cancelDoesNothing();
  void saveToAFolderThatDoesNotExist();
  void saveOverAFolderLeavesItAlone();
  void loadRefusalsLeaveTheTable_data();
  void loadRefusalsLeaveTheTable();
  void loadedComputerTurnPlaysOn_data();
  void loadedComputerTurnPlaysOn();
};

void SavedGameCommandsTest::roundTripInTheMiddleOfADeal() {
  TTestProgram program(GameIni(2, 50));
  DealToHuman(program);
  TForm_m& form = program.Main();
  const QString file = program.Directory() + QStringLiteral("/game.sav");
  Save(program, file);

  QVERIFY(program.Interaction.Messages.isEmpty());
  QVERIFY(program.Interaction.Questions.empty());
  QCOMPARE(program.Interaction.FileRequests.size(), std::size_t{1});
  const auto& saveRequest = program.Interaction.FileRequests[0];
  QCOMPARE(saveRequest.Title, QStringLiteral("Save game"));
  QVERIFY(saveRequest.ForSave);
  QCOMPARE(saveRequest.DefaultSuffix, QStringLiteral("sav"));
  QCOMPARE(saveRequest.Filter, QStringLiteral("Tarv Save File(*.sav);;Any File(*.*)"));
  QCOMPARE(Contents(file).size(), 938);
  QCOMPARE(QString::fromStdString(program.Program().SaveFileName()), file);

  const TableSnapshot saved = TableSnapshot::Of(program);
  const QList<int> hands = Hands(program);

  // Play the deal out, and rename a player, before loading it back.
  form.Table().PL->click();
  form.Table().VS->click();
  QVERIFY(!program.Session().Game().DealActive);
  program.ApplyOptions([](GameSettings& options) { options.SetName(1, "Bob"); });
  Load(program, file);

  QCOMPARE(program.Interaction.FileRequests.size(), std::size_t{2});
  const auto& loadRequest = program.Interaction.FileRequests[1];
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
  QVERIFY(program.Session().Game().DealActive);
  QCOMPARE(program.Session().Game().SetNumber, 2);
}

void SavedGameCommandsTest::roundTripWithPendingSvara() {
  TTestProgram program(GameIni(3, 50));
  StartGame(program, 0);
  ScriptDeal(program, {Hand20, Hand21, Other21});
  TForm_m& form = program.Main();
  form.Table().NGameB->click();
  program.Interaction.Answers = {false};
  form.Table().VS->click();
  QVERIFY(program.Session().Game().SvaraPending);

  Save(program);
  QCOMPARE(Contents(program.Directory() + QStringLiteral("/tarv.sav")).size(), 938);
  const TableSnapshot saved = TableSnapshot::Of(program);

  ScriptSvaraDeal(program, {Aces, "10C JD KH"});
  form.Table().NGameB->click();
  QVERIFY(!program.Session().Game().SvaraPending);
  Load(program);
  QVERIFY(program.Interaction.Messages.isEmpty());
  QVERIFY(TableSnapshot::Of(program) == saved);
  QCOMPARE(form.Table().LB_Man->Caption(), QStringLiteral("Svara!  Zurad Diru"));
  QCOMPARE(program.Interaction.Questions.size(), std::size_t{1});  // the offer is not repeated

  // The re-deal seats the tied seats only.
  ScriptSvaraDeal(program, {Aces, "10C JD KH"});
  form.Table().NGameB->click();
  QVERIFY(!Seat(program, 0).InDeal);
  QCOMPARE(program.Session().Game().SvarasPlayed, 1);  // the counters come from the file too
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
  Save(program, TarvSav, {false});
  QCOMPARE(program.Interaction.Questions.size(), std::size_t{1});
  const auto& question = program.Interaction.Questions[0];
  QCOMPARE(question.Text, QStringLiteral("Rewrite file tarv.sav\rSave?"));
  QCOMPARE(question.Caption, QStringLiteral("Attention!"));
  QVERIFY(question.Icon == TQuestionIcon::Warning);
  QCOMPARE(Contents(sav), first);
  QCOMPARE(Contents(bak), QByteArray("an older backup"));

  Save(program, TarvSav, {true});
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

// The new game is written whole beside the old one before the old one is touched: a write
// that fails (here at a file size limit, as on a full disk) leaves the old game in its
// place, nothing else behind, and the message says where the old game is.
void SavedGameCommandsTest::failedWriteKeepsTheOldGameUnderItsName() {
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
    Save(program, TarvSav, {true});
  }
  QCOMPARE(program.Interaction.Messages,
           QStringList{"Can't write to file params\rThe previous game is still in tarv.sav"});
  QCOMPARE(program.Interaction.Errors.size(), 1);
  QVERIFY(program.Interaction.Errors[0].startsWith(QStringLiteral("tarv.sav")));
  QCOMPARE(Contents(sav), first);
  QCOMPARE(FilesBesideHistory(program.Directory()), (QStringList{"Tarv.ini", "tarv.sav"}));
  QVERIFY(TableSnapshot::Of(program) == before);
  QVERIFY(form.isVisible());

  // The program goes on: the next save works.
  program.Interaction.Clear();
  Save(program, TarvSav, {true});
  QVERIFY(program.Interaction.Messages.isEmpty());
  QCOMPARE(Contents(sav).size(), 938);
  QVERIFY(Contents(sav) != first);
  QCOMPARE(Contents(program.Directory() + QStringLiteral("/tarv.bak")), first);
}

// A backup that cannot be made (here a folder has its name) is told before anything is
// overwritten, and the player may still cancel.
void SavedGameCommandsTest::backupThatCannotBeMadeIsAskedAbout_data() {
  QTest::addColumn<int>("lang");
  QTest::addColumn<bool>("answer");
  QTest::addColumn<QString>("question");  // %1: the backup's full name
  QTest::addColumn<QString>("caption");
  const QString english = QStringLiteral("Can't make backup file %1\rSave without backup?");
  const QString russian = QStringLiteral("Не могу создать резервную копию %1\rЗаписать без резервной копии?");
  QTest::newRow("English, No") << 0 << false << english << "Attention!";
  QTest::newRow("English, Yes") << 0 << true << english << "Attention!";
  QTest::newRow("Russian, No") << 1 << false << russian << "Внимание!";
  QTest::newRow("Russian, Yes") << 1 << true << russian << "Внимание!";
}

void SavedGameCommandsTest::backupThatCannotBeMadeIsAskedAbout() {
  QFETCH(int, lang);
  QFETCH(bool, answer);
  QFETCH(QString, question);
  QFETCH(QString, caption);
  TTestProgram program(GameIni(2, 50, 1, 5, lang));
  DealToHuman(program);
  const QString sav = program.Directory() + QStringLiteral("/tarv.sav");
  const QString bak = program.Directory() + QStringLiteral("/tarv.bak");
  Save(program);
  const QByteArray first = Contents(sav);
  QVERIFY(QDir(program.Directory()).mkdir(QStringLiteral("tarv.bak")));
  program.Main().Table().PL->click();
  program.Interaction.Clear();

  Save(program, TarvSav, {true, answer});
  QCOMPARE(program.Interaction.Questions.size(), std::size_t{2});
  const auto& asked = program.Interaction.Questions[1];
  QCOMPARE(asked.Text, question.arg(bak));
  QCOMPARE(asked.Caption, caption);
  QVERIFY(asked.Icon == TQuestionIcon::Warning);
  QVERIFY(program.Interaction.Messages.isEmpty());
  QVERIFY(QFileInfo(bak).isDir());
  QCOMPARE(Contents(sav) == first, !answer);
  QCOMPARE(Contents(sav).size(), 938);
  QCOMPARE(FilesBesideHistory(program.Directory()), (QStringList{"Tarv.ini", "tarv.sav"}));
}

// A link planted as "tarv.sav" that leads nowhere is replaced by the saved game, never
// followed to create a file outside the folder.
void SavedGameCommandsTest::danglingLinkIsReplacedNotFollowed() {
  TTestProgram program(GameIni(2, 50));
  DealToHuman(program);
  QTemporaryDir elsewhere;
  const QString outside = elsewhere.filePath(QStringLiteral("planted.sav"));
  const QString sav = program.Directory() + QStringLiteral("/tarv.sav");
  QVERIFY(QFile::link(outside, sav));
  Save(program);
  QVERIFY(program.Interaction.Messages.isEmpty());
  QVERIFY(!QFileInfo::exists(outside));
  QVERIFY(!QFileInfo(sav).isSymLink());
  QCOMPARE(Contents(sav).size(), 938);
}

// Cancel in either dialog does nothing at all: no save, no load, no message, and the table
// stays as it is, whether or not "tarv.sav" exists. The dialogs offer "tarv.sav" first.
void SavedGameCommandsTest::cancelDoesNothing_data() {
  QTest::addColumn<bool>("saving");
  QTest::addColumn<bool>("tarvSavExists");
  QTest::newRow("Save, no tarv.sav") << true << false;
  QTest::newRow("Save, tarv.sav there") << true << true;
  QTest::newRow("Load, no tarv.sav") << false << false;
  QTest::newRow("Load, tarv.sav there") << false << true;
}

void SavedGameCommandsTest::cancelDoesNothing() {
  QFETCH(bool, saving);
  QFETCH(bool, tarvSavExists);
  TTestProgram program(GameIni(2, 50));
  DealToHuman(program);
  const QString sav = program.Directory() + QStringLiteral("/tarv.sav");
  if (tarvSavExists) Save(program);
  const QByteArray saved = Contents(sav);
  program.Main().Table().PL->click();  // the table now differs from the file
  const TableSnapshot before = TableSnapshot::Of(program);
  const QList<int> hands = Hands(program);
  const QStringList files = QDir(program.Directory()).entryList(QDir::AllEntries | QDir::Hidden | QDir::System);
  program.Interaction.Clear();

  if (saving) {
    Save(program, Cancel, {true});
  } else {
    Load(program, Cancel);
  }
  QCOMPARE(program.Interaction.FileRequests.size(), std::size_t{1});
  QCOMPARE(program.Interaction.FileRequests[0].StartPath, TarvSav);
  QVERIFY(program.Interaction.Messages.isEmpty());
  QVERIFY(program.Interaction.Errors.isEmpty());
  QVERIFY(program.Interaction.Questions.empty());
  QVERIFY(TableSnapshot::Of(program) == before);
  QCOMPARE(Hands(program), hands);
  QCOMPARE(Contents(sav), saved);
  QCOMPARE(QDir(program.Directory()).entryList(QDir::AllEntries | QDir::Hidden | QDir::System), files);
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

  // Only a file that was saved or loaded is remembered: the next dialog opens where the
  // last good one was, not in the folder where the save failed.
  const QString good = program.Directory() + QStringLiteral("/good.sav");
  Save(program, good);
  Save(program, file);
  Load(program, QString());
  QCOMPARE(program.Interaction.FileRequests.size(), std::size_t{4});
  QCOMPARE(program.Interaction.FileRequests[1].StartPath, TarvSav);
  QCOMPARE(program.Interaction.FileRequests[2].StartPath, good);
  QCOMPARE(program.Interaction.FileRequests[3].StartPath, good);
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

  QTest::newRow("no such file") << "missing"
                                << "Can't open file" << false;
  QTest::newRow("937 bytes") << "short"
                             << "Incorrect save file" << false;
  QTest::newRow("13th byte not zero") << "signature"
                                      << "Incorrect save file" << false;
  QTest::newRow("card of rank 7") << "card"
                                  << "Incorrect save file" << false;
  QTest::newRow("RingHead 0") << "ringhead"
                              << "Incorrect save file" << false;
  // Anything but a regular file is refused before it is read: a FIFO would block.
  QTest::newRow("a folder") << "folder"
                            << "Can't open file" << false;
  QTest::newRow("a FIFO") << "fifo"
                          << "Can't open file" << false;
  QTest::newRow("an I/O error") << "eio"
                                << "Can't read from file" << true;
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
  } else if (damage == QLatin1String("eio")) {
    QVERIFY(QFile::link(QStringLiteral("/proc/self/mem"), file));
  } else if (damage == QLatin1String("fifo")) {
    QCOMPARE(mkfifo(QFile::encodeName(file).constData(), 0600), 0);
  } else if (damage != QLatin1String("missing")) {
    Write(file, bytes);
  }

  const TableSnapshot before = TableSnapshot::Of(program);
  const QList<int> hands = Hands(program);
  program.Interaction.Clear();
  alarm(20);  // a load that blocks ends the run instead of hanging it
  Load(program, file);
  alarm(0);
  QCOMPARE(program.Interaction.Messages, QStringList{message + QLatin1Char(' ') + file});
  QCOMPARE(program.Interaction.Errors.size(), error ? 1 : 0);
  QVERIFY(TableSnapshot::Of(program) == before);
  QCOMPARE(Hands(program), hands);
}

// A file from elsewhere may stop on a computer seat: the computers play on at once.
void SavedGameCommandsTest::loadedComputerTurnPlaysOn_data() {
  QTest::addColumn<bool>("watched");
  QTest::addColumn<bool>("continued");  // by Continue the last game, not by Load
  QTest::newRow("loaded") << false << false;
  QTest::newRow("loaded, watched") << true << false;
  QTest::newRow("continued, watched") << true << true;
}

// A deal saved on a computer seat's turn goes on where it stopped: that seat acts at once,
// or, watched, after its pause like any other.
void SavedGameCommandsTest::loadedComputerTurnPlaysOn() {
  QFETCH(bool, watched);
  QFETCH(bool, continued);
  TTestProgram program(GameIni(2, 50) + (watched ? "[Table]\nWatchComputers=1\n" : ""));
  DealToHuman(program);
  TForm_m& form = program.Main();
  form.Table().PL->click();
  program.Session().MutableGame().Current = &Seat(program, 1);
  program.Session().MutableGame().SetNumber = 1;
  const QString file = continued ? QStringLiteral("lastgame.sav") : TarvSav;
  // Continue is greyed out until there is a last game.
  emit form.MainMenu1.Game1->menu()->aboutToShow();
  QVERIFY(!form.MainMenu1.M_Continue->isEnabled());
  Save(program, file);
  program.Session().MutableGame().Current = program.Session().MutableGame().Human;

  if (continued) {
    emit form.MainMenu1.Game1->menu()->aboutToShow();
    QVERIFY(form.MainMenu1.M_Continue->isEnabled());
    form.MainMenu1.M_Continue->trigger();
  } else {
    Load(program, file);
  }
  QVERIFY(program.Interaction.Messages.isEmpty());
  if (watched) {
    QCOMPARE(program.Program().Table().WaitingSeat(), 1);
    QCOMPARE(form.Table().LB_Man->Caption(), QStringLiteral("Now plays Diru"));
    QCOMPARE(Seat(program, 1).Money, 49);
    QTRY_COMPARE(program.Session().Game().Current, program.Session().Game().Human);
  }
  QCOMPARE(program.Session().Game().Current, program.Session().Game().Human);
  QCOMPARE(form.Table().LB_Man->Caption(), QStringLiteral("Now is your turn Zuru"));
  // Watched, the seat had not yet paid its bet when the game was saved.
  QCOMPARE(Seat(program, 1).Money, watched ? 48 : 47);
}

QTEST_MAIN(SavedGameCommandsTest)
#include "saved_game_commands_test.moc"
