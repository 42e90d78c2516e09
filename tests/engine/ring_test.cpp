// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <string>

#include "table_fixture.h"

namespace {

// Pay takes the whole sum whatever the balance: 3 less 5 leaves -2, and 5 is returned as paid. A
// caller that must not run a seat into debt has to ask CanPay first.
TEST(Seat, PayNeverRefusesAndCanPayComparesSigned) {
  TGamerTarv seat;
  seat.Money = 3;
  EXPECT_EQ(seat.Pay(5), 5);
  EXPECT_EQ(seat.Money, -2);
  // The comparison keeps the sign, so at -2 even a price of 0 is out of reach, while a balance of
  // exactly 0 still covers it.
  EXPECT_FALSE(seat.CanPay(0));
  seat.Money = 0;
  EXPECT_TRUE(seat.CanPay(0));
  EXPECT_FALSE(seat.CanPay(1));
}

// No BuildRing call is needed here, because a new Table already has its ring. The ring is
// circular, so seat 0 has seat 4 behind it.
TEST(Ring, BuildRingLinksEverySeatThatCanPayInSeatOrder) {
  Table t;
  EXPECT_TRUE(RingIs(t, 0, {0, 1, 2, 3, 4}));
  EXPECT_EQ(t.g().RingCount, 5);
  EXPECT_EQ(t.seat(0).Prev, &t.seat(4));
  EXPECT_EQ(t.seat(3).Prev, &t.seat(2));
}

// The seats start out linked, so the rebuild must also null the links of those it skips; otherwise
// seats 2 and 4 would still point into the ring.
TEST(Ring, BuildRingLeavesOutComputerSeatsThatCannotPay) {
  Table t;
  t.seat(2).Money = 0;
  t.seat(4).Money = 0;
  t.g().BuildRing();
  EXPECT_TRUE(RingIs(t, 0, {0, 1, 3}));
  EXPECT_EQ(t.g().RingCount, 3);
  for (int i : {2, 4}) {
    EXPECT_EQ(t.seat(i).Prev, nullptr);
    EXPECT_EQ(t.seat(i).Next, nullptr);
  }
}

// With every balance at 0 only seat 0 stays. A ring of one points to itself both ways, so a walk
// along it meets no null.
TEST(Ring, BuildRingAlwaysKeepsTheHuman) {
  Table t;
  for (int i = 0; i < 5; ++i) t.seat(i).Money = 0;
  t.g().BuildRing();
  EXPECT_TRUE(RingIs(t, 0, {0}));
  EXPECT_EQ(t.seat(0).Prev, &t.seat(0));
  EXPECT_EQ(t.g().RingCount, 1);
}

// Seat 3 starts as head and dealer, and a rebuild must not move either back to the lowest seat.
TEST(Ring, BuildRingClearsComputerBluffsButNotTheHumansNorTheHead) {
  Table t(3);
  for (int i = 0; i < 5; ++i) t.seat(i).Bluff = true;
  t.g().BuildRing();
  EXPECT_TRUE(t.seat(0).Bluff);
  for (int i = 1; i < 5; ++i) EXPECT_FALSE(t.seat(i).Bluff);
  EXPECT_EQ(t.g().RingHead, &t.seat(3));
  EXPECT_EQ(t.g().Dealer, &t.seat(3));
}

TEST(Ring, BuildRingWithThreePlayersLeavesTheOtherSeatsAlone) {
  Table t;
  t.g().SeatCount = 3;
  // These links act as markers: a rebuild for three players must not write to seats 3 and 4.
  t.seat(3).Next = &t.seat(4);
  t.seat(4).Prev = &t.seat(3);
  t.g().BuildRing();
  EXPECT_TRUE(RingIs(t, 0, {0, 1, 2}));
  EXPECT_EQ(t.seat(3).Next, &t.seat(4));
  EXPECT_EQ(t.seat(4).Prev, &t.seat(3));
}

// The dropped seat keeps its own links so that play can still step from it to the next seat.
// Non-null links therefore do not prove that a seat is in the ring; IsLinked has to be asked.
TEST(Ring, DropOutJoinsTheNeighboursAndKeepsItsOwnLinks) {
  Table t;
  t.linkRing({0, 1, 2, 3});
  t.seat(2).DropOut();
  EXPECT_EQ(t.seat(1).Next, &t.seat(3));
  EXPECT_EQ(t.seat(3).Prev, &t.seat(1));
  EXPECT_EQ(t.seat(2).Next, &t.seat(3));
  EXPECT_EQ(t.seat(2).Prev, &t.seat(1));
  EXPECT_FALSE(t.seat(2).InDeal);
  EXPECT_FALSE(t.seat(2).IsLinked());
}

TEST(Ring, InsertAndRemoveKeepTheCount) {
  Table t;
  t.linkRing({0, 2});
  t.g().InsertAfter(t.seat(1), t.seat(0));
  EXPECT_TRUE(RingIs(t, 0, {0, 1, 2}));
  EXPECT_EQ(t.g().RingCount, 3);
  // Unlike DropOut, this clears the links of the seat that leaves. The count goes from 2 to 3 with
  // the insertion and back to 2 here.
  t.g().RemoveFromRing(t.seat(0));
  EXPECT_TRUE(RingIs(t, 1, {1, 2}));
  EXPECT_EQ(t.seat(0).Next, nullptr);
  EXPECT_EQ(t.seat(0).Prev, nullptr);
  EXPECT_EQ(t.g().RingCount, 2);
}

// The ring before the joiner comes, the seat RingHead points to, the seat that joins, and the ring
// expected afterwards. The last list must not be empty, as its first entry is where the check
// starts walking.
struct JoinCase {
  std::vector<int> ring;
  int head;
  int joiner;
  std::vector<int> fromLowest;
};

class PlaceJoiner : public testing::TestWithParam<JoinCase> {};

TEST_P(PlaceJoiner, LinksTheSeatAtItsPlaceBySeatNumber) {
  const JoinCase& c = GetParam();
  Table t;
  // A new Table links all five seats, so old links are wiped first; only the seats of the case may
  // be linked when the joiner arrives.
  for (int i = 0; i < 5; ++i) t.seat(i).Prev = t.seat(i).Next = nullptr;
  t.linkRing(c.ring);
  t.g().RingHead = &t.seat(c.head);
  t.g().PlaceJoiner(t.seat(c.joiner));
  EXPECT_TRUE(RingIs(t, c.fromLowest.front(), c.fromLowest));
  EXPECT_EQ(t.g().RingCount, static_cast<int32_t>(c.ring.size()) + 1);
}

// The first two cases differ only in the head, 4 or 2, and expect the same ring: the place depends
// on seat numbers, not on where the head stands.
INSTANTIATE_TEST_SUITE_P(Cases, PlaceJoiner,
                         testing::Values(JoinCase{{2, 4}, 4, 0, {0, 2, 4}}, JoinCase{{2, 4}, 2, 0, {0, 2, 4}},
                                         JoinCase{{1, 3, 4}, 3, 0, {0, 1, 3, 4}}, JoinCase{{3}, 3, 0, {0, 3}},
                                         // Any joiner lands between its neighbours by number.
                                         JoinCase{{0, 2, 4}, 4, 3, {0, 2, 3, 4}}, JoinCase{{0, 1}, 0, 4, {0, 1, 4}},
                                         JoinCase{{1, 3}, 3, 2, {1, 2, 3}}),
                         // "Seat0JoinsRing2_4Head4"
                         [](const testing::TestParamInfo<JoinCase>& info) {
                           // GoogleTest needs a different name for each case, so the head has to
                           // be part of it: the first two cases would otherwise share one.
                           const JoinCase& c = info.param;
                           std::string ring;
                           for (int seat : c.ring) ring.append(ring.empty() ? "" : "_").append(std::to_string(seat));
                           return "Seat" + std::to_string(c.joiner) + "JoinsRing" + ring + "Head" +
                                  std::to_string(c.head);
                         });

}  // namespace
