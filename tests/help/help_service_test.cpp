// SPDX-License-Identifier: GPL-3.0-or-later
// The help service answers the HTML Help commands from .chm files and shows topics in
// its window; these tests drive it directly with help files chmcmd compiled.
#include <QDesktopServices>
#include <QFile>
#include <QScreen>
#include <QTemporaryDir>
#include <QTextFrame>
#include <QtTest>

#include "tests/help/url_recorder.h"
#include "ui/help/help_service.h"
#include "ui/help/help_window.h"

// Lets a QVariant carry the rectangle, which the test data columns need. It has to stand outside
// any namespace and before the first use of the type as a column.
Q_DECLARE_METATYPE(TChmRect)

namespace {

// A folder with the given help file copied in as "tarvru.chm" (or nothing).
class THelpFolder {
 public:
  // Whatever the source is called, the copy gets the one name the tests ask the service for. With
  // no source the folder stays empty, which is how the "no file" rows are made.
  explicit THelpFolder(const QString& source = {}) {
    if (!source.isEmpty()) QFile::copy(source, Path());
  }
  QString Folder() const { return directory_.path(); }
  QString Path() const { return directory_.filePath(QStringLiteral("tarvru.chm")); }

 private:
  // Deletes the folder and the copy with it when destroyed. The tests therefore declare the folder
  // before the service, so that it outlives the service.
  QTemporaryDir directory_;
};

// Writes the first half of the sample and returns its path. If the sample cannot be read the path
// is empty, and THelpFolder then takes it as no file at all.
QString Damaged() {
  QFile file(QStringLiteral(TARV_SAMPLE_CHM));
  if (!file.open(QIODevice::ReadOnly)) return {};
  QByteArray bytes = file.readAll();
  bytes.truncate(bytes.size() / 2);
  // Static, because the path is used after this function returns: the data rows keep it until
  // their test copies the file. A second call writes the same file again.
  static QTemporaryDir directory;
  const QString path = directory.filePath(QStringLiteral("damaged.chm"));
  QFile out(path);
  if (out.open(QIODevice::WriteOnly)) out.write(bytes);
  return path;
}

}  // namespace

// Qt Test runs each private slot as a test, and a slot with a partner ending in _data once for
// each row of it. Each run builds its own folder and service, so no window or stored window type
// passes from one to the next.
class THelpServiceTest : public QObject {
  Q_OBJECT

 private slots:
  // The file argument is the file name and, after ">", the name of a window type. Each row breaks
  // one step of the lookup: the file, its window section, the name in it, or the name in the
  // argument.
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
    // Failure has to be -1 here, since 0 is the answer to a successful request while no help
    // window is open.
    QCOMPARE(help.HtmlHelp(nullptr, file, HH_GET_WIN_TYPE, &record), intptr_t(-1));
  }

  // Setting a window type keeps the record in the service, and a later request gets that record
  // instead of the one in the file.
  void getWindowTypeReadsTheFileThenKeepsWhatWasSet() {
    THelpFolder folder(QStringLiteral(TARV_SAMPLE_CHM));
    THelpService help({folder.Folder()});
    THhWinType record;
    // Before any help window exists the answer is 0, a success.
    QCOMPARE(help.HtmlHelp(nullptr, QStringLiteral("tarvru.chm>main"), HH_GET_WIN_TYPE, &record), intptr_t(0));
    QCOMPARE(record.pszCaption, QStringLiteral("Sample help"));
    QCOMPARE(record.rcWindowPos, (TChmRect{10, 20, 650, 500}));

    // A second field besides the rectangle is changed to see that the record comes back with more
    // than its position.
    record.cbStruct = 196;
    record.rcWindowPos.Left = 40;
    record.rcWindowPos.Top = 30;
    QCOMPARE(help.HtmlHelp(nullptr, QStringLiteral("tarvru.chm>main"), HH_SET_WIN_TYPE, &record), intptr_t(0));
    THhWinType again;
    help.HtmlHelp(nullptr, QStringLiteral("tarvru.chm>main"), HH_GET_WIN_TYPE, &again);
    // Just the near corner was changed, so the far corner stays at 650, 500 and the window type
    // now describes 610 x 470.
    QCOMPARE(again.rcWindowPos, (TChmRect{40, 30, 650, 500}));
    QCOMPARE(again.cbStruct, 196);
    // The file itself must still be there.
    QVERIFY(QFile::remove(folder.Path()));
    QCOMPARE(help.HtmlHelp(nullptr, QStringLiteral("tarvru.chm>main"), HH_GET_WIN_TYPE, &again), intptr_t(-1));
  }

  void wrongArgumentsAndUnknownCommandsDoNothing() {
    THelpFolder folder(QStringLiteral(TARV_SAMPLE_CHM));
    THelpService help({folder.Folder()});
    // The last argument may be a number or a record. The wrong kind gives the failure value of the
    // command itself: -1 for a window type, 0 for a context.
    QCOMPARE(help.HtmlHelp(nullptr, QStringLiteral("tarvru.chm>main"), HH_GET_WIN_TYPE, int32_t(1001)), intptr_t(-1));
    // The cast gives the null pointer its type, so that the call passes a record pointer and not a
    // number.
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
    // The call names no window type. The title is the caption of "main", which the sample names as
    // its default window.
    QCOMPARE(window->windowTitle(), QStringLiteral("Sample help"));
    QCOMPARE(window->Browser()->CurrentTopic(), QStringLiteral("/first.htm"));
    QVERIFY(window->Browser()->toPlainText().contains(QStringLiteral("First topic")));

    QCOMPARE(help.HtmlHelp(&caller, QStringLiteral("tarvru.chm"), HH_HELP_CONTEXT, int32_t(1002)), handle);
    // The same handle alone might belong to a new window that took over the old number, so the
    // object is compared too.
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
    // Contexts are signed in this call but unsigned in the file reader, where -1 would turn into
    // 4294967295; it must end as an unknown context.
    QTest::newRow("negative context") << QStringLiteral(TARV_SAMPLE_CHM) << -1;
    QTest::newRow("damaged file") << Damaged() << 1001;
  }
  void showContextFailsWithZero() {
    QFETCH(QString, source);
    QFETCH(int, context);
    THelpFolder folder(source);
    THelpService help({folder.Folder()});
    QCOMPARE(help.HtmlHelp(nullptr, QStringLiteral("tarvru.chm"), HH_HELP_CONTEXT, int32_t(context)), intptr_t(0));
    // A failed request must not leave an empty window behind, so the topic has to be found before
    // a window is made.
    QVERIFY(!help.Window());
  }

  // The window opens at the corner of its window type and keeps the far corner, shrinking
  // rather than moving when the screen ends first; what still does not fit (the least size,
  // a corner off the screen) is then moved and cut into the screen's available area, frame
  // and all. The offscreen screen is 800 x 800, and its windows have a frame of 2 pixels.
  void windowTakesTheRectangleOfItsWindowType_data() {
    QTest::addColumn<TChmRect>("rect");
    QTest::addColumn<QRect>("expected");  // position of the frame, size inside it
    // The size is the distance between the corners: 600 - 100 = 500 and 450 - 50 = 400.
    QTest::newRow("stored rectangle") << TChmRect{100, 50, 600, 450} << QRect(100, 50, 500, 400);
    QTest::newRow("moved corner keeps the far corner") << TChmRect{30, 20, 600, 450} << QRect(30, 20, 570, 430);
    QTest::newRow("zero far corner gets the default size") << TChmRect{70, 40, 0, 0} << QRect(70, 40, 640, 560);
    // The frame takes 2 pixels on each side, so 800 - 300 - 4 = 496 and 800 - 200 - 4 = 596 are
    // left.
    QTest::newRow("larger than the rest of the screen") << TChmRect{300, 200, 1400, 1100} << QRect(300, 200, 496, 596);
    // The two directions end differently. Below the corner 800 - 300 - 4 = 496 pixels are left,
    // enough for a window. To the right there are 296, less than the least width of 320, so the
    // window moves left to 800 - 320 - 4 = 476.
    QTest::newRow("far corner too close, near the edge") << TChmRect{500, 300, 560, 320} << QRect(476, 300, 320, 496);
    QTest::newRow("least size past the corner") << TChmRect{700, 750, 0, 0} << QRect(476, 556, 320, 240);
    // The height, 400 + 50 = 450, fits and is kept while the window moves down to 0. The width of
    // 1000 does not fit and is cut to 800 - 4 = 796.
    QTest::newRow("corner off the screen") << TChmRect{-900, -50, 100, 400} << QRect(0, 0, 796, 450);
    // The distance between these corners is 4294967295, too much for 32 bits, so the size cannot
    // be worked out in int32_t without overflow.
    QTest::newRow("integer limits") << TChmRect{INT32_MIN, INT32_MIN, INT32_MAX, INT32_MAX} << QRect(0, 0, 796, 796);
    QTest::newRow("reversed integer limits")
        << TChmRect{INT32_MAX, INT32_MAX, INT32_MIN, INT32_MIN} << QRect(476, 556, 320, 240);
  }
  void windowTakesTheRectangleOfItsWindowType() {
    QFETCH(TChmRect, rect);
    QFETCH(QRect, expected);
    THelpFolder folder(QStringLiteral(TARV_SAMPLE_CHM));
    THelpService help({folder.Folder()});
    THhWinType record;
    // The record is read first so that its other fields, such as the caption, stay as the file has
    // them. The new rectangle must be set before the context call, which opens the window with it.
    help.HtmlHelp(nullptr, QStringLiteral("tarvru.chm>main"), HH_GET_WIN_TYPE, &record);
    record.rcWindowPos = rect;
    help.HtmlHelp(nullptr, QStringLiteral("tarvru.chm>main"), HH_SET_WIN_TYPE, &record);
    QWidget caller;
    help.HtmlHelp(&caller, QStringLiteral("tarvru.chm"), HH_HELP_CONTEXT, int32_t(1001));
    THelpWindow* window = help.Window();
    QVERIFY(window);
    const QRect screen = window->screen()->availableGeometry();
    // The expected numbers hold for this screen alone, so another platform plugin fails here and
    // not with a puzzling position below.
    QCOMPARE(screen, QRect(0, 0, 800, 800));
    // In Qt pos() is the corner of the frame while size() leaves the frame out, hence the mixed
    // meaning of the expected rectangle.
    QCOMPARE(window->pos(), expected.topLeft());
    QCOMPARE(window->size(), expected.size());
    QVERIFY(screen.contains(window->frameGeometry()));
  }

  void userSizedWindowIsWhatTheWindowTypeReports() {
    THelpFolder folder(QStringLiteral(TARV_SAMPLE_CHM));
    THelpService help({folder.Folder()});
    QWidget caller;
    help.HtmlHelp(&caller, QStringLiteral("tarvru.chm"), HH_HELP_CONTEXT, int32_t(1001));
    QVERIFY(help.Window());
    // setGeometry places the inside of the window. With a frame of 2 pixels the frame's corner
    // lands at 48, 38, and the record should read 48, 38, 448, 338: frame corner plus inner size.
    // Opening uses the same measure, so a position read and set again does not drift.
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
    // Resolves the picture's name against the current page, as the layout does for an image in it.
    const QVariant picture = browser->document()->resource(QTextDocument::ImageResource,
                                                           browser->source().resolved(QUrl(QStringLiteral("dot.png"))));
    QVERIFY(picture.isValid());
    QCOMPARE(picture.value<QImage>().size(), QSize(4, 4));

    // The part after "#" is a place in the page, so it does not show in CurrentTopic.
    browser->setSource(browser->source().resolved(QUrl(QStringLiteral("second.htm#part"))));
    QCOMPARE(browser->CurrentTopic(), QStringLiteral("/second.htm"));
    QVERIFY(browser->isBackwardAvailable());
    browser->backward();
    QCOMPARE(browser->CurrentTopic(), QStringLiteral("/first.htm"));
    browser->forward();
    QCOMPARE(browser->CurrentTopic(), QStringLiteral("/second.htm"));
    // A link that climbs out of the archive shows nothing and breaks nothing.
    QVERIFY(
        !browser->loadResource(QTextDocument::HtmlResource, QUrl(QStringLiteral("chm:///../../etc/passwd"))).isValid());
  }

  // Only web and mail links leave the help, for the desktop's opener; a link to a local
  // file or of any other kind does nothing, and the topic stays on show.
  void onlyWebAndMailLinksGoToTheDesktop_data() {
    QTest::addColumn<QString>("link");
    QTest::addColumn<bool>("opened");
    QTest::newRow("http") << "http://example.org/tarv" << true;
    QTest::newRow("https") << "https://example.org/tarv" << true;
    QTest::newRow("mailto") << "mailto:tarv@example.org" << true;
    QTest::newRow("file") << "file:///etc/passwd" << false;
    // QUrl turns the scheme into lower case, so this spelling must be refused just like the one
    // above.
    QTest::newRow("file, upper case") << "FILE:///etc/passwd" << false;
    QTest::newRow("ftp") << "ftp://example.org/tarv" << false;
    QTest::newRow("smb") << "smb://host/share" << false;
    QTest::newRow("script") << "javascript:alert(1)" << false;
  }
  void onlyWebAndMailLinksGoToTheDesktop() {
    QFETCH(QString, link);
    QFETCH(bool, opened);
    THelpFolder folder(QStringLiteral(TARV_SAMPLE_CHM));
    THelpService help({folder.Folder()});
    QWidget caller;
    help.HtmlHelp(&caller, QStringLiteral("tarvru.chm"), HH_HELP_CONTEXT, int32_t(1001));
    THelpBrowser* browser = help.Window()->Browser();
    const QUrl url(link);
    TUrlRecorder recorder;
    // The handler takes over the scheme of this row, refused ones included, so a link that slips
    // through is recorded and no real program starts. Qt calls the slot by its name, and the
    // handler is removed while the recorder still exists.
    QDesktopServices::setUrlHandler(url.scheme(), &recorder, "Open");
    browser->setSource(url);
    QDesktopServices::unsetUrlHandler(url.scheme());
    // Comparing whole lists also catches a link that is opened twice.
    QCOMPARE(recorder.Opened, opened ? QList<QUrl>{url} : QList<QUrl>{});
    QCOMPARE(browser->CurrentTopic(), QStringLiteral("/first.htm"));
    QVERIFY(browser->toPlainText().contains(QStringLiteral("First topic")));
  }

  // A help file planted in the current folder may hold pages deeper than Qt's layout can
  // take (24 nested tables take it minutes, 10,000 its whole stack). They are refused before
  // the layout sees them, and the window says the page cannot be shown.
  void pagesBeyondSaneLimitsAreNotLaidOut_data() {
    QTest::addColumn<int>("context");
    QTest::newRow("24 nested tables") << 1001;
    QTest::newRow("10000 nested tables") << 1002;
  }
  void pagesBeyondSaneLimitsAreNotLaidOut() {
    QFETCH(int, context);
    THelpFolder folder(QStringLiteral(TARV_HOSTILE_CHM));
    THelpService help({folder.Folder()});
    QWidget caller;
    // Unlike an unknown context, a refused page still opens the window and returns its handle,
    // because the message has to be shown somewhere.
    QVERIFY(help.HtmlHelp(&caller, QStringLiteral("tarvru.chm"), HH_HELP_CONTEXT, int32_t(context)) != 0);
    THelpBrowser* browser = help.Window()->Browser();
    // Waits until the window is really on show, so that the page has had its chance to be laid
    // out.
    QVERIFY(QTest::qWaitForWindowExposed(help.Window()));
    QCOMPARE(browser->toPlainText(),
             QStringLiteral("Эту страницу справки нельзя показать.\nThis help page cannot be shown."));
    // Tables are child frames of the root frame in a Qt document; none there means that no table
    // of the page got in.
    QVERIFY(!browser->document()->rootFrame()->childFrames().size());
  }

  // The title and the text both come out in Cyrillic only if the page is decoded by the file's
  // language before the browser gets it.
  void pageWithoutCharsetIsReadInTheFilesCodePage() {
    THelpFolder folder(QStringLiteral(TARV_SAMPLE_CHM));
    THelpService help({folder.Folder()});
    QWidget caller;
    help.HtmlHelp(&caller, QStringLiteral("tarvru.chm"), HH_HELP_CONTEXT, int32_t(1003));
    THelpBrowser* browser = help.Window()->Browser();
    QCOMPARE(browser->documentTitle(), QStringLiteral("Правила"));
    QVERIFY(browser->toPlainText().contains(QStringLiteral("Свара: кон остаётся на столе.")));
  }

  // The first folder has no such file and is passed over; the next one that has it answers, and
  // the shipped file after it is not used.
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
