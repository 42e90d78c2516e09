// SPDX-License-Identifier: GPL-3.0-or-later
// AppHelp, the Help menu, F1 in every window and the About box, driven through the
// program's windows with scripted message boxes. AppHelp uses the program-wide help
// library, which keeps the window types set during the run, as the real one does.
#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QTextEdit>
#include <QTextLayout>
#include <QToolButton>
#include <QtTest>
#include <memory>

#include "engine/random_source.h"
#include "game/tarv_program.h"
#include "tests/help/url_recorder.h"
#include "tests/ui/scripted_interaction.h"
#include "ui/help/help_service.h"
#include "ui/help/help_window.h"
#include "ui/program_windows.h"

namespace {

// Each test builds a THelpProgram, acts on its windows as the player would, and reads the outcome
// from the recorded messages and contexts, the shared help window or the About box. The
// constructor makes a temporary folder current and fills it before the program starts; the
// destructor undoes this in reverse, so only one instance may live at a time. The help library
// outlives these instances, so tests that measure the help window first give the window types a
// known rectangle. F1 and the menu are checked by the contexts they ask for, direct AppHelp calls
// by the page, message and window that follow.
constexpr uint16_t English = 0;
constexpr uint16_t Russian = 1;

// One run of the program in a fresh current directory that holds the given help file
// as "tarvru.chm" (or none).
class THelpProgram {
 public:
  // The help file and Tarv.ini must be in the folder before TTarvProgram is built, because the
  // program takes its language from the settings it finds there. With Russian the file reads
  // Lang=1, and later messages and help pages come out in Russian.
  explicit THelpProgram(const QString& helpSource, uint16_t language = English) {
    previousDirectory_ = QDir::currentPath();
    QDir::setCurrent(directory_.path());
    // Whatever the source is called, the copy gets the one name the windows ask for. An empty
    // source leaves the folder without a help file, which is the missing-file case.
    if (!helpSource.isEmpty()) QFile::copy(helpSource, directory_.filePath(QStringLiteral("tarvru.chm")));
    QFile settingsFile(directory_.filePath(QStringLiteral("Tarv.ini")));
    if (settingsFile.open(QIODevice::WriteOnly)) {
      settingsFile.write("[Options]\r\nLang=" + QByteArray::number(language) + "\r\n");
      settingsFile.close();
    }
    Tarv = std::make_unique<TTarvProgram>(QDir::currentPath().toStdString(), Run, Interaction);
    Windows = std::make_unique<TProgramWindows>(*Tarv, Interaction);
  }
  // The windows go first, since they were built on *Tarv. Both are released here by hand because
  // directory_ is declared after them and would otherwise be removed while they still existed. The
  // old current directory is restored before the temporary one is deleted.
  ~THelpProgram() {
    Windows.reset();
    Tarv.reset();
    QDir::setCurrent(previousDirectory_);
  }

  TForm_m& Main() { return Windows->Form_m; }
  TTarvProgram& Program() { return *Tarv; }
  // Asks the program-wide library, not this object, and gives null while no help window exists.
  THelpWindow* HelpWindow() const { return HtmlHelpEntry()->Window(); }

  // The order of these members matters: Run refers to Random and Clock, and the program is given
  // Run and Interaction, so each must be built before its users and destroyed after them.
  TRandom Random{1};
  TSteppingClock Clock{1'000'000};
  TRunContext Run{Random, Clock};
  TScriptedInteraction Interaction;
  std::unique_ptr<TTarvProgram> Tarv;
  std::unique_ptr<TProgramWindows> Windows;

 private:
  QTemporaryDir directory_;
  QString previousDirectory_;
};

// Both languages' window types.
void SetMainWindowType(const TChmRect& rect) {
  // Reading the record first keeps its other fields, so only the rectangle changes. Callers build
  // a THelpProgram with the shipped file beforehand. A failed QVERIFY here leaves only this
  // helper, and the calling test goes on.
  for (const QString& type : {QStringLiteral("tarvru.chm>main"), QStringLiteral("tarvru.chm>main_en")}) {
    THhWinType record;
    QVERIFY(HtmlHelpEntry()->HtmlHelp(nullptr, type, HH_GET_WIN_TYPE, &record) != -1);
    record.rcWindowPos = rect;
    HtmlHelpEntry()->HtmlHelp(nullptr, type, HH_SET_WIN_TYPE, &record);
  }
}

}  // namespace

// Qt Test runs the private slots in the order they are declared, so new tests belong after the
// first one. A slot whose name ends in _data supplies the rows for the slot of the same name
// without the ending, which then runs once for each row.
class TAppHelpTest : public QObject {
  Q_OBJECT

 private slots:
  // Runs first: later tests set the window type "main", which the library then knows.
  void fileWithoutWindowTypeMainShowsTheMessage() {
    THelpProgram program(QStringLiteral(TARV_NOWINDOW_CHM));
    // Starts as true so that the check below proves AppHelp clears it even when it returns false.
    bool callHelp = true;
    QVERIFY(!program.Main().AppHelp(1, 1001, callHelp));
    QVERIFY(!callHelp);
    QCOMPARE(program.Interaction.Messages, QStringList{QStringLiteral("Can't open file tarvru.chm")});
    QVERIFY(!program.HelpWindow());
  }

  void missingFileShowsTheMessage_data() {
    QTest::addColumn<uint16_t>("language");
    QTest::addColumn<QString>("message");
    QTest::newRow("English") << English << QStringLiteral("Can't open file tarvru.chm");
    QTest::newRow("Russian") << Russian << QStringLiteral("Не могу открыть файл tarvru.chm");
  }
  void missingFileShowsTheMessage() {
    QFETCH(uint16_t, language);
    QFETCH(QString, message);
    THelpProgram program{QString(), language};
    // Help counts as available without its file; the absence shows only when a topic is asked for.
    QVERIFY(program.Main().HelpAvailable());
    bool callHelp = true;
    QVERIFY(!program.Main().AppHelp(1, 1001, callHelp));
    QVERIFY(!callHelp);
    QCOMPARE(program.Interaction.Messages, QStringList{message});
    QVERIFY(!program.HelpWindow());
  }

  void commandsShowContextsOrNothing_data() {
    QTest::addColumn<int>("command");
    QTest::addColumn<int>("context");
    QTest::addColumn<bool>("handled");
    QTest::addColumn<QString>("topic");
    QTest::newRow("context 1001") << 1 << 1001 << true << "/overview_en.htm";
    QTest::newRow("context 1002") << 1 << 1002 << true << "/options_en.htm";
    QTest::newRow("context 1003") << 1 << 1003 << true << "/rules_en.htm";
    QTest::newRow("pop-up 1004") << 8 << 1004 << true << "/howtoplay_en.htm";
    // The refused commands carry context 1001, which works with command 1, so only the command can
    // be the cause of the refusal.
    QTest::newRow("command 0") << 0 << 1001 << false << QString();
    QTest::newRow("command 2") << 2 << 1001 << false << QString();
    QTest::newRow("command 15") << 15 << 1001 << false << QString();
  }
  void commandsShowContextsOrNothing() {
    QFETCH(int, command);
    QFETCH(int, context);
    QFETCH(bool, handled);
    QFETCH(QString, topic);
    THelpProgram program(QStringLiteral(TARV_SHIPPED_CHM));
    // Moved before the call because AppHelp reads the window's position when it is asked. The
    // corner (90, 70) is then looked for in the window type below.
    program.Main().move(90, 70);
    bool callHelp = true;
    QCOMPARE(program.Main().AppHelp(static_cast<uint16_t>(command), context, callHelp), handled);
    QVERIFY(!callHelp);
    // A refused command is silent, unlike a missing file, which brings up a message.
    QVERIFY(program.Interaction.Messages.isEmpty());
    if (handled) {
      QVERIFY(program.HelpWindow() && program.HelpWindow()->isVisible());
      QCOMPARE(program.HelpWindow()->Browser()->CurrentTopic(), topic);
    } else {
      // The library is shared between rows, so a hidden window is accepted here; only a visible
      // one would mean that the command had opened help.
      QVERIFY(!program.HelpWindow() || !program.HelpWindow()->isVisible());
    }
    // Either way the window type now starts at the main window's corner.
    THhWinType record;
    HtmlHelpEntry()->HtmlHelp(nullptr, QStringLiteral("tarvru.chm>main_en"), HH_GET_WIN_TYPE, &record);
    QCOMPARE(record.rcWindowPos.Left, program.Main().pos().x());
    QCOMPARE(record.rcWindowPos.Top, program.Main().pos().y());
    QCOMPARE(record.cbStruct, 196);
  }

  void helpWindowOpensAtTheMainWindowsCornerAndKeepsItsFarCorner() {
    THelpProgram program(QStringLiteral(TARV_SHIPPED_CHM));
    // The rectangle holds edges, not a size. With the far corner at (700, 560), a main window at
    // (150, 120) leaves 700 - 150 = 550 by 560 - 120 = 440. After the move to (60, 40) the same
    // far corner gives 640 by 520.
    SetMainWindowType({0, 0, 700, 560});
    bool callHelp = false;
    program.Main().move(150, 120);
    QVERIFY(program.Main().AppHelp(1, 1003, callHelp));
    THelpWindow* window = program.HelpWindow();
    QVERIFY(window);
    QCOMPARE(window->pos(), QPoint(150, 120));
    QCOMPARE(window->size(), QSize(550, 440));

    program.Main().move(60, 40);
    QVERIFY(program.Main().AppHelp(1, 1004, callHelp));
    // The second call reuses the open window and moves it, so the pointer taken earlier stays
    // good.
    QCOMPARE(program.HelpWindow(), window);
    QCOMPARE(window->pos(), QPoint(60, 40));
    QCOMPARE(window->size(), QSize(640, 520));
  }

  // Wherever the main window stands, the help window ends up whole on that window's screen
  // (the offscreen one is 800 x 800): first placed by the rule above, then fitted.
  void helpWindowFitsOnTheMainWindowsScreen() {
    THelpProgram program(QStringLiteral(TARV_SHIPPED_CHM));
    // With the main window at (700, 520) the plain rule would give 400 by 280 reaching x = 1100,
    // well past the screen's right edge at 800, so the fitting has to step in.
    SetMainWindowType({0, 0, 1100, 800});
    bool callHelp = false;
    program.Main().move(700, 520);
    QVERIFY(program.Main().AppHelp(1, 1001, callHelp));
    THelpWindow* window = program.HelpWindow();
    QVERIFY(window);
    const QRect screen = program.Main().screen()->availableGeometry();
    // The exact numbers below hold only for this screen, so its size is checked before them.
    QCOMPARE(screen, QRect(0, 0, 800, 800));
    // pos() counts the window frame and size() does not: 476 + 320 and 520 + 276 both come to 796,
    // and the frame takes the last 4 pixels up to 800. That is why the final check uses
    // frameGeometry().
    QCOMPARE(window->pos(), QPoint(476, 520));
    QCOMPARE(window->size(), QSize(320, 276));
    QVERIFY(screen.contains(window->frameGeometry()));
  }

  // Help speaks the game's language: F1 and the Help menu open the topic's page in it, each
  // language on pages of its own, and Home goes to the overview in the same language.
  void helpFollowsTheGamesLanguage_data() {
    QTest::addColumn<uint16_t>("language");
    QTest::addColumn<int>("context");
    QTest::addColumn<QString>("topic");
    QTest::addColumn<QString>("firstLine");  // the line at the top of the view
    QTest::addColumn<QString>("home");
    // The no-break spaces have to match exactly, since the comparison trims only the ends of the
    // line. Each line closes with the name of the other language.
    const QString english = QStringLiteral("Overview | Rules | How to play | Options \u00A0\u00A0 Русский");
    const QString russian = QStringLiteral("Введение | Правила | Как играть | Настройки \u00A0\u00A0 English");
    QTest::newRow("English, rules") << English << 1003 << "/rules_en.htm" << english << "/overview_en.htm";
    QTest::newRow("English, options") << English << 1002 << "/options_en.htm" << english << "/overview_en.htm";
    QTest::newRow("Russian, rules") << Russian << 1003 << "/rules.htm" << russian << "/overview.htm";
  }
  void helpFollowsTheGamesLanguage() {
    QFETCH(uint16_t, language);
    QFETCH(int, context);
    QFETCH(QString, topic);
    QFETCH(QString, firstLine);
    QFETCH(QString, home);
    THelpProgram program(QStringLiteral(TARV_SHIPPED_CHM), language);
    SetMainWindowType({0, 0, 700, 560});
    bool callHelp = false;
    QVERIFY(program.Main().AppHelp(1, context, callHelp));
    THelpBrowser* browser = program.HelpWindow()->Browser();
    // The view must be on screen before text is looked up by position, because the layout depends
    // on its real size.
    QVERIFY(QTest::qWaitForWindowExposed(program.HelpWindow()));
    QCOMPARE(browser->CurrentTopic(), topic);
    // The position is relative to the visible part, so this reads the line scrolled to the top,
    // not the first line of the page. The check is retried because the view may settle a little
    // after the window appears.
    QTRY_COMPARE(browser->cursorForPosition(QPoint(10, 10)).block().text().trimmed(), firstLine);
    const QString text = browser->toPlainText();
    // Both words are tested in both languages, so a page mixing the two fails. The link to the
    // other language does no harm: it reads "Русский" or "English", neither of which is a word
    // looked for here.
    QCOMPARE(text.contains(QStringLiteral("Настройки")), language == Russian);
    QCOMPARE(text.contains(QStringLiteral("Options")), language == English);
    program.HelpWindow()->findChild<QToolButton*>(QStringLiteral("HelpHome"))->click();
    QCOMPARE(browser->CurrentTopic(), home);
  }

  void menuCommandsAskForTheirContexts() {
    THelpProgram program(QStringLiteral(TARV_SHIPPED_CHM));
    program.Main().M_HelpClick();
    program.Main().M_RulesClick();
    program.Main().M_How_PlayClick();
    QCOMPARE(program.Interaction.HelpContexts, (std::vector<int>{1001, 1003, 1004}));

    // Forgets the three contexts above, so that the empty list checked at the end speaks for the
    // next click alone.
    program.Interaction.Clear();
    // With a name set here, the Rules command shows a message with that name and asks for no
    // context.
    ApplicationHelpFile() = QStringLiteral("Ridura.chm");
    program.Main().M_RulesClick();
    // The name is program-wide and is cleared before the checks, because a failed QCOMPARE leaves
    // the test at once and would pass the name on to later tests.
    ApplicationHelpFile().clear();
    QCOMPARE(program.Interaction.Messages,
             QStringList{QStringLiteral("Sorry english help file \"Ridura.chm\" not ready yet")});
    QVERIFY(program.Interaction.HelpContexts.empty());
  }

  void f1AsksForTheContextOfItsWindow_data() {
    QTest::addColumn<QString>("window");
    QTest::addColumn<QList<int>>("contexts");
    QTest::newRow("main window") << "Form_m" << QList<int>{1001};
    QTest::newRow("control of the main window") << "NGameB" << QList<int>{1001};
    QTest::newRow("statistics") << "Statistic" << QList<int>{1001};
    QTest::newRow("options dialog") << "Form4" << QList<int>{1002};
    QTest::newRow("control of the options dialog") << "B_OK" << QList<int>{1002};
    // In the About box F1 asks for nothing, whether the box or its button gets the key.
    QTest::newRow("About box") << "AboutBox" << QList<int>{};
    QTest::newRow("About box's button") << "OKButton" << QList<int>{};
  }
  void f1AsksForTheContextOfItsWindow() {
    QFETCH(QString, window);
    QFETCH(QList<int>, contexts);
    THelpProgram program(QStringLiteral(TARV_SHIPPED_CHM));
    QWidget* target = nullptr;
    // The element type is written out because the four windows are of different classes and no
    // common type could be deduced. Each window is tried by its own name, then by its children's,
    // and a child found earlier is not replaced by a later one.
    for (QWidget* top : std::initializer_list<QWidget*>{&program.Windows->Form_m, &program.Windows->Statistic,
                                                        &program.Windows->Form4, &program.Windows->AboutBox}) {
      if (top->objectName() == window) target = top;
      if (!target) target = top->findChild<QWidget*>(window);
    }
    QVERIFY(target);
    // Reads the recorded contexts afresh at each call, so the second comparison would catch an
    // entry added by Shift+F1.
    const auto asked = [&program] {
      return QList<int>(program.Interaction.HelpContexts.begin(), program.Interaction.HelpContexts.end());
    };
    // The key is sent straight to the target, so the window need not have the focus.
    QTest::keyClick(target, Qt::Key_F1);
    QCOMPARE(asked(), contexts);
    // F1 with a modifier is another key.
    QTest::keyClick(target, Qt::Key_F1, Qt::ShiftModifier);
    QCOMPARE(asked(), contexts);
  }

  void aboutBoxShowsTheProgramsLines() {
    // The braces matter: with parentheses this line would declare a function instead of creating
    // the program.
    THelpProgram program{QString()};
    TAboutBox& about = program.Windows->AboutBox;
    const QStringList lines = about.MemoInfo->toPlainText().split(QLatin1Char('\n'));
    // The count comes first because a failure ends the test before the lines are indexed. The
    // seventh line is the empty piece that split() keeps after the final line break.
    QCOMPARE(lines.size(), 7);
    QCOMPARE(lines[0], QStringLiteral("Card Game Tarv for Win9X, NT, 2000"));
    QCOMPARE(lines[1], QStringLiteral("Version 1.0"));
    QVERIFY(lines[2].contains(QStringLiteral("Tarv developers")));
    QCOMPARE(lines[3], QStringLiteral("Tarv developers"));
    // Compared with the label's own text, so the memo and the link cannot come to show different
    // addresses.
    QCOMPARE(lines[4], QLatin1Char('<') + about.My_Mail->text() + QLatin1Char('>'));
    QVERIFY(!lines[5].isEmpty());
    QVERIFY(lines[6].isEmpty());
    // Every line is centred and fits on one line of the memo; the address fits its label.
    about.show();
    // The number of lines in a block is known only once the text has been laid out at the memo's
    // real width.
    QVERIFY(QTest::qWaitForWindowExposed(&about));
    for (QTextBlock block = about.MemoInfo->document()->begin(); block.isValid(); block = block.next()) {
      QCOMPARE(block.blockFormat().alignment() & Qt::AlignHorizontal_Mask, Qt::AlignHCenter);
      QCOMPARE(block.layout()->lineCount(), 1);
    }
    QVERIFY(QFontMetrics(about.My_Mail->font()).horizontalAdvance(about.My_Mail->text()) <= about.My_Mail->width());
    about.hide();
    QVERIFY(about.MemoInfo->isReadOnly());
    QVERIFY(about.OKButton->isDefault());
    QCOMPARE(about.size(), QSize(322, 243));
    about.ApplyLanguage(program.Program().LangTexts());
    QCOMPARE(about.windowTitle(), QStringLiteral("About"));
  }

  void mailLinkLightsUpUnderThePointerAndOpensTheMailProgram() {
    THelpProgram program{QString()};
    TAboutBox& about = program.Windows->AboutBox;
    const auto colour = [&about] { return about.My_Mail->palette().color(QPalette::WindowText); };
    // Sends a made-up move straight to a widget, so the real pointer plays no part. sendEvent
    // returns after the event is handled, and the colour can be checked at once.
    const auto move = [](QWidget* widget) {
      QMouseEvent event(QEvent::MouseMove, QPointF(5, 5), widget->mapToGlobal(QPointF(5, 5)), Qt::NoButton,
                        Qt::NoButton, Qt::NoModifier);
      QApplication::sendEvent(widget, &event);
    };
    QCOMPARE(colour(), QColor(0, 0, 128));
    move(about.My_Mail);
    QCOMPARE(colour(), QColor(0, 0, 255));
    move(&about);
    QCOMPARE(colour(), QColor(0, 0, 128));
    // Lit again first, or the next check would pass without the memo doing anything. The memo's
    // moves go to its viewport, the child widget that receives the mouse in a text edit.
    move(about.My_Mail);
    move(about.MemoInfo->viewport());
    QCOMPARE(colour(), QColor(0, 0, 128));

    QCOMPARE(TAboutBox::MailLink().toString(QUrl::FullyEncoded),
             QStringLiteral("mailto:Tarv%20developers%20%3Ctarv@example.org%3E?Subject=Tarv"));
    TUrlRecorder recorder;
    // While this handler is set, mailto links go to the recorder and no mail program starts. Qt
    // calls the method by its name, so "Open" must match a slot of the recorder.
    QDesktopServices::setUrlHandler(QStringLiteral("mailto"), &recorder, "Open");
    QTest::mouseClick(about.My_Mail, Qt::LeftButton);
    // Removed before the check, since Qt keeps only a pointer to the local recorder and a failed
    // check would leave the test with the handler still set.
    QDesktopServices::unsetUrlHandler(QStringLiteral("mailto"));
    QCOMPARE(recorder.Opened, QList<QUrl>{TAboutBox::MailLink()});
  }

  void aboutBoxDrawsTheEnvelopeBesideTheAddress() {
    THelpProgram program{QString()};
    TAboutBox& about = program.Windows->AboutBox;
    const QImage drawn = about.grab().toImage();
    const QColor background = about.palette().color(QPalette::Window);
    int coloured = 0;
    for (int y = 168; y < 200; ++y) {
      // Each differing pixel adds 1. The square is 32 by 32, so more than 100 of 1024 pixels must
      // differ from the background, enough to tell a picture from a few stray dots.
      for (int x = 24; x < 56; ++x) coloured += drawn.pixelColor(x, y) != background;
    }
    QVERIFY(coloured > 100);
    // Outside the picture the window's colour shows (the picture is drawn transparent).
    QCOMPARE(drawn.pixelColor(10, 200), background);
  }
};

// Supplies main() with the application object that widgets need. The .moc file is included below
// because the class with Q_OBJECT is defined in a source file, not a header.
QTEST_MAIN(TAppHelpTest)
#include "app_help_test.moc"
