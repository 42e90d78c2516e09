// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <map>
#include <string>
#include <tuple>

#include "engine/gamer_pack.h"
#include "engine/pack.h"
#include "table_fixture.h"

namespace {

struct ScoreCase {
  const char* hand;
  int32_t points;
};

class ScoreHandTable : public testing::TestWithParam<ScoreCase> {};

// Tries all six orders of three different cards, since the score must not depend on the order in
// which they were dealt.
TEST_P(ScoreHandTable, ScoresEveryOrderOfTheCardsAlike) {
  std::array<Card, 3> cards{};
  const std::vector<Card> named = CardsNamed(GetParam().hand);
  // The array holds three cards, so a case must not name more than that.
  std::copy(named.begin(), named.end(), cards.begin());
  // next_permutation returns false once it wraps round to the lowest order. Starting from any
  // other order would leave some untried, so the cards are sorted first.
  std::sort(cards.begin(), cards.end(),
            [](const Card& a, const Card& b) { return std::tie(a.Suit, a.Rank) < std::tie(b.Suit, b.Rank); });
  do {
    TGamerPack hand;
    std::copy(cards.begin(), cards.end(), hand.Cards.begin());
    EXPECT_EQ(ScoreHand(hand), GetParam().points)
        << NameOf(cards[0]) << " " << NameOf(cards[1]) << " " << NameOf(cards[2]);
  } while (std::next_permutation(cards.begin(), cards.end(), [](const Card& a, const Card& b) {
    // This must be the same ordering as in the sort above, or the loop could stop early.
    return std::tie(a.Suit, a.Rank) < std::tie(b.Suit, b.Rank);
  }));
}

// Where a hand can be counted in more than one way, the higher result stands: in AD AH KH the
// suited pair makes 21, the two Aces 22, and 22 is expected.
INSTANTIATE_TEST_SUITE_P(
    Rules, ScoreHandTable,
    testing::Values(ScoreCase{"AC AD AH", 77}, ScoreCase{"KC KS Joker", 66}, ScoreCase{"AH AS Joker", 77},
                    ScoreCase{"10C 10D 10H", 33}, ScoreCase{"Joker AS KS", 32}, ScoreCase{"Joker 10S JS", 31},
                    ScoreCase{"AH JH QH", 31}, ScoreCase{"10D JD QD", 30}, ScoreCase{"Joker AC 10D", 22},
                    ScoreCase{"AC AD 10C", 22}, ScoreCase{"Joker 10C JD", 21}, ScoreCase{"AS KS 10H", 21},
                    ScoreCase{"JC QC AD", 20}, ScoreCase{"AC 10D JH", 11}, ScoreCase{"10C JD KH", 10},
                    // The Joker with a pair makes three of that rank; with an Ace of a suited pair it sums.
                    ScoreCase{"QD QS Joker", 55}, ScoreCase{"JC JH Joker", 44}, ScoreCase{"10H 10S Joker", 33},
                    ScoreCase{"Joker AD KD", 32}, ScoreCase{"AD AH KH", 22}, ScoreCase{"Joker AD AS", 77}),
    // "AC_AD_AH_Scores77"
    [](const testing::TestParamInfo<ScoreCase>& info) {
      std::string name = info.param.hand;
      // GoogleTest accepts only letters, digits and underscores in these names, so the spaces have
      // to go.
      std::replace(name.begin(), name.end(), ' ', '_');
      return name + "_Scores" + std::to_string(info.param.points);
    });

// Scores every possible hand once and compares how often each score occurs, which catches a rule
// change that the listed cases miss.
TEST(ScoreHand, DistributionOverAllThreeCardHands) {
  const TPack deck;
  std::map<int32_t, int> counts;
  int hands = 0;
  for (std::size_t a = 0; a < deck.Cards.size(); ++a) {
    // Each inner loop starts after the outer one's card, so no card repeats and no hand is counted
    // in a second order.
    for (std::size_t b = a + 1; b < deck.Cards.size(); ++b) {
      for (std::size_t c = b + 1; c < deck.Cards.size(); ++c) {
        TGamerPack hand;
        hand.Cards[0] = deck.Cards[a];
        hand.Cards[1] = deck.Cards[b];
        hand.Cards[2] = deck.Cards[c];
        // A score not seen before gets its own entry, so an unexpected value makes the comparison
        // below fail rather than pass unnoticed.
        ++counts[ScoreHand(hand)];
        ++hands;
      }
    }
  }
  // Three cards out of 21 give 21 * 20 * 19 / 6 = 1330 hands.
  EXPECT_EQ(hands, 1330);
  // The counts can be worked out by hand. For 77 there are 4 ways to take three of the four Aces
  // and 6 ways to join two of them with the Joker, 10 in all. For 32 the Joker goes with an Ace
  // and one of four other cards of its suit, in four suits: 16.
  EXPECT_EQ(counts, (std::map<int32_t, int>{{10, 240},
                                            {11, 192},
                                            {20, 360},
                                            {21, 264},
                                            {22, 144},
                                            {30, 16},
                                            {31, 48},
                                            {32, 16},
                                            {33, 10},
                                            {44, 10},
                                            {55, 10},
                                            {66, 10},
                                            {77, 10}}));
}

TEST(ScoreHand, ReadsOnlyTheFirstThreeSlots) {
  TGamerPack hand = HandOf("AC AD AH");
  // The extra card goes into the fourth slot, index 3, which takes no part in the score.
  hand.Cards[3] = CardNamed("Joker");
  EXPECT_EQ(ScoreHand(hand), 77);
}

}  // namespace
