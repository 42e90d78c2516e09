// SPDX-License-Identifier: GPL-3.0-or-later
#include <QtTest>

#include "ui/mnemonics.h"

class MnemonicsTest : public QObject {
  Q_OBJECT

 private slots:
  void lettersPerGroup_data();
  void lettersPerGroup();
};

void MnemonicsTest::lettersPerGroup_data() {
  QTest::addColumn<QStringList>("captions");
  QTest::addColumn<QStringList>("marked");
  QTest::newRow("first letters") << QStringList{"Game", "Help"} << QStringList{"&Game", "&Help"};
  QTest::newRow("taken first letter: next word, then any letter, case blind")
      << QStringList{"Play", "Drop", "Open", "Deal", "player two", "pale"}
      << QStringList{"&Play", "&Drop", "&Open", "D&eal", "player &two", "p&ale"};
  QTest::newRow("Cyrillic") << QStringList{"Игра", "Игрок"} << QStringList{"&Игра", "И&грок"};
  QTest::newRow("ampersands are shown, not taken")
      << QStringList{"Salt & Pepper", "&Save"} << QStringList{"&Salt && Pepper", "&&S&ave"};
  QTest::newRow("nothing free: no mnemonic")
      << QStringList{"+", "ab", "ba", "ab"} << QStringList{"+", "&ab", "&ba", "ab"};
}

void MnemonicsTest::lettersPerGroup() {
  QFETCH(QStringList, captions);
  QFETCH(QStringList, marked);
  QCOMPARE(WithMnemonics(captions), marked);
}

QTEST_APPLESS_MAIN(MnemonicsTest)
#include "mnemonics_test.moc"
