// SPDX-License-Identifier: GPL-3.0-or-later
#include "settings/game_settings.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Checks the default settings, the cut of player names to nine characters, and which fields each
// setter changes. Each test builds its own GameSettings, so the tests need no order among
// themselves.
TEST(GameSettings, StartsWithTheProgramDefaults) {
  const GameSettings s;
  EXPECT_EQ(s.TableSeats, 5);
  EXPECT_EQ(s.Players, 5);
  EXPECT_EQ(s.MinBet, 1);
  EXPECT_EQ(s.MaxBet, 5);
  EXPECT_EQ(s.StartMoney, 50);
  EXPECT_EQ(s.Lang, 1);
  for (const auto& name : s.Names) EXPECT_TRUE(name.empty());
}

struct NameCase {
  const char* name;
  // A plain C string ends at its first zero, so a name with an embedded zero needs its own test
  // below.
  const char* text;
  const char* stored;
};

class SetNameCuts : public testing::TestWithParam<NameCase> {};

TEST_P(SetNameCuts, KeepsAtMostNineCharacters) {
  GameSettings s;
  s.SetName(2, GetParam().text);
  EXPECT_EQ(s.Names[2], GetParam().stored);
}

// GoogleTest takes the case name as part of the test name, so it must be unique and hold no spaces
// or dashes.
INSTANTIATE_TEST_SUITE_P(Names, SetNameCuts,
                         testing::Values(NameCase{"Empty", "", ""}, NameCase{"Short", "Zuru", "Zuru"},
                                         NameCase{"NineLetters", "Abcdefghi", "Abcdefghi"},
                                         NameCase{"TenLetters", "Abcdefghij", "Abcdefghi"},
                                         // Nine Cyrillic letters are 18 bytes and stay whole; the tenth is cut.
                                         NameCase{"TenCyrillic", "Александра", "Александр"},
                                         NameCase{"NineCyrillic", "Щщщщщщщщщ", "Щщщщщщщщщ"},
                                         // A multi-byte character is never split.
                                         NameCase{"EuroNinth", "abcdefgh€x", "abcdefgh€"},
                                         NameCase{"EuroTenth", "abcdefghi€", "abcdefghi"}),
                         [](const testing::TestParamInfo<NameCase>& info) { return std::string(info.param.name); });

TEST(GameSettings, SetNameStopsAtAnEmbeddedZero) {
  GameSettings s;
  // The length 5 keeps the bytes after the zero; without it the string would already be "ab"
  // before SetName saw it.
  s.SetName(0, std::string("ab\0cd", 5));
  EXPECT_EQ(s.Names[0], "ab");
}

TEST(GameSettings, SetNameOutsideTheSlotsChangesNothing) {
  GameSettings s;
  s.SetNames({"A", "B", "C", "D", "E"});
  // Slots run from 0 to 4, so 5 and -1 are the nearest indexes outside them.
  s.SetName(5, "X");
  s.SetName(-1, "X");
  EXPECT_EQ(s.Names, (std::array<std::string, 5>{"A", "B", "C", "D", "E"}));
}

TEST(GameSettings, SetNamesFillsEverySlotInOrder) {
  GameSettings s;
  // The last name has 15 characters and comes back as its first nine, so SetNames cuts too.
  s.SetNames({"Zuru", "Diru", "Zurad", "Dad", "Didud-long-name"});
  EXPECT_EQ(s.Names, (std::array<std::string, 5>{"Zuru", "Diru", "Zurad", "Dad", "Didud-lon"}));
}

TEST(GameSettings, SetOptionsLeavesSeatsAndNamesAlone) {
  GameSettings s;
  s.SetNames({"A", "B", "C", "D", "E"});
  // Every argument differs from its default and from the others, so an ignored or swapped one
  // fails a check.
  s.SetOptions(3, 2, 10, 100, 0);
  EXPECT_EQ(s.Players, 3);
  EXPECT_EQ(s.MinBet, 2);
  EXPECT_EQ(s.MaxBet, 10);
  EXPECT_EQ(s.StartMoney, 100);
  EXPECT_EQ(s.Lang, 0);
  EXPECT_EQ(s.TableSeats, 5);
  EXPECT_EQ(s.Names, (std::array<std::string, 5>{"A", "B", "C", "D", "E"}));
}

}  // namespace
