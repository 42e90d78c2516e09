// SPDX-License-Identifier: GPL-3.0-or-later
// The help knows every command of the menu: each has its line in the menu table of the
// shipped overview pages, the Russian one and the English one, with
// the caption the program shows and its key; and each command the table names is one of
// the menu. A new command of the menu needs nothing but its line in the help.
#include <QAction>
#include <QRegularExpression>
#include <QTextDocumentFragment>
#include <QtTest>
#include <algorithm>

#include "tests/ui/table_script.h"
#include "ui/help/chm_file.h"
#include "ui/main_menu.h"

namespace {

// Commands as "Menu → Item [Key]"; items of the menu bar have no menu.
QString Command(const QString& menu, const QString& item, const QString& key) {
  return (menu.isEmpty() ? QString() : menu + QStringLiteral(" → ")) + item + QStringLiteral(" [") + key +
         QLatin1Char(']');
}

QString Plain(const QString& html) { return QTextDocumentFragment::fromHtml(html).toPlainText().simplified(); }

// The commands of the menu table under the heading in this half of the page. A line may name
// several items of one menu, "Play / Drop / Open" or "Overview, Rules, How to play", with
// their keys in the same order.
QStringList HelpCommands(const QString& half, const QString& heading) {
  const qsizetype start = half.indexOf(QStringLiteral("<h2>") + heading + QStringLiteral("</h2>"));
  if (start < 0) return {QStringLiteral("no heading ") + heading};
  const QString table = half.mid(start, half.indexOf(QStringLiteral("</table>"), start) - start);
  static const QRegularExpression row(QStringLiteral("<tr><td>(.*?)</td><td>(.*?)</td><td>(.*?)</td></tr>"),
                                      QRegularExpression::DotMatchesEverythingOption);
  static const QRegularExpression between(QStringLiteral(" / |, "));
  QStringList commands;
  for (const QRegularExpressionMatch& line : row.globalMatch(table)) {
    const QString named = Plain(line.captured(1));
    const QString keys = Plain(line.captured(2));
    const qsizetype arrow = named.lastIndexOf(QStringLiteral(" → "));
    const QString menu = arrow < 0 ? QString() : named.left(arrow);
    const QStringList items = named.mid(arrow < 0 ? 0 : arrow + 3).split(between);
    const QStringList itemKeys = keys.isEmpty() ? QStringList() : keys.split(between);
    for (qsizetype i = 0; i < items.size(); ++i) {
      // Keys that do not pair with the items stay whole on each, to be seen in the comparison.
      const QString key = itemKeys.isEmpty() ? QString() : itemKeys.size() == items.size() ? itemKeys[i] : keys;
      commands.append(Command(menu, items[i], key));
    }
  }
  return commands;
}

// The commands of the menu as the program shows them in its language.
QStringList ProgramCommands(TForm_m& form) {
  QStringList commands;
  for (const TMenuItem& item : MainMenuItems) {
    if (item.Kind == TMenuKind::Menu || item.Kind == TMenuKind::Hidden) continue;
    const QAction* action = form.MainMenu1.*item.Action;
    QString menu;
    // A submenu is named after the menus it lies in: "Game → Computer players".
    for (auto under = item.Under; under;) {
      const auto parent = std::find_if(MainMenuItems.begin(), MainMenuItems.end(),
                                       [under](const TMenuItem& row) { return row.Action == under; });
      const QString name = WithoutMnemonic((form.MainMenu1.*under)->text());
      menu = menu.isEmpty() ? name : name + QStringLiteral(" → ") + menu;
      under = parent->Under;
    }
    const QString key = action->shortcut().toString(QKeySequence::PortableText);
    commands.append(Command(menu, WithoutMnemonic(action->text()), key));
  }
  return commands;
}

}  // namespace

class HelpMenuTest : public QObject {
  Q_OBJECT

 private slots:
  void menuTableNamesEveryCommand_data() {
    QTest::addColumn<int>("language");
    QTest::addColumn<QString>("heading");
    QTest::newRow("Russian page") << 1 << QStringLiteral("Меню");
    QTest::newRow("English page") << 0 << QStringLiteral("Menus");
  }
  void menuTableNamesEveryCommand() {
    QFETCH(int, language);
    QFETCH(QString, heading);
    const std::unique_ptr<TChmFile> help = TChmFile::Open(TARV_SHIPPED_CHM);
    QVERIFY(help);
    const std::optional<std::string> page = help->ReadObject(language == 0 ? "/overview_en.htm" : "/overview.htm");
    QVERIFY(page);
    const QString half = QString::fromStdString(*page);

    TTestProgram program(GameIni(5, 50, 1, 5, language));
    ShowMainWindow(program);
    const QStringList commands = ProgramCommands(program.Main());
    QVERIFY(commands.size() > 10);
    const QStringList lines = HelpCommands(half, heading);
    QStringList missing;
    for (const QString& command : commands) {
      if (!lines.contains(command)) missing.append(command);
    }
    QStringList unknown;
    for (const QString& line : lines) {
      if (!commands.contains(line)) unknown.append(line);
    }
    QVERIFY2(missing.isEmpty(), qPrintable(QStringLiteral("not in the help: ") + missing.join(QStringLiteral("; "))));
    QVERIFY2(unknown.isEmpty(), qPrintable(QStringLiteral("not in the menu: ") + unknown.join(QStringLiteral("; "))));
  }
};

QTEST_MAIN(HelpMenuTest)
#include "help_menu_test.moc"
