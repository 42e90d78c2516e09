// SPDX-License-Identifier: GPL-3.0-or-later
// What a computer player is handed: its own cards and what the whole table sees, as a
// value that holds nothing of the controller.
#include "engine/seat_view.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <type_traits>

#include "engine/computer_player.h"
#include "table_fixture.h"

namespace {

// A value that can carry no reference to anything: numbers, and records and arrays of them.
// Each check below names every member of its record, so a member added to a record does not
// compile here until it is checked too.
template <class T>
constexpr bool IsPlainValue = std::is_arithmetic_v<T> || std::is_enum_v<T>;

template <class T, std::size_t N>
constexpr bool IsPlainValue<std::array<T, N>> = IsPlainValue<T>;

template <class... T>
constexpr bool AllPlain = (IsPlainValue<std::remove_cvref_t<T>> && ...);

constexpr bool CardIsPlain() {
  const Card card;
  const auto& [suit, rank, points] = card;
  return AllPlain<decltype(suit), decltype(rank), decltype(points)>;
}
template <>
constexpr bool IsPlainValue<Card> = CardIsPlain();

constexpr bool MoveIsPlain() {
  const TDealMove move{};
  const auto& [seat, decision, setNumber, paid] = move;
  return AllPlain<decltype(seat), decltype(decision), decltype(setNumber), decltype(paid)>;
}
template <>
constexpr bool IsPlainValue<TDealMove> = MoveIsPlain();

constexpr bool PublicSeatIsPlain() {
  const TPublicSeat seat;
  const auto& [inDeal, money] = seat;
  return AllPlain<decltype(inDeal), decltype(money)>;
}
template <>
constexpr bool IsPlainValue<TPublicSeat> = PublicSeatIsPlain();

constexpr bool HistoryIsPlain() {
  const TDealHistory history{};
  const auto& [moves, count, total] = history;
  return AllPlain<decltype(moves), decltype(count), decltype(total)>;
}
template <>
constexpr bool IsPlainValue<TDealHistory> = HistoryIsPlain();

constexpr bool ViewIsPlain() {
  const TSeatView view{};
  const auto& [seat, hand, handPoints, money, bluff, players, dealer, bet, minBet, maxBet, pot, setNumber, ringCount,
               seatsIn, svaraDeal, mayOpen, seats, history] = view;
  // The seat's own three cards, no more.
  return std::is_same_v<std::remove_cvref_t<decltype(hand)>, std::array<Card, 3>> &&
         AllPlain<decltype(seat), decltype(hand), decltype(handPoints), decltype(money), decltype(bluff),
                  decltype(players), decltype(dealer), decltype(bet), decltype(minBet), decltype(maxBet), decltype(pot),
                  decltype(setNumber), decltype(ringCount), decltype(seatsIn), decltype(svaraDeal), decltype(mayOpen),
                  decltype(seats), decltype(history)>;
}
static_assert(ViewIsPlain());

// A player is handed the view and a generator, and nothing else.
static_assert(
    std::is_same_v<decltype(&TComputerPlayer::Decide), TChoice (TComputerPlayer::*)(const TSeatView&, TRandom&) const>);
static_assert(!std::is_constructible_v<TSeatView, const TCardGameTarv&>);
static_assert(!std::is_constructible_v<TSeatView, const TGamerTarv&>);

// A table in its second set: seat 1 deals, seat 3 has dropped, seat 4 has raised to 3.
struct MidDeal : Table {
  MidDeal() : Table(1) {
    scriptDeal({"AC AD AH", "10C JD QS", "KC KD 10H", "QC QD JH", "AS KS 10S"});
    g().NewDeal();  // seat 1 deals; seat 2 acts first
    for (const int32_t decision : {DecisionBet, DecisionDrop}) {
      turn(decision);
      next();
    }
    g().Bet = 3;
    turn(DecisionBet);  // seat 4
    next();
    turn(DecisionBet);  // seat 0
    next();
  }
};

TEST(SeatView, ShowsTheSeatItsOwnHandAndTheTableWhatEveryoneSees) {
  MidDeal t;
  const TSeatView view = t.g().ViewFor(t.seat(1));
  EXPECT_EQ(view.Seat, 1);
  EXPECT_EQ(view.Hand, (std::array<Card, 3>{CardNamed("AC"), CardNamed("AD"), CardNamed("AH")}));
  EXPECT_EQ(view.HandPoints, 77);
  EXPECT_EQ(view.Money, 49);
  EXPECT_EQ(view.Dealer, 1);
  EXPECT_TRUE(view.IsDealer());
  EXPECT_EQ(view.Bet, 3);
  EXPECT_EQ(view.Pot, 5 + 1 + 3 + 3);
  EXPECT_EQ(view.SetNumber, 1);
  EXPECT_TRUE(view.MayOpen);  // the dealer may open in the first set
  EXPECT_EQ(view.SeatsIn, 4);
  EXPECT_FALSE(view.Seats[3].InDeal);
  EXPECT_TRUE(view.Seats[4].InDeal);
  EXPECT_EQ(view.Seats[4].Money, 50 - 1 - 3);
  ASSERT_EQ(view.History.Count, 4);
  const TDealMove& raise = view.History.Moves[2];
  EXPECT_EQ(raise.Seat, 4);
  EXPECT_EQ(raise.Decision, DecisionBet);
  EXPECT_EQ(raise.Paid, 3);
  EXPECT_EQ(view.History.Moves[1].Decision, DecisionDrop);
  EXPECT_EQ(view.History.Moves[1].Paid, 0);
}

// Whatever the other hands and the deck hold, every player decides the same and draws the
// same: the view carries nothing of them.
TEST(SeatView, NoPlayerDecidesByCardsItCannotSee) {
  for (const TPlayerKind kind : {TPlayerKind::Easy, TPlayerKind::Classic, TPlayerKind::Strong, TPlayerKind::Tight}) {
    for (int seat = 0; seat < SeatSlots; ++seat) {
      MidDeal plain;
      MidDeal swapped;
      for (int other = 0; other < SeatSlots; ++other) {
        if (other == seat) continue;
        swapped.seat(other).Hand = HandOf("Joker KH QH");
        swapped.seat(other).HandPoints = 77;
      }
      std::reverse(swapped.g().Deck.Cards.begin(), swapped.g().Deck.Cards.end());
      TRandom a(5);
      TRandom b(5);
      plain.g().DecideComputer(plain.seat(seat), ComputerPlayer(kind), a);
      swapped.g().DecideComputer(swapped.seat(seat), ComputerPlayer(kind), b);
      EXPECT_EQ(plain.seat(seat).Decision, swapped.seat(seat).Decision) << static_cast<int>(kind) << " seat " << seat;
      EXPECT_EQ(plain.g().Bet, swapped.g().Bet) << static_cast<int>(kind) << " seat " << seat;
      EXPECT_EQ(a.Draw(), b.Draw()) << static_cast<int>(kind) << " seat " << seat;
    }
  }
}

TEST(DealHistory, KeepsTheLatestMovesOfALongDeal) {
  TDealHistory history;
  for (int i = 0; i < TDealHistory::Capacity + 3; ++i) {
    history.Add({static_cast<int8_t>(i % SeatSlots), DecisionBet, static_cast<int16_t>(i), i});
  }
  EXPECT_EQ(history.Count, TDealHistory::Capacity);
  EXPECT_EQ(history.Total, TDealHistory::Capacity + 3);
  EXPECT_EQ(history.Moves[0].Paid, 3);
  EXPECT_EQ(history.Moves[TDealHistory::Capacity - 1].Paid, TDealHistory::Capacity + 2);
  const TDealHistory copy = history;
  EXPECT_EQ(copy.Moves[0].Paid, 3);
  history.Clear();
  EXPECT_EQ(history.Count, 0);
}

TEST(DealHistory, EachDealStartsEmpty) {
  MidDeal t;
  ASSERT_GT(t.g().History.Count, 0);
  t.scriptDeal({"AC AD AH", "10C JD QS", "KC KD 10H", "QC QD JH", "AS KS 10S"});
  t.g().DealActive = false;
  t.g().NewDeal();
  EXPECT_EQ(t.g().History.Count, 0);
}

}  // namespace
