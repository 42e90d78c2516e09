// SPDX-License-Identifier: GPL-3.0-or-later
// The boxes of the production interaction show every text as the text it is, whatever
// name or file name it holds.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QFileDialog>
#include <QLabel>
#include <QMessageBox>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>
#include <array>
#include <atomic>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <thread>

#include "ui/qt_user_interaction.h"

class QtUserInteractionTest : public QObject {
  Q_OBJECT

 private slots:
  void textsAreShownAsText_data();
  void textsAreShownAsText();
  void imageNamedInAFileNameIsNeverLoaded();
  void fileSavedInAFolderNotUtf8KeepsItsBytes();
};

namespace {

// What the next box showed: its text format and the text of its label (when that is plain
// text); it is then closed with Yes.
struct TShownBox {
  Qt::TextFormat Format = Qt::AutoText;
  QString Text;
  bool Seen = false;
};

std::shared_ptr<TShownBox> Watch() {
  auto shown = std::make_shared<TShownBox>();
  auto* poll = new QTimer;
  QObject::connect(poll, &QTimer::timeout, poll, [poll, shown] {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    if (box == nullptr) return;
    shown->Seen = true;
    shown->Format = box->textFormat();
    if (const auto* label = box->findChild<QLabel*>(QStringLiteral("qt_msgbox_label"))) {
      shown->Text = label->textFormat() == Qt::PlainText ? label->text() : QStringLiteral("(not plain)");
    }
    box->done(QMessageBox::Yes);
    poll->deleteLater();
  });
  poll->start(10);
  return shown;
}

}  // namespace

void QtUserInteractionTest::textsAreShownAsText_data() {
  QTest::addColumn<QByteArray>("text");
  QTest::addColumn<QString>("shown");
  QTest::newRow("a name of the options") << QByteArray("<u>Zuru<b is not a name") << "<u>Zuru<b is not a name";
  QTest::newRow("a saved game's name") << QByteArray("Can't open file <img src=f>.sav\rOld game in <b>x</b>")
                                       << "Can't open file <img src=f>.sav\nOld game in <b>x</b>";
  QTest::newRow("an entity") << QByteArray("&lt;Zuru&gt;") << "&lt;Zuru&gt;";
}

void QtUserInteractionTest::textsAreShownAsText() {
  QFETCH(QByteArray, text);
  QFETCH(QString, shown);
  TQtUserInteraction interaction;
  const std::array<std::function<void()>, 3> boxes{
      [&] { interaction.ShowMessage(text.toStdString()); },
      [&] { QVERIFY(interaction.Ask(text.toStdString(), "<b>Attention</b>", TQuestionIcon::Warning)); },
      [&] { interaction.ShowError(text.toStdString()); },
  };
  for (const auto& show : boxes) {
    const std::shared_ptr<TShownBox> box = Watch();
    show();
    QVERIFY(box->Seen);
    QCOMPARE(box->Format, Qt::PlainText);
    QCOMPARE(box->Text, shown);
  }
}

// A saved game named "<img src=f>.sav" beside a FIFO "f": shown as markup, the box would
// read the FIFO for its image and wait for a writer for ever. A watchdog writes to it after
// a while, so that a failure ends instead of hanging.
void QtUserInteractionTest::imageNamedInAFileNameIsNeverLoaded() {
  QTemporaryDir folder;
  QVERIFY(folder.isValid());
  const QByteArray fifo = QFile::encodeName(folder.filePath(QStringLiteral("f")));
  QCOMPARE(::mkfifo(fifo.constData(), 0600), 0);
  const QString before = QDir::currentPath();
  QVERIFY(QDir::setCurrent(folder.path()));
  std::atomic<bool> done{false}, rescued{false};
  std::thread watchdog([&] {
    for (int waited = 0; !done; ++waited) {
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
      if (waited < 500) continue;
      // A reader waits on the FIFO (again and again, as the image is tried in every format).
      const int fd = ::open(fifo.constData(), O_WRONLY | O_NONBLOCK);
      if (fd >= 0) {
        rescued = true;
        ::close(fd);
      }
    }
  });
  TQtUserInteraction interaction;
  const std::shared_ptr<TShownBox> box = Watch();
  interaction.ShowMessage("Can't open file <img src=f>.sav");
  done = true;
  watchdog.join();
  QDir::setCurrent(before);
  QVERIFY(!rescued);
  QVERIFY(box->Seen);
  QCOMPARE(box->Text, QStringLiteral("Can't open file <img src=f>.sav"));
}

// The game started in a folder whose name is not UTF-8: the file typed into the Save dialog
// is named with the folder's own bytes, not a spelling of them that leads nowhere.
void QtUserInteractionTest::fileSavedInAFolderNotUtf8KeepsItsBytes() {
  QTemporaryDir scratch;
  QVERIFY(scratch.isValid());
  const std::string folder = QFile::encodeName(scratch.path()).toStdString() + "/d\xFF\xFE";
  QCOMPARE(::mkdir(folder.c_str(), 0700), 0);
  const QString before = QDir::currentPath();
  QCOMPARE(::chdir(folder.c_str()), 0);
  auto* poll = new QTimer;
  QObject::connect(poll, &QTimer::timeout, poll, [poll] {
    auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
    if (dialog == nullptr) return;
    dialog->selectFile(QStringLiteral("game.sav"));
    static_cast<QDialog*>(dialog)->accept();  // as its Save button does
    poll->deleteLater();
  });
  poll->start(10);
  TQtUserInteraction interaction;
  const std::optional<std::string> chosen =
      interaction.ChooseFile({"Save game", "Tarv Save File(*.sav)", "sav", true, "tarv.sav"});
  QDir::setCurrent(before);
  std::filesystem::remove(folder);  // Qt cannot name it to remove it
  QVERIFY(chosen.has_value());
  QCOMPARE(QByteArray::fromStdString(*chosen), QByteArray::fromStdString(folder + "/game.sav"));
}

QTEST_MAIN(QtUserInteractionTest)
#include "qt_user_interaction_test.moc"
