// SPDX-License-Identifier: GPL-3.0-or-later
// The chances at the show-down, against hands worked out by hand and against counting
// every way the unseen cards can lie.
#include "engine/chances.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/pack.h"
#include "tests/engine/stacked_deck.h"

namespace {

std::array<Card, 3> Hand(std::string_view names) {
  const std::vector<Card> cards = CardsNamed(names);
  return {cards.at(0), cards.at(1), cards.at(2)};
}

int32_t PointsOf(const std::array<Card, 3>& hand) {
  TGamerPack pack;
  std::copy(hand.begin(), hand.end(), pack.Cards.begin());
  return ScoreHand(pack);
}

// Every hand of three cards the holder cannot see, with its points.
struct Unseen {
  std::vector<uint32_t> masks;  // which of the unseen cards each hand takes
  std::vector<int32_t> points;
};

Unseen HandsOutside(const std::array<Card, 3>& hand) {
  std::vector<Card> cards = TPack().Cards;
  for (const Card& card : hand) std::erase(cards, card);
  Unseen unseen;
  for (std::size_t a = 0; a < cards.size(); ++a) {
    for (std::size_t b = a + 1; b < cards.size(); ++b) {
      for (std::size_t c = b + 1; c < cards.size(); ++c) {
        unseen.masks.push_back((1u << a) | (1u << b) | (1u << c));
        unseen.points.push_back(PointsOf({cards[a], cards[b], cards[c]}));
      }
    }
  }
  return unseen;
}

// One other seat: 816 hands it may hold, each as likely.
TEST(ShowdownChances, AgainstOneSeatMatchHandsWorkedOutByHand) {
  struct Case {
    const char* hand;
    int beaten;  // of the 816 hands the other seat may hold
    int tied;
  };
  const Case cases[] = {
      // Two Aces and the Joker: no other hand makes 77 with two Aces left.
      {"Joker AC AD", 816, 0},
      // Three Kings lose to the 10 hands of 77 (four of three Aces, six of two Aces and
      // the Joker); 66 is out of reach with one King left.
      {"KC KD KH", 806, 0},
      // Three Tens lose to the 10 hands each of 44, 55, 66 and 77.
      {"10C 10D 10H", 776, 0},
      // Three suits without an Ace: nothing scores less, and the hands of three ten-cards of
      // three suits tie: 135 of them (clubs and spades hold 3 each, diamonds 3, hearts 4),
      // less the 7 of them that are three of a kind (one each of Tens, Jacks, Queens, four of
      // Kings).
      {"10C JD QS", 0, 128},
  };
  for (const Case& c : cases) {
    const TChances chances = ShowdownChances(Hand(c.hand), 1);
    EXPECT_DOUBLE_EQ(chances.Win, c.beaten / 816.0) << c.hand;
    EXPECT_DOUBLE_EQ(chances.Tie, c.tied / 816.0) << c.hand;
  }
  EXPECT_EQ(WholePercent(ShowdownChances(Hand("KC KD KH"), 1).Win), 99);
  EXPECT_EQ(WholePercent(ShowdownChances(Hand("10C JD QS"), 1).Tie), 16);
}

TEST(ShowdownChances, AgainstOneSeatCountEveryHandItMayHold) {
  const TPack deck;
  for (std::size_t a = 0; a < deck.Cards.size(); ++a) {
    for (std::size_t b = a + 1; b < deck.Cards.size(); ++b) {
      for (std::size_t c = b + 1; c < deck.Cards.size(); ++c) {
        const std::array<Card, 3> hand{deck.Cards[a], deck.Cards[b], deck.Cards[c]};
        const int32_t mine = PointsOf(hand);
        const Unseen unseen = HandsOutside(hand);
        const auto lower =
            std::count_if(unseen.points.begin(), unseen.points.end(), [&](int32_t p) { return p < mine; });
        const auto equal = std::count(unseen.points.begin(), unseen.points.end(), mine);
        const TChances chances = ShowdownChances(hand, 1);
        ASSERT_DOUBLE_EQ(chances.Win, static_cast<double>(lower) / 816)
            << NameOf(hand[0]) << NameOf(hand[1]) << NameOf(hand[2]);
        ASSERT_DOUBLE_EQ(chances.Tie, static_cast<double>(equal) / 816)
            << NameOf(hand[0]) << NameOf(hand[1]) << NameOf(hand[2]);
      }
    }
  }
}

// Two other seats: every pair of hands that do not share a card.
TEST(ShowdownChances, AgainstTwoSeatsCountEveryPairOfHands) {
  for (const char* names : {"AC KC 10H", "Joker 10S JS", "AH AS QD", "10C JD QS", "QC QD QH"}) {
    const std::array<Card, 3> hand = Hand(names);
    const int32_t mine = PointsOf(hand);
    const Unseen unseen = HandsOutside(hand);
    double pairs = 0;
    double beaten = 0;
    double tied = 0;
    for (std::size_t i = 0; i < unseen.masks.size(); ++i) {
      for (std::size_t j = 0; j < unseen.masks.size(); ++j) {
        if ((unseen.masks[i] & unseen.masks[j]) != 0) continue;
        ++pairs;
        const int32_t best = std::max(unseen.points[i], unseen.points[j]);
        if (best < mine) ++beaten;
        if (best == mine) ++tied;
      }
    }
    const TChances chances = ShowdownChances(hand, 2);
    EXPECT_DOUBLE_EQ(chances.Win, beaten / pairs) << names;
    EXPECT_DOUBLE_EQ(chances.Tie, tied / pairs) << names;
  }
}

// Three and four other seats, where the hands that do not beat the holder's are few enough
// to count every way to deal them.
TEST(ShowdownChances, AgainstMoreSeatsCountTheHandsThatDoNotBeatAWeakOne) {
  const std::array<Card, 3> hand = Hand("10C JD QS");
  const Unseen unseen = HandsOutside(hand);
  std::vector<uint32_t> tens;  // the hands of 10, which tie
  for (std::size_t i = 0; i < unseen.masks.size(); ++i) {
    if (unseen.points[i] == 10) tens.push_back(unseen.masks[i]);
  }
  // Ordered deals of k disjoint hands out of 18 cards: 816 x 455 x 220 x 84.
  const double deals[] = {0, 816, 816.0 * 455, 816.0 * 455 * 220, 816.0 * 455 * 220 * 84};
  const auto countTies = [&](auto&& self, int seats, uint32_t used) -> double {
    if (seats == 0) return 1;
    double ways = 0;
    for (const uint32_t mask : tens) {
      if ((mask & used) == 0) ways += self(self, seats - 1, used | mask);
    }
    return ways;
  };
  for (const int seats : {3, 4}) {
    const TChances chances = ShowdownChances(hand, seats);
    EXPECT_EQ(chances.Win, 0) << seats;
    EXPECT_DOUBLE_EQ(chances.Tie, countTies(countTies, seats, 0) / deals[seats]) << seats;
  }
}

TEST(ShowdownChances, ShrinkAsSeatsAreAdded) {
  for (const char* names : {"AC KC 10H", "Joker 10S JS"}) {
    double win = 1;
    for (int seats = 1; seats <= 4; ++seats) {
      const TChances chances = ShowdownChances(Hand(names), seats);
      EXPECT_LT(chances.Win, win) << names << " " << seats;
      EXPECT_GE(chances.Tie, 0) << names << " " << seats;
      EXPECT_LE(chances.Win + chances.Tie, 1) << names << " " << seats;
      win = chances.Win;
    }
  }
}

TEST(ShowdownChances, NoSeatLeftIsAWinAndABadHandOrCountHasNoChances) {
  const TChances alone = ShowdownChances(Hand("10C JD QS"), 0);
  EXPECT_EQ(alone.Win, 1);
  EXPECT_EQ(alone.Tie, 0);
  for (const TChances& none : {ShowdownChances(Hand("10C 10C QS"), 1), ShowdownChances(Hand("10C JD QS"), 5),
                               ShowdownChances(Hand("10C JD QS"), -1), ShowdownChances({Card{}, Card{}, Card{}}, 1)}) {
    EXPECT_EQ(none.Win, 0);
    EXPECT_EQ(none.Tie, 0);
  }
}

// The hint of a seat at the table counts the other seats still in, whether or not the seat
// itself still plays.
TEST(ShowdownChances, OfASeatAreAgainstTheOthersStillIn) {
  TSeatView view;
  view.Seat = 0;
  view.Hand = Hand("KC KD KH");
  view.SeatsIn = 3;
  view.Seats[0].InDeal = true;
  view.Seats[2].InDeal = true;
  view.Seats[4].InDeal = true;
  const TChances two = ShowdownChances(Hand("KC KD KH"), 2);
  EXPECT_EQ(ShowdownChances(view).Win, two.Win);
  view.Seats[0].InDeal = false;  // he has dropped: three others are still in
  view.Seats[1].InDeal = true;
  EXPECT_EQ(ShowdownChances(view).Win, ShowdownChances(Hand("KC KD KH"), 3).Win);
}

TEST(ShowdownChances, WholePercentRoundsToTheNearest) {
  EXPECT_EQ(WholePercent(0), 0);
  EXPECT_EQ(WholePercent(0.004), 0);
  EXPECT_EQ(WholePercent(0.005), 1);
  EXPECT_EQ(WholePercent(0.4449), 44);
  EXPECT_EQ(WholePercent(0.995), 100);
  EXPECT_EQ(WholePercent(1), 100);
}

}  // namespace
