// SPDX-License-Identifier: GPL-3.0-or-later
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QVBoxLayout>
#include <QtTest>

#include "ui/mnemonics.h"

// Checks how captions get their Alt letters and whether pressing those letters works. The
// table-driven slot compares WithMnemonics with expected markings for one group of captions at a
// time. The other slot gives real widgets Russian captions through SetCaptions, then sends Latin
// key presses and watches clicks, focus and menu actions. It needs an active window, since
// shortcuts and focus depend on one.
class MnemonicsTest : public QObject {
  Q_OBJECT

 private slots:
  // Qt Test runs lettersPerGroup once for each row this slot adds.
  void lettersPerGroup_data();
  void lettersPerGroup();
  void cyrillicLettersAnswerOnTheLatinLayout();
};

void MnemonicsTest::lettersPerGroup_data() {
  QTest::addColumn<QStringList>("captions");
  QTest::addColumn<QStringList>("marked");
  QTest::newRow("first letters") << QStringList{"Game", "Help"} << QStringList{"&Game", "&Help"};
  // P, D and O go to the first three. "Deal" finds D taken and has no second word, so it gets E;
  // "player two" gets T from its second word; "pale" gets A.
  QTest::newRow("taken first letter: next word, then any letter, case blind")
      << QStringList{"Play", "Drop", "Open", "Deal", "player two", "pale"}
      << QStringList{"&Play", "&Drop", "&Open", "D&eal", "player &two", "p&ale"};
  QTest::newRow("Cyrillic") << QStringList{"Игра", "Игрок"} << QStringList{"&Игра", "И&грок"};
  QTest::newRow("ampersands are shown, not taken")
      << QStringList{"Salt & Pepper", "&Save"} << QStringList{"&Salt && Pepper", "&&S&ave"};
  // "+" has no letter to mark; the last "ab" finds A and B both used.
  QTest::newRow("nothing free: no mnemonic")
      << QStringList{"+", "ab", "ba", "ab"} << QStringList{"+", "&ab", "&ba", "ab"};
}

void MnemonicsTest::lettersPerGroup() {
  QFETCH(QStringList, captions);
  QFETCH(QStringList, marked);
  QCOMPARE(WithMnemonics(captions), marked);
}

// With the keyboard switched to Latin, a Russian caption's Alt letter is the key it sits
// on in the Russian layout: Alt+D for "Все игры"; in an open menu the key alone.
void MnemonicsTest::cyrillicLettersAnswerOnTheLatinLayout() {
  QMainWindow window;
  QMenu* game = window.menuBar()->addMenu(QString());
  QAction* allGames = game->addAction(QString());
  QAction* history = game->addAction(QString());
  auto* client = new QWidget;
  auto* button = new QPushButton(client);
  auto* money = new QLabel(client);
  auto* box = new QLineEdit(client);
  auto* other = new QLineEdit(client);
  money->setBuddy(box);
  auto* layout = new QVBoxLayout(client);
  for (QWidget* widget : std::initializer_list<QWidget*>{button, money, box, other}) layout->addWidget(widget);
  window.setCentralWidget(client);
  // Each SetCaptions call is a group of its own, so "Игра" here and "История" in the menu can both
  // use И.
  SetCaptions({{game->menuAction(), QStringLiteral("Игра")}});
  SetCaptions({{allGames, QStringLiteral("Все игры")}, {history, QStringLiteral("История")}});
  SetCaptions({{button, QStringLiteral("Раздать")}, {money, QStringLiteral("Деньги")}});
  window.show();
  QVERIFY(QTest::qWaitForWindowActive(&window));
  QCOMPARE(LatinKeyLetter(Qt::Key_D), QChar(u'в'));
  QCOMPARE(LatinKeyLetter(Qt::Key_1), QChar());

  other->setFocus();
  QSignalSpy dealt(button, &QPushButton::clicked);
  QTest::keyClick(other, Qt::Key_H, Qt::AltModifier);  // р: Раздать
  QTRY_COMPARE(dealt.count(), 1);
  // Focus leaves the button, so finding it on box afterwards shows that the label's letter moved
  // it to the buddy.
  other->setFocus();
  QTest::keyClick(other, Qt::Key_L, Qt::AltModifier);  // д: Деньги
  QCOMPARE(QApplication::focusWidget(), box);
  QTest::keyClick(box, Qt::Key_X, Qt::AltModifier);  // ч: nothing has it
  QCOMPARE(dealt.count(), 1);
  QCOMPARE(QApplication::focusWidget(), box);

  QSignalSpy chosen(allGames, &QAction::triggered);
  QTest::keyClick(box, Qt::Key_B, Qt::AltModifier);  // и: Игра
  QTRY_VERIFY(game->isVisible());
  QTest::keyClick(game, Qt::Key_D);  // в: Все игры
  QTRY_COMPARE(chosen.count(), 1);
}

QTEST_MAIN(MnemonicsTest)
#include "mnemonics_test.moc"
