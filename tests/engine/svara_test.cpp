// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include "table_fixture.h"

namespace {

// Follows a tied pot from the show-down to its re-deal. CutToWinners unlinks the losing seats from
// the ring, JoinSvara lets an outsider buy in, and NewDeal deals again to the linked seats while
// SvaraPending is set. The pot, the ring, its head and the opener carry over between these calls.
// Early tests build that state by hand, and the TiedShowDown tests reach it by playing a deal.
// Hands are scripted just before NewDeal, because StackDeck works out its swaps from the deck's
// present order.
struct CutCase {
  const char* name;
  std::vector<int> ring;
  std::vector<int32_t> points;  // by seat
  int opener;
  int head;
  std::vector<int> left;  // from the head
};

class CutToWinners : public testing::TestWithParam<CutCase> {};

TEST_P(CutToWinners, KeepsTheBestHandsInTheirOrder) {
  const CutCase& c = GetParam();
  Table t;
  t.linkRing(c.ring);
  for (std::size_t i = 0; i < c.points.size(); ++i) t.seat(static_cast<int>(i)).HandPoints = c.points[i];
  // RingCount is read before the cut because it must come out unchanged, even though fewer seats
  // stay linked.
  const int32_t ringCount = t.g().RingCount;
  TGamerTarv* head = t.g().CutToWinners(&t.seat(c.opener));
  ASSERT_NE(head, nullptr);
  EXPECT_EQ(t.indexOf(head), c.head);
  EXPECT_TRUE(RingIs(t, c.head, c.left));
  EXPECT_EQ(t.g().RingCount, ringCount);
  // Cut seats keep their cards on show.
  for (int i : c.ring) EXPECT_TRUE(t.seat(i).InDeal);
}

// The head follows from a walk of RingCount steps from the opener, then one more Next. In
// OnlyTheOpenerCut seat 2 falls out, so four steps touch 3, 0, 1, 3 and the head is 0. Points are
// listed by seat number, which is why HeadsUp has zeros for seats outside its ring.
INSTANTIATE_TEST_SUITE_P(Cases, CutToWinners,
                         testing::Values(CutCase{"OneWinner", {0, 1, 2}, {20, 31, 21}, 0, 1, {1}},
                                         CutCase{"TieOfTwo", {0, 1, 2, 3}, {21, 22, 10, 22}, 1, 3, {3, 1}},
                                         CutCase{"OnlyTheOpenerCut", {0, 1, 2, 3}, {21, 21, 20, 21}, 2, 0, {0, 1, 3}},
                                         CutCase{"AllTied", {0, 1, 2}, {22, 22, 22}, 0, 1, {1, 2, 0}},
                                         CutCase{"BestAtTheEnd", {0, 1, 2, 3, 4}, {30, 30, 30, 30, 31}, 1, 4, {4}},
                                         CutCase{"BestAfterManyLow", {0, 1, 2, 3, 4}, {10, 10, 10, 10, 20}, 0, 4, {4}},
                                         CutCase{"HeadsUp", {2, 4}, {0, 0, 33, 0, 44}, 2, 4, {4}}),
                         [](const auto& info) { return std::string(info.param.name); });

// A re-deal may count more seats than are linked: the walk goes round further.
TEST(CutToWinners, ARingCountAboveTheLinkedSeatsTurnsTheWalkFurther) {
  Table t;
  t.linkRing({0, 2, 4});
  t.g().RingCount = 5;
  // Equal points mean nobody is cut, so the second call below still finds all three seats linked.
  for (int i : {0, 2, 4}) t.seat(i).HandPoints = 22;
  EXPECT_EQ(t.g().CutToWinners(&t.seat(0)), &t.seat(0));  // five steps end on 4, its Next is 0
  t.g().RingCount = 1'000'000'000;
  EXPECT_EQ(t.g().CutToWinners(&t.seat(0)), &t.seat(4));  // 10^9 = 1 mod 3: ends on 2
}

// Seats 2 and 4 are tied over a pot of 7 with seat 4 at the head; seats 0, 1 and 3 are outside and
// could buy in.
struct JoinPot : testing::Test {
  Table t;
  void SetUp() override {
    t.linkRing({2, 4});
    t.g().RingHead = &t.seat(4);
    t.g().SvaraPending = true;
    t.g().Pot = 7;
    t.g().RingCount = 2;
  }
};

TEST_F(JoinPot, BuyingInCostsHalfThePotRoundedDown) {
  // Exactly the price: 7 / 2 rounds down to 3, so the seat ends with 0 and the pot with 10.
  t.seat(0).Money = 3;
  ASSERT_TRUE(t.g().JoinSvara(t.seat(0)));
  EXPECT_EQ(t.seat(0).Money, 0);
  EXPECT_EQ(t.g().Pot, 10);
  EXPECT_EQ(t.g().RingCount, 3);
  // Becoming the opener is what makes the joiner the dealer of the re-deal.
  EXPECT_EQ(t.g().Opener, &t.seat(0));
  EXPECT_TRUE(RingIs(t, 0, {0, 2, 4}));
  // Joining links the seat into the ring, but it is in no deal until NewDeal gives it cards.
  EXPECT_FALSE(t.seat(0).InDeal);
}

TEST_F(JoinPot, RefusesWithoutChangingAnything) {
  t.seat(0).Money = 2;
  EXPECT_FALSE(t.g().JoinSvara(t.seat(0)));  // cannot pay 3
  // The money is restored first, so that the next refusal can come only from the seat being tied
  // already.
  t.seat(0).Money = 50;
  EXPECT_FALSE(t.g().JoinSvara(t.seat(2)));  // already tied
  t.g().SvaraPending = false;
  EXPECT_FALSE(t.g().JoinSvara(t.seat(0)));  // no tie pending
  EXPECT_EQ(t.g().Pot, 7);
  EXPECT_EQ(t.g().RingCount, 2);
  EXPECT_EQ(t.seat(0).Money, 50);
  EXPECT_TRUE(RingIs(t, 2, {2, 4}));
}

TEST_F(JoinPot, TheJoinerDealsTheReDealAndTheNextSeatActsFirst) {
  ASSERT_TRUE(t.g().JoinSvara(t.seat(0)));
  // Set by hand to show that the re-deal leaves an earlier bluff flag as it was.
  t.seat(2).Bluff = true;
  t.scriptSvaraDeal({"AC AD AH", "10C JD KH", "JC QC 10H"});
  t.random.Script(-1);  // left over: a re-deal draws only for the shuffle
  ASSERT_TRUE(t.g().NewDeal());
  EXPECT_EQ(t.random.ScriptedLeft(), 1u);
  EXPECT_EQ(t.g().Dealer, &t.seat(0));
  EXPECT_EQ(t.g().Current, &t.seat(2));
  // Cards go out from the head, seat 4.
  EXPECT_EQ(t.seat(4).HandPoints, 77);
  EXPECT_EQ(t.seat(0).HandPoints, 10);
  EXPECT_EQ(t.seat(2).HandPoints, 20);
  EXPECT_TRUE(t.seat(2).Bluff);
  // Still 7 + 3: a re-deal collects no new ante.
  EXPECT_EQ(t.g().Pot, 10);
}

// Ring 0..3 with seat 1 dealing: seats 1 and 3 tie with 22, seat 0 has 21, seat 2 has 10.
struct TiedShowDown : testing::Test {
  Table t{1};
  void SetUp() override {
    TTableLimits s = t.limits;
    s.Players = 4;
    // ApplySettings draws a first dealer again, so the seat given to the Table constructor is not
    // enough.
    t.random.Script(1);
    t.g().ApplySettings(s);
    // Dealt from the dealer on, so the hands go to seats 1, 2, 3 and 0. Two aces make 22, and so
    // does the joker with an ace.
    t.scriptDeal({"AC AD 10C", "10D JH KC", "Joker AH QD", "AS KS 10H"});
    ASSERT_TRUE(t.g().NewDeal());
    ASSERT_EQ(t.g().Current, &t.seat(2));
    for (int k = 0; k < 3; ++k) {
      ASSERT_TRUE(t.turn(DecisionBet));
      t.next();
    }
    ASSERT_TRUE(t.turn(DecisionOpen));  // the dealer opens
  }
};

TEST_F(TiedShowDown, LeavesTheTiedSeatsAndThePotWaiting) {
  EXPECT_FALSE(t.g().DealActive);
  EXPECT_TRUE(t.g().SvaraPending);
  EXPECT_EQ(t.g().RingHead, &t.seat(3));
  EXPECT_TRUE(RingIs(t, 3, {3, 1}));
  // Two seats are linked but the count stays 4, the number that were in the ring before the cut.
  EXPECT_EQ(t.g().RingCount, 4);
  // Four antes and four bets of 1, the opening dealer's included, which leaves each of the four
  // seats 50 - 2 = 48.
  EXPECT_EQ(t.g().Pot, 8);
  EXPECT_EQ(t.g().GamesPlayed, 1);
  for (int i = 0; i < 4; ++i) EXPECT_EQ(t.seat(i).Money, 48);
  EXPECT_EQ(t.g().GameOverState(), GameOn);
}

TEST_F(TiedShowDown, WithoutJoinersTheOpenerDealsTheReDeal) {
  // The first hand goes to the ring head, seat 3, and the second to seat 1.
  t.scriptSvaraDeal({"10C JD KH", "JC QC 10H"});
  ASSERT_TRUE(t.g().NewDeal());
  EXPECT_TRUE(t.g().SvaraDeal);
  EXPECT_FALSE(t.g().SvaraPending);
  EXPECT_TRUE(t.g().DealActive);
  EXPECT_EQ(t.g().SvarasPlayed, 1);
  EXPECT_EQ(t.g().Dealer, &t.seat(1));
  EXPECT_EQ(t.g().Current, &t.seat(3));
  EXPECT_EQ(t.seat(3).HandPoints, 10);
  EXPECT_EQ(t.seat(1).HandPoints, 20);
  EXPECT_EQ(t.g().Pot, 8);
  EXPECT_EQ(t.g().Bet, 1);
  EXPECT_EQ(t.g().SetNumber, 1);
  // The cut seats stayed in the deal while the hands were on show; the re-deal is what takes them
  // out.
  for (int i : {0, 2, 4}) EXPECT_FALSE(t.seat(i).InDeal);
  EXPECT_TRUE(t.seat(1).InDeal && t.seat(3).InDeal);
}

TEST_F(TiedShowDown, TheHumanBuysInAndWinsTheWholePot) {
  ASSERT_TRUE(t.g().JoinSvara(t.seat(0)));
  EXPECT_EQ(t.g().Pot, 12);
  // Joining adds one to the count of 4 left by the show-down, so it reads 5 with three seats
  // linked. The later show-down has to cope with that.
  EXPECT_EQ(t.g().RingCount, 5);
  EXPECT_TRUE(RingIs(t, 0, {0, 1, 3}));

  // Dealing starts at the head, seat 3, and goes on to 0 and 1, so the human gets the three aces.
  t.scriptSvaraDeal({"10C JD KH", "AC AD AH", "JC QC 10H"});
  ASSERT_TRUE(t.g().NewDeal());
  EXPECT_EQ(t.g().Dealer, &t.seat(0));
  EXPECT_EQ(t.g().Current, &t.seat(1));
  EXPECT_EQ(t.seat(0).HandPoints, 77);
  EXPECT_EQ(t.g().GameOverState(), GameOn);

  ASSERT_TRUE(t.turn(DecisionBet));
  t.next();
  ASSERT_TRUE(t.turn(DecisionBet));
  t.next();
  ASSERT_TRUE(t.turn(DecisionOpen));
  EXPECT_FALSE(t.g().SvaraPending);
  EXPECT_FALSE(t.g().SvaraDeal);
  EXPECT_EQ(t.g().RingHead, &t.seat(0));
  // From 48 he pays 4 to join and 1 to open, then takes the pot of 12 + 3 = 15.
  EXPECT_EQ(t.seat(0).Money, 48 - 4 - 1 + 15);
  EXPECT_EQ(t.seat(0).Wins, 1);
  EXPECT_EQ(t.g().GamesPlayed, 2);
}

TEST_F(TiedShowDown, ANewTieInTheReDealLeadsToAnotherOne) {
  t.scriptSvaraDeal({"10C JD KH", "10S JC QH"});
  ASSERT_TRUE(t.g().NewDeal());
  ASSERT_EQ(t.g().Current, &t.seat(3));
  // Seat 3 opens as the first to act, so one bet is paid and the pot goes from 8 to 9.
  ASSERT_TRUE(t.turn(DecisionOpen));
  EXPECT_TRUE(t.g().SvaraPending);
  EXPECT_FALSE(t.g().SvaraDeal);
  EXPECT_EQ(t.g().Pot, 9);
  // The second re-deal needs no chosen cards, as the checks below look just at the count and the
  // dealer.
  t.random.ClearScript();
  ASSERT_TRUE(t.g().NewDeal());
  EXPECT_EQ(t.g().SvarasPlayed, 2);
  EXPECT_EQ(t.g().Dealer, &t.seat(3));  // the opener of the tie
}

}  // namespace
