// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/pack.h"
#include "engine/random_source.h"
#include "table_fixture.h"

namespace {

// Checks the 21-card pack: its order when built, dealing, reset, and the shuffle down to the exact
// order it gives. Top is the index of the next card to deal, so cards leave from the end and those
// from 0 to Top are available. Shuffle seeds the generator from the clock but takes scripted draws
// first, so a test can choose each swap or repeat an order from the same second. StackDeck uses
// such a script to deal chosen cards. The stepping clock is checked last.
std::vector<std::string> Names(const std::vector<Card>& cards) {
  std::vector<std::string> out;
  for (const Card& c : cards) out.push_back(NameOf(c));
  return out;
}

// Empties the deck: taking goes on until TakeCard gives null, so the names come out in the reverse
// of the pack's order.
std::vector<std::string> TakeAll(TPack& deck) {
  std::vector<std::string> out;
  while (const Card* c = deck.TakeCard()) out.push_back(NameOf(*c));
  return out;
}

TEST(Pack, IsBuiltInSuitOrderWithTheJokerLast) {
  const TPack deck;
  EXPECT_EQ(deck.Count, 21);
  EXPECT_EQ(deck.Top, 20);
  EXPECT_TRUE(deck.HasCards);
  EXPECT_EQ(Names(deck.Cards),
            (std::vector<std::string>{"AC",  "10C", "JC", "QC", "KC", "AD",  "10D", "JD", "QD", "KD",   "AH",
                                      "10H", "JH",  "QH", "KH", "AS", "10S", "JS",  "QS", "KS", "Joker"}));
  EXPECT_EQ(deck.Cards[0].Points, 11);
  EXPECT_EQ(deck.Cards[1].Points, 10);
  EXPECT_EQ(deck.Cards[20].Points, 11);
  EXPECT_EQ(deck.Cards[20].Suit, 0);
}

TEST(Pack, DealsFromTheEndAndRunsDryAfterTwentyOneCards) {
  TPack deck;
  std::vector<std::string> taken = TakeAll(deck);
  ASSERT_EQ(taken.size(), 21u);
  EXPECT_EQ(taken.front(), "Joker");
  EXPECT_EQ(taken[1], "KS");
  EXPECT_EQ(taken[5], "AS");
  EXPECT_EQ(taken.back(), "AC");
  EXPECT_FALSE(deck.HasCards);
  EXPECT_EQ(deck.TakeCard(), nullptr);
}

TEST(Pack, ResetMakesEveryCardAvailableWithoutReordering) {
  TPack deck;
  const std::vector<Card> before = deck.Cards;
  // One take more than there are cards, so the reset is also tried after a take that failed.
  for (int i = 0; i < 22; ++i) deck.TakeCard();
  deck.ResetDeck();
  EXPECT_EQ(deck.Top, 20);
  EXPECT_TRUE(deck.HasCards);
  EXPECT_EQ(deck.Cards, before);
  EXPECT_EQ(TakeAll(deck).size(), 21u);
}

TEST(Pack, ShuffleDraws462TimesAndKeepsEveryCardOnce) {
  TRandom random(1);
  TSteppingClock clock(100);
  TPack deck;
  for (int i = 0; i < 461; ++i) random.Script(i);
  random.Script(5);
  random.Script(99);  // must be left over
  deck.Shuffle(random, clock);
  EXPECT_EQ(random.ScriptedLeft(), 1u);
  std::vector<std::string> names = Names(deck.Cards);
  std::vector<std::string> fresh = Names(TPack().Cards);
  // Sorting both lists removes the order, so only a lost or doubled card can make them differ.
  std::sort(names.begin(), names.end());
  std::sort(fresh.begin(), fresh.end());
  EXPECT_EQ(names, fresh);
}

TEST(Pack, ShuffleReducesEachDrawByTheAvailableCards) {
  // Only the three cards left (Top 2) take part; the taken ones stay in place.
  TRandom random;
  TSteppingClock clock(100);
  TPack deck;
  deck.Top = 2;
  random.Script(2);                                // 2 mod 3: swap 0 and 2
  random.Script(22);                               // 22 mod 3 = 1: swap 0 and 1
  for (int i = 2; i < 462; ++i) random.Script(3);  // 3 mod 3 = 0: no change
  deck.Shuffle(random, clock);
  // From AC 10C JC, the first swap gives JC 10C AC and the second gives 10C JC AC.
  EXPECT_EQ(Names(deck.Cards).at(0), "10C");
  EXPECT_EQ(Names(deck.Cards).at(1), "JC");
  EXPECT_EQ(Names(deck.Cards).at(2), "AC");
  const TPack fresh;
  EXPECT_TRUE(std::equal(deck.Cards.begin() + 3, deck.Cards.end(), fresh.Cards.begin() + 3));
}

TEST(Pack, ShuffleGivesThePlainRulesOrderWithScriptedAndGeneratedDraws) {
  struct Case {
    int32_t top;
    std::vector<int32_t> script;  // drawn first; the generator makes the rest
  };
  // Holds negative draws, both ends of the int32_t range and multiples of 21, where a slip in
  // reducing a draw to an index would show.
  const std::vector<int32_t> mixed = {0, 20, -1, 21, INT32_MIN, 7, INT32_MAX, 42, -22, 1};
  // Longer than one shuffle by 470 - 462 = 8, so the second round begins on the leftovers and then
  // goes over to the generator.
  std::vector<int32_t> overlong(470, 13);
  overlong[3] = -5;
  // Top -1 leaves no card to shuffle and 25 lies past the last index, 20; the two shuffles must
  // agree there too.
  const Case cases[] = {
      {20, {}}, {20, mixed}, {20, overlong}, {2, mixed}, {0, mixed}, {-1, mixed}, {13, {}}, {25, mixed},
  };
  for (const Case& c : cases) {
    TRandom random(9);
    TRandom plainRandom(9);
    for (const int32_t r : c.script) {
      random.Script(r);
      plainRandom.Script(r);
    }
    TSteppingClock clock(1'700'000'000);
    // A second clock with the same start, because sharing one would give the two shuffles
    // different seconds to seed from.
    TSteppingClock plainClock(1'700'000'000);
    TPack deck;
    TPack plain;
    deck.Top = c.top;
    plain.Top = c.top;
    // The second shuffle starts from the order the first one left.
    for (int round = 0; round < 2; ++round) {
      deck.Shuffle(random, clock);
      plain.ShuffleByTheRule(plainRandom, plainClock);
      EXPECT_EQ(deck.Cards, plain.Cards) << "top " << c.top << ", " << c.script.size() << " scripted, round " << round;
    }
    // Both leave the generator and the script at the same place.
    EXPECT_EQ(random.ScriptedLeft(), plainRandom.ScriptedLeft()) << "top " << c.top;
    EXPECT_EQ(random.Draw(), plainRandom.Draw()) << "top " << c.top;
  }
}

TEST(Pack, ShuffleOfOneAvailableCardChangesNothing) {
  TRandom random(3);
  TSteppingClock clock(100);
  TPack deck;
  deck.Top = 0;
  deck.Shuffle(random, clock);
  EXPECT_EQ(deck.Cards, TPack().Cards);
}

TEST(Pack, ShuffleSeedsFromTheClockSoTheSameSecondGivesTheSameOrder) {
  TRandom first(11);
  TRandom second(12345);  // the generator's earlier state does not matter
  TSteppingClock clockA(1'700'000'000);
  TSteppingClock clockB(1'700'000'000);
  TPack a;
  TPack b;
  a.Shuffle(first, clockA);
  b.Shuffle(second, clockB);
  EXPECT_EQ(a.Cards, b.Cards);

  TSteppingClock later(1'700'000'001);
  TPack c;
  c.Shuffle(first, later);
  EXPECT_NE(a.Cards, c.Cards);
}

// Pins the whole dealing sequence: any change to the generator, its seeding or
// the swap rule shows up here.
TEST(Pack, SeededShuffleGoldenOrder) {
  TRandom random;
  TSteppingClock clock(1'700'000'000);
  TPack deck;
  deck.Shuffle(random, clock);
  EXPECT_EQ(Names(deck.Cards),
            (std::vector<std::string>{"KH", "10H", "JH", "10C", "JC", "KC", "QH", "QD",  "Joker", "KS", "AS",
                                      "KD", "JS",  "QS", "AC",  "AH", "QC", "JD", "10S", "10D",   "AD"}));
  deck.ResetDeck();
  // Starts from the order the first shuffle left and seeds from a later second, so this list pins
  // the clock's step as well.
  deck.Shuffle(random, clock);
  EXPECT_EQ(Names(deck.Cards),
            (std::vector<std::string>{"QD",    "AH", "KC", "QH", "AC",  "QS",  "JD", "10H", "AD", "KH", "10C",
                                      "Joker", "KS", "AS", "KD", "10S", "10D", "JC", "QC",  "JS", "JH"}));
}

TEST(StackDeck, ScriptsTheShuffleToDealChosenCards) {
  TRandom random;
  TSteppingClock clock(5);
  TPack deck;
  StackDeck(random, deck, CardsNamed("Joker AC 10D KS"));
  // Uses up the whole script. Cards leave from the end, so Joker, AC, 10D and KS have to land at
  // 20, 19, 18 and 17.
  deck.Shuffle(random, clock);
  EXPECT_EQ(random.ScriptedLeft(), 0u);
  EXPECT_EQ(NameOf(*deck.TakeCard()), "Joker");
  EXPECT_EQ(NameOf(*deck.TakeCard()), "AC");
  EXPECT_EQ(NameOf(*deck.TakeCard()), "10D");
  EXPECT_EQ(NameOf(*deck.TakeCard()), "KS");
}

// tarv-engine --seed 9223372036854775807: the clock goes on past the largest second by
// wrapping round, as a 64-bit counter does.
TEST(SteppingClock, WrapsRoundAtItsLimit) {
  TSteppingClock clock(INT64_MAX);
  EXPECT_EQ(clock.NowSeconds(), INT64_MAX);
  // The largest value has just been handed out, so this reading lies past the limit. A plain
  // signed addition there would be undefined in C++, so a change to the step must keep the wrap.
  EXPECT_EQ(clock.NowSeconds(), INT64_MIN);
  EXPECT_EQ(clock.NowSeconds(), INT64_MIN + 1);
}

}  // namespace
