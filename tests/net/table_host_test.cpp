// SPDX-License-Identifier: GPL-3.0-or-later
#include "net/table_host.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "tests/net/net_fixture.h"

namespace {
bool Logged(const std::vector<std::string>& log, const std::string& line) {
  return std::find(log.begin(), log.end(), line) != log.end();
}

// The first guest (seat 1, dealing) opens; the second (seat 2) drops.
std::vector<TClientCommand> OpenOrDrop(TGuest& guest) {
  return {guest.Client.Seat() == 1 ? TClientCommand::Open : TClientCommand::Drop};
}

bool HasCyrillic(const std::string& text) {
  return std::any_of(text.begin(), text.end(), [](char c) { return static_cast<unsigned char>(c) == 0xD0; });
}

// Seat 1 deals to himself 21, to seat 2 a weak hand, to the computer in seat 0 another 21:
// seat 2 drops, the computer bets, seat 1 opens into a tie, and seat 2, outside it, is
// asked to join the Svara.
class SvaraOffer : public NetTable, public testing::WithParamInterface<bool> {};

TEST_P(SvaraOffer, ReachesTheGuestOutsideTheTieWhoJoinsOrDeclines) {
  const bool joins = GetParam();
  Start(1);
  TGuest& anna = Join("Anna", 0);
  TGuest& boris = Join("Борис", 1);
  ASSERT_EQ(anna.Client.Seat(), 1);
  ASSERT_EQ(boris.Client.Seat(), 2);
  boris.Answers = {joins};
  const int32_t borisMoney = Session().Game().Seats[2].Money;

  ScriptDeal({Hand21, Weak, Other21});
  anna.Client.Send(TClientCommand::Deal);
  ASSERT_TRUE(
      PlayUntil([&] { return !boris.Questions.empty() && !Session().Game().DealActive && Session().AskedSeat() < 0; },
                OpenOrDrop));
  ASSERT_TRUE(
      Pump([&] { return boris.Last().Change == (joins ? TTableChange::Joined : TTableChange::DealEnded) || !joins; }));
  EXPECT_TRUE(Session().Game().SvaraPending);
  EXPECT_EQ(Session().Game().Seats[2].IsLinked(), joins);
  EXPECT_EQ(Session().Game().Seats[2].Money < borisMoney - 1, joins);
  EXPECT_TRUE(Logged(log, "deal ended: svara"));

  // Each in his own words: the question and the table in Russian for Boris only.
  EXPECT_TRUE(HasCyrillic(boris.Questions.front().Text));
  EXPECT_TRUE(anna.Questions.empty());
  EXPECT_TRUE(HasCyrillic(boris.Last().Money));
  EXPECT_FALSE(HasCyrillic(anna.Last().Money));
  EXPECT_EQ(anna.Last().Seats[2].Name, "Борис");
  // At the show-down Boris sees the hands still in the deal, never before.
  const TRemoteView& shown = *std::find_if(boris.Views.begin(), boris.Views.end(),
                                           [](const TRemoteView& v) { return v.Change == TTableChange::HandsOpened; });
  EXPECT_TRUE(shown.Seats[1].FaceUp);
  EXPECT_EQ(shown.Seats[1].Cards[0], CardNamed("AS"));
}

// Boris raises to 5 of his 9 and plays: the risky-bet question waits for his answer,
// and Yes pays it.
TEST_F(NetTable, ARiskyBetWaitsForTheGuestsAnswer) {
  Start(1, "[Options]\nLang=0\nPlayers=3\nMoney=10\nMinBet=1\nMaxBet=5\n");
  TGuest& anna = Join("Anna", 0);
  TGuest& boris = Join("Boris", 0);
  boris.Answers = {true};
  ScriptDeal({Hand21, Weak, Other21});
  anna.Client.Send(TClientCommand::Deal);
  ASSERT_TRUE(PlayUntil([&] { return !boris.Questions.empty() && Session().ToAct(1); },
                        [](TGuest& guest) {
                          if (guest.Client.Seat() == 1) return std::vector<TClientCommand>{TClientCommand::Drop};
                          return std::vector<TClientCommand>{TClientCommand::Raise, TClientCommand::Raise,
                                                             TClientCommand::Raise, TClientCommand::Raise,
                                                             TClientCommand::Play};
                        }));
  EXPECT_EQ(Session().Game().Seats[2].Money, 10 - 1 - 5);
  EXPECT_EQ(boris.Questions.size(), 1u);
  EXPECT_TRUE(anna.Questions.empty());
}

// Nobody acts: the countdown reaches every guest, then the seat drops and play goes on.
TEST_F(NetTable, ATurnOutOfTimeDrops) {
  Start(1, "[Options]\nLang=0\nPlayers=3\n", {}, std::chrono::milliseconds(1500));
  TGuest& anna = Join("Anna", 0);
  TGuest& boris = Join("Boris", 0);
  ASSERT_EQ(boris.Last().Seats[2].Connected, true);
  ScriptDeal({Hand21, Weak, Other21});
  anna.Client.Send(TClientCommand::Deal);
  ASSERT_TRUE(Pump([&] { return Logged(log, "seat 2 ran out of time"); }));
  ASSERT_TRUE(Pump([&] { return Session().ToAct(1); }));
  EXPECT_FALSE(Session().Game().Seats[2].InDeal);
  for (const TGuest* guest : {&anna, &boris}) {
    ASSERT_FALSE(guest->Countdowns.empty());
    EXPECT_EQ(guest->Countdowns.front().Seat, 2);
    EXPECT_EQ(guest->Countdowns.front().Seconds, 2);
    EXPECT_EQ(guest->Countdowns.back().Seconds, 1);
  }
}

// A guest who is gone keeps his seat: at his turn it drops; with his token he takes it
// back, with his money; another token takes nothing.
TEST_F(NetTable, AGoneGuestsSeatDropsUntilHeComesBackWithHisToken) {
  Start(1);
  TGuest& anna = Join("Anna", 0);
  TGuest& boris = Join("Boris", 0);
  const std::string token = boris.Client.Token();
  boris.Client.Disconnect();
  ASSERT_TRUE(Pump([&] { return anna.Last().Seats[2].Person && !anna.Last().Seats[2].Connected; }));
  EXPECT_TRUE(Join("Carl", 0).End->Refusal.has_value());  // the seat is still Boris's: full

  ScriptDeal({Hand21, Weak, Other21});
  anna.Client.Send(TClientCommand::Deal);
  ASSERT_TRUE(Pump([&] { return Session().ToAct(1); }));
  EXPECT_TRUE(Logged(log, "seat 2 drops: its person is gone"));
  const int32_t money = Session().Game().Seats[2].Money;

  TGuest& stranger = Join("Mallory", 0, "0123456789abcdef0123456789abcdef");
  ASSERT_TRUE(stranger.End && stranger.End->Refusal);
  EXPECT_EQ(stranger.End->Refusal->Reason, TRefuseReason::Token);

  TGuest& back = Join("Boris", 0, token);
  ASSERT_TRUE(back.Welcomed);
  EXPECT_EQ(back.Client.Seat(), 2);
  EXPECT_EQ(back.Client.Token(), token);
  EXPECT_TRUE(back.Last().Seats[2].Connected);
  EXPECT_EQ(Session().Game().Seats[2].Money, money);
}

// Between deals a guest may leave: his seat plays as a computer and is free again.
TEST_F(NetTable, LeavingIsForBetweenDeals) {
  Start(1);
  TGuest& anna = Join("Anna", 0);
  TGuest& boris = Join("Boris", 0);
  ScriptDeal({Hand21, Weak, "10S JC QD"});
  anna.Client.Send(TClientCommand::Deal);
  ASSERT_TRUE(Pump([&] { return Session().ToAct(2); }));
  boris.Client.Leave();
  ASSERT_TRUE(Pump([&] { return !boris.Refusals.empty(); }));
  EXPECT_EQ(boris.Refusals.front().Reason, TRefuseReason::NotBetweenDeals);
  boris.Client.Send(TClientCommand::Drop);
  anna.ActedAt = anna.Views.size();
  ASSERT_TRUE(PlayUntil([&] { return !Session().Game().DealActive; }, OpenOrDrop));
  boris.Client.Leave();
  ASSERT_TRUE(Pump([&] { return boris.End.has_value(); }));
  ASSERT_TRUE(boris.End->Closed);
  EXPECT_EQ(boris.End->Closed->Reason, TCloseReason::Left);
  EXPECT_FALSE(table->Host().SeatState(2).Taken);
  EXPECT_EQ(Join("Carl", 0).Client.Seat(), 2);
}

// The host closes the table: every guest is told, and nothing of theirs reaches the host
// once it is gone.
TEST_F(NetTable, ClosingTheTableTellsEveryGuest) {
  Start(1);
  TGuest& anna = Join("Anna", 0);
  TGuest& boris = Join("Борис", 1);
  listener->RemoveTable(table->Host());
  table.reset();
  ASSERT_TRUE(Pump([&] { return anna.End && boris.End; }));
  for (const TGuest* guest : {&anna, &boris}) {
    ASSERT_TRUE(guest->End->Closed);
    EXPECT_EQ(guest->End->Closed->Reason, TCloseReason::HostClosed);
  }
  EXPECT_EQ(boris.End->Closed->Text, "Хозяин закрыл стол.");
}

// While the table is open to guests, its shuffles are seeded from the system's random
// source, not from the run's clock, which a guest could guess from the time of the deal.
TEST_F(NetTable, ShufflesDoNotReadTheRunsClock) {
  Start(1);
  TGuest& anna = Join("Anna", 0);
  // A deal that waits for Anna: with cards of chance both computers could drop at once.
  ScriptDeal({Hand21, Weak, Other21});
  const int64_t before = clock.NowSeconds();
  anna.Client.Send(TClientCommand::Deal);
  ASSERT_TRUE(Pump([&] { return !anna.Views.empty() && anna.Last().DealRunning; }));
  EXPECT_EQ(clock.NowSeconds(), before + 1);
}

INSTANTIATE_TEST_SUITE_P(Answers, SvaraOffer, testing::Bool(),
                         [](const testing::TestParamInfo<bool>& info) { return info.param ? "Joined" : "Declined"; });
}  // namespace
