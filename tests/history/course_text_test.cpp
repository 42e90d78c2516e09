// SPDX-License-Identifier: GPL-3.0-or-later
// The short texts the history keeps hands and courses in, and what a damaged file may
// hold in their place.
#include "history/course_text.h"

#include <gtest/gtest.h>

namespace {

TEST(CourseTextTest, EveryCardAndDecisionComesBack) {
  // The joker's text carries no suit, so the joker here is given suit 0, the one it has to come
  // back with; an empty card is written as two dashes.
  std::array<Card, 3> joker{Card{0, RankJoker, 11}, Card{3, RankKing, 10}, Card{}};
  EXPECT_EQ(HandText(joker), "Jk Ks --");
  EXPECT_EQ(ParseHand(HandText(joker)), joker);
  for (int8_t suit = 0; suit < 4; ++suit) {
    for (int8_t rank = 0; rank < RankJoker; ++rank) {
      // The text names rank and suit but not the value, so these hands use 11 for an ace and 10
      // for the rest.
      const std::array<Card, 3> hand{Card{suit, rank, static_cast<int8_t>(rank == RankAce ? 11 : 10)}, Card{}, Card{}};
      EXPECT_EQ(ParseHand(HandText(hand)), hand) << HandText(hand);
    }
  }
  const std::vector<TDecisionRecord> course{{0, TDecisionKind::JoinSvara, 12},
                                            {1, TDecisionKind::Bet, 5},
                                            {2, TDecisionKind::Drop, 0},
                                            {4, TDecisionKind::Open, 2147483647}};
  // A decision is its seat, a letter and an amount, except that a drop has no amount. The last
  // amount is the largest a 32-bit int holds; one more is refused below.
  EXPECT_EQ(CourseText(course), "0j12 1b5 2d 4o2147483647");
  EXPECT_EQ(ParseCourse(CourseText(course)), course);
  EXPECT_EQ(ParseCourse(""), std::vector<TDecisionRecord>{});
}

TEST(CourseTextTest, DamagedTextsAreRefused) {
  for (const char* hand : {"", "As", "As Kd", "As Kd Qh Jc", "Zs Kd Qh", "As  Kd", "As Kx Qh", "AsKdQh"}) {
    EXPECT_FALSE(ParseHand(hand)) << hand;
  }
  for (const char* course : {" ", "5b1", "1x1", "1b", "1d3", "1b-1", "1b2147483648", "1b5 ", "b5", "1b5  2d"}) {
    EXPECT_FALSE(ParseCourse(course)) << "[" << course << "]";
  }
}

}  // namespace
