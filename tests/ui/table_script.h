// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QAction>
#include <QByteArray>
#include <QPushButton>
#include <QString>
#include <QStringList>
#include <QTimer>
#include <QtTest>
#include <initializer_list>
#include <string_view>

#include "tests/engine/stacked_deck.h"
#include "tests/ui/window_fixture.h"
#include "ui/text_label.h"

// A game at the real table whose every deal is known in advance: settings from the
// settings file, the first dealer and every shuffle scripted, every box answered.

// The English default names: the human is Zuru.
inline const QStringList Names{"Zuru", "Diru", "Zurad", "Dad", "Didud"};

inline QByteArray GameIni(int players, int money, int minBet = 1, int maxBet = 5, int lang = 0) {
  return QStringLiteral("[Options]\nPlayers=%1\nMoney=%2\nMinBet=%3\nMaxBet=%4\nLang=%5\n")
      .arg(players)
      .arg(money)
      .arg(minBet)
      .arg(maxBet)
      .arg(lang)
      .toLatin1();
}

// Shows the window as the program starts and confirms the options dialog it opens, so
// the game begins from the settings with `firstDealer` (a seat index) dealing first.
inline void StartGame(TTestProgram& program, int firstDealer) {
  program.Random.Script(firstDealer);
  bool applied = false;
  program.OnNextModal([&program, &applied](QDialog*) {
    program.Options().B_OKClick();
    applied = true;
  });
  program.Main().show();
  QTRY_VERIFY(applied);
  QTRY_VERIFY(!program.Options().isVisible());
  program.Main().activateWindow();
  QVERIFY(QTest::qWaitForWindowActive(&program.Main()));
  QCOMPARE(program.Random.ScriptedLeft(), std::size_t{0});
}

// The next normal deal hands these cards out, dealer first; nobody bluffs.
inline void ScriptDeal(TTestProgram& program, std::initializer_list<std::string_view> hands) {
  StackDeck(program.Random, program.Session().Game().Deck, Concat(hands));
  for (std::size_t i = 0; i < hands.size(); ++i) program.Random.Script(0);
}

// The next Svara re-deal hands these cards out, in ring order from the dealer.
inline void ScriptSvaraDeal(TTestProgram& program, std::initializer_list<std::string_view> hands) {
  StackDeck(program.Random, program.Session().Game().Deck, Concat(hands));
}

inline TTextLabel& SeatLabel(TTestProgram& program, int seat) {
  return *program.Main().Table().SeatViews[static_cast<std::size_t>(seat)].Label;
}

inline QStringList SeatLabels(TTestProgram& program) {
  QStringList texts;
  for (const VisGamer& record : program.Main().Table().SeatViews) texts.append(record.Label->Caption());
  return texts;
}

inline TGamerTarv& Seat(TTestProgram& program, int seat) {
  return program.Session().MutableGame().Seats[static_cast<std::size_t>(seat)];
}

// Everything the table shows and the state of the game that a refused command or a
// refused load must leave alone.
struct TableSnapshot {
  QStringList Labels;
  QString Status, Pot, Bet, Money, Points;
  bool CardsOpen = false;
  bool DealActive = false, SvaraPending = false, SvaraDeal = false;
  int32_t GamePot = 0, GameBet = 0, SetNumber = 0, RingCount = 0;
  int current = -1, ringHead = -1, dealer = -1;
  QList<int32_t> Money_, Points_;
  QList<bool> InDeal;

  static TableSnapshot Of(TTestProgram& program) {
    TForm_m& form = program.Main();
    const TCardGameTarv& game = program.Session().Game();
    TableSnapshot s;
    s.Labels = SeatLabels(program);
    s.Status = form.Table().LB_Man->Caption();
    s.Pot = form.Table().LB_Kon->Caption();
    s.Bet = form.Table().BetBox->Caption();
    s.Money = form.Table().LB_ManMoney->Caption();
    s.Points = form.Table().LB_Man_Tarv->Caption();
    s.CardsOpen = program.Session().CardsOpen();
    s.DealActive = game.DealActive;
    s.SvaraPending = game.SvaraPending;
    s.SvaraDeal = game.SvaraDeal;
    s.GamePot = game.Pot;
    s.GameBet = game.Bet;
    s.SetNumber = game.SetNumber;
    s.RingCount = game.RingCount;
    s.current = game.SeatIndexOf(game.Current);
    s.ringHead = game.SeatIndexOf(game.RingHead);
    s.dealer = game.SeatIndexOf(game.Dealer);
    for (const TGamerTarv& seat : game.Seats) {
      s.Money_.append(seat.Money);
      s.Points_.append(seat.HandPoints);
      s.InDeal.append(seat.InDeal);
    }
    return s;
  }
  friend bool operator==(const TableSnapshot&, const TableSnapshot&) = default;
};
