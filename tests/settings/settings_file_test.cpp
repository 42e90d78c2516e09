// SPDX-License-Identifier: GPL-3.0-or-later
#include "settings/settings_file.h"

#include <gtest/gtest.h>

#include "tests/settings/settings_file_fixture.h"

namespace {

using Names = std::array<std::string, 5>;

// One separator stands before the file name whether or not the folder already ends in one, so the
// root folder gives "/Tarv.ini" and not "//Tarv.ini".
TEST(SettingsPath, JoinsWithTheSeparator) {
  EXPECT_EQ(SettingsPath("/home/ann/games"), "/home/ann/games/Tarv.ini");
  EXPECT_EQ(SettingsPath("/home/ann/games/"), "/home/ann/games/Tarv.ini");
  EXPECT_EQ(SettingsPath("/"), "/Tarv.ini");
}

using ReadSettingsTest = SettingsFileTest;

TEST_F(ReadSettingsTest, NumbersRangesAndReplacements) {
  struct Case {
    std::string options;  // lines of section "Options"
    int32_t players, money, minBet, maxBet;
    uint16_t lang;
  };
  // A value that is refused leaves the default, and the defaults are 5, 50, 1, 5, 1, so Money=2000
  // gives 50 rather than the nearest allowed amount. Numbers may be decimal or hexadecimal with 0x
  // or $, as $3E8 is 1000. Players and Lang are cut to their low 8 bits before the range check:
  // 258 is 0x102 and passes as 2. MaxBet is checked against its own range first and raised to
  // MinBet afterwards, so 10 with 7 ends as 10 and 10.
  const Case cases[] = {
      {"", 5, 50, 1, 5, 1},
      {"Players=2\nMoney=1000\nMinBet=10\nMaxBet=100\nLang=0\n", 2, 1000, 10, 100, 0},
      {"Players=7\n", 5, 50, 1, 5, 1},
      {"Players=258\n", 2, 50, 1, 5, 1},  // low 8 bits: 2
      {"Players=255\n", 5, 50, 1, 5, 1},  // low 8 bits signed: -1
      {"Players=0x103\n", 3, 50, 1, 5, 1},
      {"Players=1\n", 5, 50, 1, 5, 1},
      {"Money=0x64\n", 5, 100, 1, 5, 1},
      {"Money=$3E8\n", 5, 1000, 1, 5, 1},
      {"Money=2000\n", 5, 50, 1, 5, 1},
      {"Money=4\n", 5, 50, 1, 5, 1},
      {"Money=\n", 5, 50, 1, 5, 1},
      {"Money=lots\n", 5, 50, 1, 5, 1},
      {"MinBet=0\nMaxBet=101\n", 5, 50, 1, 5, 1},
      {"MinBet=10\nMaxBet=7\n", 5, 50, 10, 10, 1},
      {"MinBet=8\nMaxBet=3\n", 5, 50, 8, 8, 1},  // 3 is out of range: 5, then raised to 8
      {"Lang=2\n", 5, 50, 1, 5, 1},
      {"Lang=English\n", 5, 50, 1, 5, 1},
      {"Lang=-1\n", 5, 50, 1, 5, 1},
      {"Lang=256\n", 5, 50, 1, 5, 0},  // low 8 bits: 0
      {"lang = 0x0\n", 5, 50, 1, 5, 0},
  };
  for (const Case& c : cases) {
    WriteFile("[Options]\n" + c.options);
    // A new object for each case keeps a value read in one case from showing up in the next.
    GameSettings settings;
    ReadSettingsFile(TIniFile(path_), settings);
    EXPECT_EQ(settings.Players, c.players) << c.options;
    EXPECT_EQ(settings.StartMoney, c.money) << c.options;
    EXPECT_EQ(settings.MinBet, c.minBet) << c.options;
    EXPECT_EQ(settings.MaxBet, c.maxBet) << c.options;
    EXPECT_EQ(settings.Lang, c.lang) << c.options;
    // The number of seats stays 5 even in the cases where Players becomes 2 or 3.
    EXPECT_EQ(settings.TableSeats, 5);
  }
}

// Start-up reads, picks the language and its default names, then reads again: names in the
// file win, the language's defaults fill in the rest.
TEST_F(ReadSettingsTest, StartUpOrderAndNameRules) {
  struct Case {
    std::string file;
    uint16_t lang;
    Names names;
  };
  // The keys Your, First, Second, Third and Fourth fill names 0 to 4. A key that is present but
  // empty gives an empty name, while an absent key gives the default of the chosen language. The
  // limit of nine counts characters, not bytes: nine Cyrillic letters are kept although they take
  // 18 bytes in UTF-8.
  const Case cases[] = {
      {"", 1, {"Зуру", "Диру", "Зурад", "Дад", "Дидуд"}},
      {"[Options]\nLang=0\n", 0, {"Zuru", "Diru", "Zurad", "Dad", "Didud"}},
      {"[Options]\nLang=0\n[Names]\nFirst=Bob\n", 0, {"Zuru", "Bob", "Zurad", "Dad", "Didud"}},
      {"[Names]\nyour=\nFOURTH=Ann\n", 1, {"", "Диру", "Зурад", "Дад", "Ann"}},
      {"[Names]\nYour=Abcdefghijkl\n", 1, {"Abcdefghi", "Диру", "Зурад", "Дад", "Дидуд"}},
      // Eleven Windows-1251 letters: nine characters are kept.
      {"[Names]\nSecond=\xC0\xC1\xC2\xC3\xC4\xC5\xC6\xC7\xC8\xC9\xCA\n",
       1,
       {"Зуру", "Диру", "АБВГДЕЖЗИ", "Дад", "Дидуд"}},
      {"[Options]\r\nLang=0\r\n[Names]\r\nThird=  Eve  \r\n", 0, {"Zuru", "Diru", "Zurad", "Eve", "Didud"}},
  };
  for (const Case& c : cases) {
    WriteFile(c.file);
    GameSettings settings;
    TTextTable langTexts;
    const TNameTable* defaultNames = nullptr;
    LoadStartupSettings(TIniFile(path_), settings, langTexts, defaultNames);
    EXPECT_EQ(settings.Lang, c.lang) << c.file;
    EXPECT_EQ(settings.Names, c.names) << c.file;
    // This compares addresses: the pointer has to lead to the shared table itself, not to a copy
    // with equal names.
    EXPECT_EQ(defaultNames, c.lang == 0 ? &EnglishNames : &RussianNames);
    EXPECT_EQ(langTexts[9], c.lang == 0 ? "Deal" : "Раздать");
  }
}

TEST_F(ReadSettingsTest, MissingFileLeavesNothingBehind) {
  GameSettings settings;
  TTextTable langTexts;
  const TNameTable* defaultNames = nullptr;
  LoadStartupSettings(TIniFile(path_), settings, langTexts, defaultNames);
  EXPECT_EQ(settings.Names, (Names{"Зуру", "Диру", "Зурад", "Дад", "Дидуд"}));
  // Reading must not create the file as a side effect.
  EXPECT_FALSE(std::filesystem::exists(path_));
}

using WriteSettingsTest = SettingsFileTest;

// The arguments of SetOptions run players, least bet, greatest bet, money, language, which is not
// the order of the keys in the file, where Money comes second. The names mix Latin, Cyrillic and
// an empty one, so that each kind passes through the writer.
GameSettings Sample() {
  GameSettings settings;
  settings.SetOptions(3, 2, 10, 100, 1);
  settings.SetNames({"Ann", "Дидуд", "", "Bob", "Ёжик"});
  return settings;
}

TEST_F(WriteSettingsTest, NewFileInWriteOrderInWindows1251) {
  TIniFile file(path_);
  WriteSettingsFile(file, Sample());
  // A new file gets plain "\n" line ends and a blank line between its sections, and each Cyrillic
  // letter takes one byte.
  EXPECT_EQ(ReadFile(),
            "[Options]\nPlayers=3\nMoney=100\nMinBet=2\nMaxBet=10\nLang=1\n\n"
            "[Names]\nYour=Ann\nFirst=\xC4\xE8\xE4\xF3\xE4\nSecond=\nThird=Bob\nFourth=\xA8\xE6\xE8\xEA\n");
}

TEST_F(WriteSettingsTest, KeepsWhatTheUserWroteAroundOurKeys) {
  WriteFile(
      "; Tarv settings, edited by hand\r\n"
      "[options]\r\n"
      "MONEY = 70   \r\n"
      "Sound=on\r\n"
      "\r\n"
      "[Window]\r\n"
      "Left=10\r\n"
      "[NAMES]\r\n"
      "; my friends\r\n"
      "Your=Zed\r\n");
  TIniFile file(path_);
  WriteSettingsFile(file, Sample());
  // A known key is replaced on its own line and takes the writer's spelling, so "MONEY = 70"
  // becomes "Money=100", while section headers keep the user's. Missing keys go after the last
  // filled line of their section, before the blank line that ends it. New lines take the file's
  // "\r\n".
  EXPECT_EQ(ReadFile(),
            "; Tarv settings, edited by hand\r\n"
            "[options]\r\n"
            "Money=100\r\n"
            "Sound=on\r\n"
            "Players=3\r\n"
            "MinBet=2\r\n"
            "MaxBet=10\r\n"
            "Lang=1\r\n"
            "\r\n"
            "[Window]\r\n"
            "Left=10\r\n"
            "[NAMES]\r\n"
            "; my friends\r\n"
            "Your=Ann\r\n"
            "First=\xC4\xE8\xE4\xF3\xE4\r\n"
            "Second=\r\n"
            "Third=Bob\r\n"
            "Fourth=\xA8\xE6\xE8\xEA\r\n");
}

// Editors on several systems start a file with a UTF-8 byte-order mark. Such a file is read
// as UTF-8, names too, and written back as UTF-8 with its mark, hand edits kept; a file
// without one stays Windows-1251 (the tests above).
TEST_F(WriteSettingsTest, Utf8FileWithByteOrderMarkStaysUtf8) {
  // The letters ë and Ω do not exist in Windows-1251, so these names come through only if the
  // byte-order mark really switches the encoding. Three names are left out to be filled from the
  // English defaults that Lang=0 selects.
  WriteFile(
      "\xEF\xBB\xBF; edited elsewhere\r\n"
      "[Options]\r\n"
      "Money=300\r\n"
      "Lang=0\r\n"
      "Sound=on\r\n"
      "[Names]\r\n"
      "Your=Zoë€x\r\n"
      "First=Ωmega\r\n");
  TIniFile file(path_);
  GameSettings settings;
  TTextTable langTexts;
  const TNameTable* defaultNames = nullptr;
  LoadStartupSettings(file, settings, langTexts, defaultNames);
  EXPECT_EQ(settings.StartMoney, 300);
  EXPECT_EQ(settings.Lang, 0);
  EXPECT_EQ(settings.Names, (Names{"Zoë€x", "Ωmega", "Zurad", "Dad", "Didud"}));

  // The new name has a character outside Windows-1251 too, so the writer is tested as well as the
  // reader, and its seven characters stay within the limit of nine.
  settings.SetName(2, "Дидуд 日");
  WriteSettingsFile(file, settings);
  EXPECT_EQ(ReadFile(),
            "\xEF\xBB\xBF; edited elsewhere\r\n"
            "[Options]\r\n"
            "Money=300\r\n"
            "Lang=0\r\n"
            "Sound=on\r\n"
            "Players=5\r\n"
            "MinBet=1\r\n"
            "MaxBet=5\r\n"
            "[Names]\r\n"
            "Your=Zoë€x\r\n"
            "First=Ωmega\r\n"
            "Second=Дидуд 日\r\n"
            "Third=Dad\r\n"
            "Fourth=Didud\r\n");
  GameSettings again;
  // The same TIniFile object reads back what was just written through it.
  ReadSettingsFile(file, again);
  EXPECT_EQ(again.Names, settings.Names);
}

TEST_F(WriteSettingsTest, RoundTrip) {
  TIniFile file(path_);
  WriteSettingsFile(file, Sample());
  GameSettings read;
  // These names differ from Sample's in all five places, so equality below proves that each name
  // came from the file, the empty one included.
  read.SetNames(RussianNames);
  ReadSettingsFile(file, read);
  const GameSettings written = Sample();
  EXPECT_EQ(read.Players, written.Players);
  EXPECT_EQ(read.StartMoney, written.StartMoney);
  EXPECT_EQ(read.MinBet, written.MinBet);
  EXPECT_EQ(read.MaxBet, written.MaxBet);
  EXPECT_EQ(read.Lang, written.Lang);
  EXPECT_EQ(read.Names, written.Names);
}

// The reader drops blanks and one pair of quotes around a value; a name that has them of
// its own is written quoted, so it comes back as it was. Every other name is written as is.
TEST_F(WriteSettingsTest, NamesWithQuotesAndBlanksComeBackExactly) {
  GameSettings written;
  written.SetNames({"\"Al\"", " Bo ", "'Cy'", "\"", "\t\"\""});
  TIniFile file(path_);
  WriteSettingsFile(file, written);
  // A name that begins and ends with a quote gets a second pair, since the reader takes one pair
  // off: "Al" with its quotes is stored with two on each side. A lone quote is not a pair and is
  // written bare. The tab at the start of the last name is a blank, so that name is quoted too.
  EXPECT_NE(ReadFile().find("[Names]\nYour=\"\"Al\"\"\nFirst=\" Bo \"\nSecond=\"'Cy'\"\nThird=\"\nFourth=\"\t\"\"\"\n"),
            std::string::npos)
      << ReadFile();
  GameSettings read;
  ReadSettingsFile(file, read);
  EXPECT_EQ(read.Names, written.Names);
}

TEST_F(WriteSettingsTest, FailedWriteReachesTheCaller) {
  // The folder "gone" is never created, so the file cannot be opened for writing.
  const std::string path = SettingsPath((dir_ / "gone").string());
  TIniFile file(path);
  // The inner handler checks the message, then rethrows the same exception with its type intact,
  // so that the outer check can still tell TIniWriteError from another runtime_error. If nothing
  // is thrown, the outer check fails.
  EXPECT_THROW(
      {
        try {
          WriteSettingsFile(file, Sample());
        } catch (const std::runtime_error& error) {
          EXPECT_EQ(std::string(error.what()), "Unable to write to " + path);
          throw;
        }
      },
      TIniWriteError);
}

}  // namespace
