// The help service answers the HTML Help commands from .chm files and shows topics in
// its window; these tests drive it directly with help files chmcmd compiled.
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include "ui/help/help_service.h"
#include "ui/help/help_window.h"

Q_DECLARE_METATYPE(TChmRect)

namespace {

// A folder with the given help file copied in as "tarvru.chm" (or nothing).
class THelpFolder {
 public:
  explicit THelpFolder(const QString& source = {}) {
    if (!source.isEmpty()) QFile::copy(source, Path());
  }
  QString Folder() const { return directory_.path(); }
  QString Path() const { return directory_.filePath(QStringLiteral("tarvru.chm")); }

 private:
  QTemporaryDir directory_;
};

QString Damaged() {
  QFile file(QStringLiteral(TARV_SAMPLE_CHM));
  if (!file.open(QIODevice::ReadOnly)) return {};
  QByteArray bytes = file.readAll();
  bytes.truncate(bytes.size() / 2);
  static QTemporaryDir directory;
  const QString path = directory.filePath(QStringLiteral("damaged.chm"));
  QFile out(path);
  if (out.open(QIODevice::WriteOnly)) out.write(bytes);
  return path;
}

}  // namespace

class THelpServiceTest : public QObject {
  Q_OBJECT

 private slots:
  void getWindowTypeFailsWithMinusOne_data() {
    QTest::addColumn<QString>("source");
    QTest::addColumn<QString>("file");
    QTest::newRow("no file") << QString() << "tarvru.chm>main";
    QTest::newRow("no window section") << QStringLiteral(TARV_NOWINDOW_CHM) << "tarvru.chm>main";
    QTest::newRow("unknown window type") << QStringLiteral(TARV_SAMPLE_CHM) << "tarvru.chm>other";
    QTest::newRow("no window type named") << QStringLiteral(TARV_SAMPLE_CHM) << "tarvru.chm";
    QTest::newRow("damaged file") << Damaged() << "tarvru.chm>main";
  }
  void getWindowTypeFailsWithMinusOne() {
    QFETCH(QString, source);
    QFETCH(QString, file);
    THelpFolder folder(source);
    THelpService help({folder.Folder()});
    THhWinType record;
    QCOMPARE(help.HtmlHelp(nullptr, file, HH_GET_WIN_TYPE, &record), intptr_t(-1));
  }

  void getWindowTypeReadsTheFileThenKeepsWhatWasSet() {
    THelpFolder folder(QStringLiteral(TARV_SAMPLE_CHM));
    THelpService help({folder.Folder()});
    THhWinType record;
    // Before any help window exists the answer is 0, a success.
    QCOMPARE(help.HtmlHelp(nullptr, QStringLiteral("tarvru.chm>main"), HH_GET_WIN_TYPE, &record), intptr_t(0));
    QCOMPARE(record.pszCaption, QStringLiteral("Sample help"));
    QCOMPARE(record.rcWindowPos, (TChmRect{10, 20, 650, 500}));

    record.cbStruct = 196;
    record.rcWindowPos.Left = 40;
    record.rcWindowPos.Top = 30;
    QCOMPARE(help.HtmlHelp(nullptr, QStringLiteral("tarvru.chm>main"), HH_SET_WIN_TYPE, &record), intptr_t(0));
    THhWinType again;
    help.HtmlHelp(nullptr, QStringLiteral("tarvru.chm>main"), HH_GET_WIN_TYPE, &again);
    QCOMPARE(again.rcWindowPos, (TChmRect{40, 30, 650, 500}));
    QCOMPARE(again.cbStruct, 196);
    // The file itself must still be there.
    QVERIFY(QFile::remove(folder.Path()));
    QCOMPARE(help.HtmlHelp(nullptr, QStringLiteral("tarvru.chm>main"), HH_GET_WIN_TYPE, &again), intptr_t(-1));
  }

  void wrongArgumentsAndUnknownCommandsDoNothing() {
    THelpFolder folder(QStringLiteral(TARV_SAMPLE_CHM));
    THelpService help({folder.Folder()});
    QCOMPARE(help.HtmlHelp(nullptr, QStringLiteral("tarvru.chm>main"), HH_GET_WIN_TYPE, int32_t(1001)), intptr_t(-1));
    QCOMPARE(help.HtmlHelp(nullptr, QStringLiteral("tarvru.chm"), HH_HELP_CONTEXT, static_cast<THhWinType*>(nullptr)),
             intptr_t(0));
    QCOMPARE(help.HtmlHelp(nullptr, QStringLiteral("tarvru.chm"), 13u, int32_t(1001)), intptr_t(0));
    QVERIFY(!help.Window());
  }

  void showContextOpensTheTopicInOneReusedWindow() {
    THelpFolder folder(QStringLiteral(TARV_SAMPLE_CHM));
    THelpService help({folder.Folder()});
    QWidget caller;
    caller.move(100, 60);
    caller.show();
    const intptr_t handle = help.HtmlHelp(&caller, QStringLiteral("tarvru.chm"), HH_HELP_CONTEXT, int32_t(1001));
    QVERIFY(handle != 0);
    THelpWindow* window = help.Window();
    QVERIFY(window && window->isVisible());
    QCOMPARE(window->windowTitle(), QStringLiteral("Sample help"));
    QCOMPARE(window->Browser()->CurrentTopic(), QStringLiteral("/first.htm"));
    QVERIFY(window->Browser()->toPlainText().contains(QStringLiteral("First topic")));

    QCOMPARE(help.HtmlHelp(&caller, QStringLiteral("tarvru.chm"), HH_HELP_CONTEXT, int32_t(1002)), handle);
    QCOMPARE(help.Window(), window);
    QCOMPARE(window->Browser()->CurrentTopic(), QStringLiteral("/second.htm"));
    // Once the window exists, the window-type commands answer with it.
    THhWinType record;
    QCOMPARE(help.HtmlHelp(&caller, QStringLiteral("tarvru.chm>main"), HH_GET_WIN_TYPE, &record), handle);
  }

  void showContextFailsWithZero_data() {
    QTest::addColumn<QString>("source");
    QTest::addColumn<int>("context");
    QTest::newRow("no file") << QString() << 1001;
    QTest::newRow("unknown context") << QStringLiteral(TARV_SAMPLE_CHM) << 1004;
    QTest::newRow("negative context") << QStringLiteral(TARV_SAMPLE_CHM) << -1;
    QTest::newRow("damaged file") << Damaged() << 1001;
  }
  void showContextFailsWithZero() {
    QFETCH(QString, source);
    QFETCH(int, context);
    THelpFolder folder(source);
    THelpService help({folder.Folder()});
    QCOMPARE(help.HtmlHelp(nullptr, QStringLiteral("tarvru.chm"), HH_HELP_CONTEXT, int32_t(context)), intptr_t(0));
    QVERIFY(!help.Window());
  }

  void windowTakesTheRectangleOfItsWindowType_data() {
    QTest::addColumn<TChmRect>("rect");
    QTest::addColumn<QRect>("expected");
    QTest::newRow("stored rectangle") << TChmRect{100, 50, 600, 450} << QRect(100, 50, 500, 400);
    QTest::newRow("moved corner keeps the far corner") << TChmRect{30, 20, 600, 450} << QRect(30, 20, 570, 430);
    QTest::newRow("zero far corner gets the default size") << TChmRect{70, 40, 0, 0} << QRect(70, 40, 640, 560);
    QTest::newRow("far corner too close") << TChmRect{500, 300, 560, 320} << QRect(500, 300, 640, 560);
  }
  void windowTakesTheRectangleOfItsWindowType() {
    QFETCH(TChmRect, rect);
    QFETCH(QRect, expected);
    THelpFolder folder(QStringLiteral(TARV_SAMPLE_CHM));
    THelpService help({folder.Folder()});
    THhWinType record;
    help.HtmlHelp(nullptr, QStringLiteral("tarvru.chm>main"), HH_GET_WIN_TYPE, &record);
    record.rcWindowPos = rect;
    help.HtmlHelp(nullptr, QStringLiteral("tarvru.chm>main"), HH_SET_WIN_TYPE, &record);
    QWidget caller;
    help.HtmlHelp(&caller, QStringLiteral("tarvru.chm"), HH_HELP_CONTEXT, int32_t(1001));
    QVERIFY(help.Window());
    QCOMPARE(help.Window()->pos(), expected.topLeft());
    // The size never runs past the screen; it shrinks instead of moving the corner.
    const QRect screen = help.Window()->screen()->availableGeometry();
    QCOMPARE(help.Window()->width(), qMax(320, qMin(expected.width(), screen.right() + 1 - expected.left())));
    QCOMPARE(help.Window()->height(), qMax(240, qMin(expected.height(), screen.bottom() + 1 - expected.top())));
  }

  void userSizedWindowIsWhatTheWindowTypeReports() {
    THelpFolder folder(QStringLiteral(TARV_SAMPLE_CHM));
    THelpService help({folder.Folder()});
    QWidget caller;
    help.HtmlHelp(&caller, QStringLiteral("tarvru.chm"), HH_HELP_CONTEXT, int32_t(1001));
    QVERIFY(help.Window());
    help.Window()->setGeometry(50, 40, 400, 300);
    THhWinType record;
    help.HtmlHelp(&caller, QStringLiteral("tarvru.chm>main"), HH_GET_WIN_TYPE, &record);
    const QPoint at = help.Window()->pos();
    QCOMPARE(record.rcWindowPos, (TChmRect{at.x(), at.y(), at.x() + 400, at.y() + 300}));
  }

  void pagesLinksAndPicturesComeFromTheFile() {
    THelpFolder folder(QStringLiteral(TARV_SAMPLE_CHM));
    THelpService help({folder.Folder()});
    QWidget caller;
    help.HtmlHelp(&caller, QStringLiteral("tarvru.chm"), HH_HELP_CONTEXT, int32_t(1001));
    THelpBrowser* browser = help.Window()->Browser();
    const QVariant picture = browser->document()->resource(QTextDocument::ImageResource,
                                                           browser->source().resolved(QUrl(QStringLiteral("dot.png"))));
    QVERIFY(picture.isValid());
    QCOMPARE(picture.value<QImage>().size(), QSize(4, 4));

    browser->setSource(browser->source().resolved(QUrl(QStringLiteral("second.htm#part"))));
    QCOMPARE(browser->CurrentTopic(), QStringLiteral("/second.htm"));
    QVERIFY(browser->isBackwardAvailable());
    browser->backward();
    QCOMPARE(browser->CurrentTopic(), QStringLiteral("/first.htm"));
    browser->forward();
    QCOMPARE(browser->CurrentTopic(), QStringLiteral("/second.htm"));
    // A link that climbs out of the archive shows nothing and breaks nothing.
    QVERIFY(!browser->loadResource(QTextDocument::HtmlResource, QUrl(QStringLiteral("chm:///../../etc/passwd")))
                 .isValid());
  }

  void pageWithoutCharsetIsReadInTheFilesCodePage() {
    THelpFolder folder(QStringLiteral(TARV_SAMPLE_CHM));
    THelpService help({folder.Folder()});
    QWidget caller;
    help.HtmlHelp(&caller, QStringLiteral("tarvru.chm"), HH_HELP_CONTEXT, int32_t(1003));
    THelpBrowser* browser = help.Window()->Browser();
    QCOMPARE(browser->documentTitle(), QStringLiteral("Правила"));
    QVERIFY(browser->toPlainText().contains(QStringLiteral("Свара: кон остаётся на столе.")));
  }

  void filesAreLookedForInTheFoldersInOrder() {
    THelpFolder empty;
    THelpFolder sample(QStringLiteral(TARV_SAMPLE_CHM));
    THelpFolder shipped(QStringLiteral(TARV_SHIPPED_CHM));
    THelpService help({empty.Folder(), sample.Folder(), shipped.Folder()});
    THhWinType record;
    QCOMPARE(help.HtmlHelp(nullptr, QStringLiteral("tarvru.chm>main"), HH_GET_WIN_TYPE, &record), intptr_t(0));
    QCOMPARE(record.pszCaption, QStringLiteral("Sample help"));
  }
};

QTEST_MAIN(THelpServiceTest)
#include "help_service_test.moc"
