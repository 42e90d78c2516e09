// SPDX-License-Identifier: GPL-3.0-or-later
#include "texts/languages.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "settings/cp1251.h"

namespace {

using Texts = std::array<std::string_view, TextCount>;

// Each case starts from a table and a pointer that hold recognisable wrong values, so the checks
// at the end can only pass if SelectLanguage wrote both outputs itself.
TEST(SelectLanguage, FillsAllEntriesAndPicksTheNameTable) {
  struct Case {
    uint16_t language;
    const Texts* texts;
    const TNameTable* names;
  };
  for (const Case& c : {Case{0, &EnglishTexts, &EnglishNames}, Case{1, &RussianTexts, &RussianNames}}) {
    TTextTable langTexts;
    // With every entry preset to a text found in neither language, an entry that SelectLanguage
    // skipped would fail the comparison below.
    langTexts.fill("stale");
    const TNameTable* defaultNames = nullptr;
    EXPECT_TRUE(SelectLanguage(c.language, langTexts, defaultNames));
    // This form of std::equal takes its length from langTexts alone, so the source table must have
    // at least as many entries.
    EXPECT_TRUE(std::equal(langTexts.begin(), langTexts.end(), c.texts->begin()));
    // The pointers are compared, not the names: the caller must receive the shared table itself.
    EXPECT_EQ(defaultNames, c.names);
  }
}

TEST(SelectLanguage, UnknownCodeChangesNothing) {
  TTextTable langTexts;
  const TNameTable* defaultNames = nullptr;
  // Loading English first gives the refused calls below a known state to preserve; ASSERT stops
  // here if that state was never reached.
  ASSERT_TRUE(SelectLanguage(0, langTexts, defaultNames));
  // 2 is the first code after the two known ones, and 65535 is the largest a uint16_t can hold.
  for (const uint16_t language : {2, 255, 65535}) {
    EXPECT_FALSE(SelectLanguage(language, langTexts, defaultNames));
    EXPECT_EQ(defaultNames, &EnglishNames);
    EXPECT_EQ(langTexts[9], "Deal");
  }
}

TEST(SelectLanguage, SwitchingBackAndForthOverwritesEveryEntry) {
  TTextTable langTexts;
  const TNameTable* defaultNames = nullptr;
  // Russian goes in first so that an entry missed by the second call would stay Russian and differ
  // from the English table.
  SelectLanguage(1, langTexts, defaultNames);
  SelectLanguage(0, langTexts, defaultNames);
  EXPECT_TRUE(std::equal(langTexts.begin(), langTexts.end(), EnglishTexts.begin()));
  EXPECT_EQ(*defaultNames, EnglishNames);
}

TEST(TextTables, DefaultNames) {
  // The parentheses around the braced table are needed: the preprocessor would otherwise split the
  // macro's arguments at the commas inside the braces.
  EXPECT_EQ(EnglishNames, (TNameTable{"Zuru", "Diru", "Zurad", "Dad", "Didud"}));
  EXPECT_EQ(RussianNames, (TNameTable{"Зуру", "Диру", "Зурад", "Дад", "Дидуд"}));
}

// Entries whose exact spelling other code and users depend on.
TEST(TextTables, PinnedEntries) {
  struct Case {
    int index;
    std::string_view english;
    std::string_view russian;
  };
  const Case cases[] = {
      {0, "Not  enough money", "Недостаточно денег"},
      {1, "Open", "Вскрою"},
      {2, "Drop", "Падаю"},
      {3, "My bet ", "Дам "},
      {7, "Drop", "Упасть"},
      {8, "Open", "Вскрыть"},
      {16, "Money ", "Деньги "},
      {21, "You can Open cards if you was a dealer\ror after first set",
       "Вы можете вскрыть, если раздавали\rили после первого круга!"},
      {32, "YOU ARE LOOSER!!!", "ВЫ ФАНЕРА НАД ПАРИЖЕМ!!!"},
      {34, "YOU CAN'T PLAY NEXT BET ORE OPEN AFTER THIS BET!!!",
       "ВЫ НЕ СМОЖЕТЕ ДАВАТЬ ДАЛЬШЕ ИЛИ ВКРЫТЬСЯ ПОСЛЕ ЭТОЙ СТАВКИ!!!"},
      {50, "Do you want to participate in Svara?\rKon ", "Вы хотите присоединиться к Сваре?\rНа Кону "},
      {51, "To participate in Svara your bet\rshould be half of Kon\r",
       "Чтобы присоединиться к Сваре\rнеобходимо поставить половину Кона\r"},
      {68, "can't be lower then", "не может быть меньше чем"},
      {71, "Money for each player\rat the game beginning", "Деньги которые будут у каждого\rиз игроков в начале игры"},
      {73, "Maximal bet for which you can raise", "Максимальная ставка до которой можно поднимать"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(EnglishTexts[c.index], c.english) << c.index;
    EXPECT_EQ(RussianTexts[c.index], c.russian) << c.index;
  }
}

TEST(TextTables, ShapeOfBothLanguages) {
  const std::set<int> withLineBreak = {21, 50, 51, 71};
  for (const Texts* texts : {&EnglishTexts, &RussianTexts}) {
    for (int i = 0; i < TextCount; ++i) {
      const std::string_view text = (*texts)[i];
      // This checks both directions: entries 0 to 73 must hold text, and those from 74 up must be
      // empty.
      EXPECT_EQ(text.empty(), i >= 74) << i;
      // A set's count is 0 or 1, so a listed entry without '\r' fails just as an unlisted entry
      // with one does.
      EXPECT_EQ(text.find('\r') != std::string_view::npos, withLineBreak.count(i) == 1) << i;
      EXPECT_EQ(text.find('\n'), std::string_view::npos) << i;
    }
  }
}

// The texts travel to Windows-1251 places (fonts with the Cyrillic set, old files), so every
// character must exist there.
TEST(TextTables, EveryTextFitsWindows1251) {
  for (const Texts* texts : {&EnglishTexts, &RussianTexts}) {
    for (const std::string_view text : *texts) {
      // A character with no Windows-1251 byte cannot survive the way there and back, so the result
      // would differ from the start.
      EXPECT_EQ(Cp1251ToUtf8(Utf8ToCp1251(text)), text);
    }
  }
  for (const TNameTable* names : {&EnglishNames, &RussianNames}) {
    for (const std::string_view name : *names) {
      EXPECT_EQ(Cp1251ToUtf8(Utf8ToCp1251(name)), name);
    }
  }
}

TEST(TextTables, RussianIsATranslationNotACopy) {
  // The loop stops at 74 because the later entries are empty in both languages and would compare
  // equal.
  for (int i = 0; i < 74; ++i) {
    EXPECT_NE(EnglishTexts[i], RussianTexts[i]) << i;
  }
}

}  // namespace
