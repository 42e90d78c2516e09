// SPDX-License-Identifier: GPL-3.0-or-later
#include "settings/ini_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <vector>

#include "tests/settings/file_size_limit.h"
#include "tests/settings/settings_file_fixture.h"

namespace {

using namespace std::string_literals;
using namespace std::string_view_literals;

TEST(TIniText, Find) {
  struct Case {
    std::string file;
    std::string_view section, key;
    std::optional<std::string> expected;
  };
  const Case cases[] = {
      {"[Options]\nMoney=100\n", "Options", "Money", "100"},
      {"[options]\nMONEY=100\n", "OPTIONS", "money", "100"},
      {"  [ Options ]  \r\n\tMoney \t= \t100 \t\r\n", "Options", "Money", "100"},
      {"[Options]\nMoney=100", "Options", "Money", "100"},
      {"[Options\nMoney=100\n", "Options", "Money", "100"},
      {"[Options] junk\nMoney=100\n", "Options", "Money", "100"},
      {"[Names]\nYour=\n", "Names", "Your", ""},
      {"[Names]\nYour=a=b\n", "Names", "Your", "a=b"},
      {"[Names]\nYour=\"Bob \"\n", "Names", "Your", "Bob "},
      {"[Names]\nYour='Bob'\n", "Names", "Your", "Bob"},
      {"[Names]\nYour=\"Bob\n", "Names", "Your", "\"Bob"},
      {"[Names]\nYour=Ab\0cd\n"s, "Names", "Your", "Ab"},
      {"[Names]\nYour=1\nYour=2\n", "Names", "Your", "1"},
      {"[Names]\nYour=1\n[Names]\nFirst=2\n", "Names", "First", std::nullopt},
      {"Money=100\n[Options]\n", "Options", "Money", std::nullopt},
      {"[Options]\n;Money=100\n#Money=100\nMoney\n", "Options", "Money", std::nullopt},
      {"[Options]\n[Names]\nMoney=100\n", "Options", "Money", std::nullopt},
      {"[Options]\nMoneys=100\n", "Options", "Money", std::nullopt},
      {"", "Options", "Money", std::nullopt},
      {"\xFF\xFE\0\0[Options]\0\n\x01\x02=\n=5\n[\n]\n"s, "Options", "Money", std::nullopt},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(TIniText(c.file).Find(c.section, c.key), c.expected) << c.file;
  }
}

TEST(TIniText, SetKeepsEveryLineItDoesNotOwn) {
  struct Case {
    std::string before;
    std::string_view section, key, value;
    std::string after;
  };
  const Case cases[] = {
      {"", "Options", "Money", "100", "[Options]\nMoney=100\n"},
      // Replaced in place; comments, foreign keys and junk lines stay.
      {"; mine\n[options]\n; money\n  MONEY = 50 \nPlayers=3\njunk\n", "Options", "Money", "100",
       "; mine\n[options]\n; money\nMoney=100\nPlayers=3\njunk\n"},
      // A new key goes after the section's last key, before blank lines and the next section.
      {"[Options]\nMoney=5\n; note\n\n[Names]\nYour=A\n", "Options", "Lang", "0",
       "[Options]\nMoney=5\nLang=0\n; note\n\n[Names]\nYour=A\n"},
      {"[Names]\n[Options]\n", "Names", "Your", "X", "[Names]\nYour=X\n[Options]\n"},
      // A new section goes at the end, after a blank line; a missing final newline is added.
      {"[Options]\nMoney=5", "Names", "Your", "Bob", "[Options]\nMoney=5\n\n[Names]\nYour=Bob\n"},
      {"[Options]\nMoney=5\n\n", "Names", "Your", "Bob", "[Options]\nMoney=5\n\n[Names]\nYour=Bob\n"},
      // The file's own line endings, also for the lines we add.
      {"[Options]\r\nMoney=5\r\n", "Options", "Lang", "1", "[Options]\r\nMoney=5\r\nLang=1\r\n"},
      {"[Options]\r\nMoney=5\r\n", "Options", "Money", "7", "[Options]\r\nMoney=7\r\n"},
      // Only the first of duplicate sections and keys is touched.
      {"[Names]\nYour=1\nYour=2\n[Names]\nYour=3\n", "Names", "Your", "X",
       "[Names]\nYour=X\nYour=2\n[Names]\nYour=3\n"},
      // The file cannot hold a line break or a NUL inside a value.
      {"", "Names", "Your", "a\r\nb\0c"sv, "[Names]\nYour=ab\n"},
  };
  for (const Case& c : cases) {
    TIniText text(c.before);
    text.Set(c.section, c.key, c.value);
    EXPECT_EQ(text.Bytes(), c.after) << c.before;
    if (c.value.find_first_of("\r\n\0"sv) == std::string_view::npos) {
      EXPECT_EQ(TIniText(text.Bytes()).Find(c.section, c.key), std::string(c.value));
    }
  }
}

TEST(ParseIniInteger, DecimalAndHexadecimal) {
  struct Case {
    std::string_view text;
    std::optional<int32_t> expected;
  };
  const Case cases[] = {
      {"100", 100},
      {"0x64", 100},
      {"0X64", 100},
      {"$64", 100},
      {"$3e8", 1000},
      {"-5", -5},
      {"+5", 5},
      {"007", 7},
      {"-$10", -16},
      {"2147483647", INT32_MAX},
      {"-2147483648", INT32_MIN},
      {"0xFFFFFFFF", -1},
      {"0x80000000", INT32_MIN},
      {"2147483648", std::nullopt},
      {"-2147483649", std::nullopt},
      {"0x100000000", std::nullopt},
      {"99999999999999999999999", std::nullopt},
      {"", std::nullopt},
      {"abc", std::nullopt},
      {"12a", std::nullopt},
      {"0x", std::nullopt},
      {"$", std::nullopt},
      {"-", std::nullopt},
      {"- 5", std::nullopt},
      {"1 2", std::nullopt},
      {"--5", std::nullopt},
      {"0x-5", std::nullopt},
      {"0x0x5", std::nullopt},
      {"1.5", std::nullopt},
      {"1e3", std::nullopt},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ParseIniInteger(c.text), c.expected) << c.text;
  }
}

using IniFileTest = SettingsFileTest;

TEST_F(IniFileTest, MissingFileGivesDefaults) {
  const TIniFile file(path_);
  EXPECT_EQ(file.ReadInteger("Options", "Money", 50), 50);
  EXPECT_EQ(file.ReadString("Names", "Your", "Зуру"), "Зуру");
  EXPECT_FALSE(std::filesystem::exists(path_));
}

// What a name must be checked against before it is stored: a Windows-1251 file (also one
// not yet written) holds only what that code page has; a UTF-8 file with its byte-order
// mark holds anything. Each character is named once, in the order of the text.
TEST_F(IniFileTest, CharactersTheFileCannotHold) {
  struct Case {
    std::optional<std::string> file;
    std::string_view text;
    std::string expected;
  };
  const Case cases[] = {
      {std::nullopt, "Zoë€x", "ë"},
      {"[Names]\n", "Ωmega ë Ω 日", "Ωë日"},
      {"[Names]\n", "Ёжик € No№", ""},
      {"\xEF\xBB\xBF[Names]\n", "Zoë€x Ωmega 日本", ""},
  };
  for (const Case& c : cases) {
    std::filesystem::remove(path_);
    if (c.file) WriteFile(*c.file);
    const TIniFile file(path_);
    EXPECT_EQ(file.CharactersItCannotHold(c.text), c.expected) << c.text;
    EXPECT_EQ(file.CanHold(c.text), c.expected.empty()) << c.text;
  }
}

TEST_F(IniFileTest, NonNumericValueGivesDefault) {
  WriteFile("[Options]\nMoney=\nMinBet=ten\nMaxBet=0x10\n");
  const TIniFile file(path_);
  EXPECT_EQ(file.ReadInteger("Options", "Money", 50), 50);
  EXPECT_EQ(file.ReadInteger("Options", "MinBet", 1), 1);
  EXPECT_EQ(file.ReadInteger("Options", "MaxBet", 5), 16);
}

// The file is Windows-1251 and the program's text UTF-8.
TEST_F(IniFileTest, ConvertsWindows1251AtTheFile) {
  WriteFile("[Names]\nYour=\xC4\xE8\xE4\xF3\xE4\n");
  TIniFile file(path_);
  EXPECT_EQ(file.ReadString("Names", "Your", ""), "Дидуд");
  file.WriteString("Names", "First", "Зурад");
  file.WriteString("Names", "Second", "Ann 日本");
  EXPECT_EQ(ReadFile(), "[Names]\nYour=\xC4\xE8\xE4\xF3\xE4\nFirst=\xC7\xF3\xF0\xE0\xE4\nSecond=Ann ??\n");
  EXPECT_EQ(file.ReadString("Names", "First", ""), "Зурад");
}

// Every write reaches the disk, and every read sees the file as it is now.
TEST_F(IniFileTest, WritesGoStraightToDiskAndReadsSeeHandEdits) {
  TIniFile file(path_);
  file.WriteInteger("Options", "Money", -7);
  EXPECT_EQ(ReadFile(), "[Options]\nMoney=-7\n");
  WriteFile("[OPTIONS]\nmoney = 300\n");
  EXPECT_EQ(file.ReadInteger("Options", "Money", 50), 300);
  file.WriteInteger("Options", "Lang", 0);
  EXPECT_EQ(ReadFile(), "[OPTIONS]\nmoney = 300\nLang=0\n");
  EXPECT_FALSE(std::filesystem::exists(path_ + ".tmp"));
}

TEST_F(IniFileTest, FailedWriteNamesTheFile) {
  const std::string missingDir = (dir_ / "no-such-dir" / "Tarv.ini").string();
  TIniFile file(missingDir);
  try {
    file.WriteInteger("Options", "Money", 100);
    FAIL() << "no error";
  } catch (const std::runtime_error& error) {
    EXPECT_STREQ(error.what(), ("Unable to write to " + missingDir).c_str());
    EXPECT_NE(dynamic_cast<const TIniWriteError*>(&error), nullptr);
  }
}

// What cannot be read whole is neither read nor replaced: a directory, a FIFO (which would
// block), a file far larger than any settings file.
TEST_F(IniFileTest, FileThatIsNotOursIsLeftAlone) {
  const std::string big = "[Options]\nMoney=100\n" + std::string(2 << 20, ';');
  WriteFile(big);
  TIniFile file(path_);
  EXPECT_EQ(file.ReadInteger("Options", "Money", 50), 50);
  EXPECT_THROW(file.WriteInteger("Options", "Money", 7), TIniWriteError);
  EXPECT_EQ(ReadFile(), big);

  std::filesystem::remove(path_);
  std::filesystem::create_directory(path_);
  EXPECT_EQ(file.ReadInteger("Options", "Money", 50), 50);
  EXPECT_THROW(file.WriteInteger("Options", "Money", 7), TIniWriteError);
  EXPECT_TRUE(std::filesystem::is_directory(path_));

  std::filesystem::remove(path_);
  ASSERT_EQ(mkfifo(path_.c_str(), 0600), 0);
  EXPECT_EQ(file.ReadInteger("Options", "Money", 50), 50);
  EXPECT_THROW(file.WriteInteger("Options", "Money", 7), TIniWriteError);
  EXPECT_EQ(std::filesystem::status(path_).type(), std::filesystem::file_type::fifo);
}

std::vector<std::string> Entries(const std::filesystem::path& dir) {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(dir)) names.push_back(entry.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

// The file is replaced through a new file of a name of its own: whatever was planted at a
// fixed temporary name (a link to a file elsewhere, a folder, another instance's file) is
// neither followed, nor written, nor in the way.
TEST_F(IniFileTest, NothingPlantedBesideTheFileIsFollowedOrWritten) {
  const std::filesystem::path elsewhere = dir_ / "elsewhere";
  std::filesystem::create_directory(elsewhere);
  const std::filesystem::path precious = elsewhere / "file";
  std::ofstream(precious) << "precious\n";
  const std::string planted = path_ + ".tmp";
  const std::function<void()> plants[] = {
      [&] { std::filesystem::create_symlink(precious, planted); },
      [&] { std::filesystem::create_directory(planted); },
      [&] { std::ofstream(planted) << "[Options]\nMoney=7\n"; },
  };
  for (const auto& plant : plants) {
    std::filesystem::remove_all(planted);
    plant();
    const auto plantedType = std::filesystem::symlink_status(planted).type();
    WriteFile("; mine\n");
    TIniFile(path_).WriteInteger("Options", "Money", 100);
    EXPECT_EQ(ReadFile(), "; mine\n\n[Options]\nMoney=100\n");
    EXPECT_FALSE(std::filesystem::is_symlink(path_));
    EXPECT_EQ(std::filesystem::symlink_status(planted).type(), plantedType);
    std::ifstream in(precious);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "precious\n");
    EXPECT_EQ(Entries(dir_), (std::vector<std::string>{"Tarv.ini", "Tarv.ini.tmp", "elsewhere"}));
  }
}

// A write that fails half-way (here at a file size limit, as on a full disk) leaves the old
// file whole and nothing of the new one behind.
TEST_F(IniFileTest, FailedWriteLeavesTheOldFileWholeAndNoTrace) {
  const std::string old = "; mine\n" + std::string(200, ';') + "\n";
  WriteFile(old);
  TIniFile file(path_);
  {
    const FileSizeLimit limit(100);
    EXPECT_THROW(file.WriteInteger("Options", "Money", 100), TIniWriteError);
  }
  EXPECT_EQ(ReadFile(), old);
  EXPECT_EQ(Entries(dir_), std::vector<std::string>{"Tarv.ini"});
}

// A file that fails while being read (here a link to a file whose reading gives EIO) is
// taken as missing, like an unreadable one, and never replaced.
TEST_F(IniFileTest, ReadErrorCountsAsMissing) {
  std::filesystem::create_symlink("/proc/self/mem", path_);
  TIniFile file(path_);
  EXPECT_EQ(file.ReadInteger("Options", "Money", 50), 50);
  EXPECT_EQ(file.ReadString("Names", "Your", "Zuru"), "Zuru");
  EXPECT_THROW(file.WriteInteger("Options", "Money", 7), TIniWriteError);
  EXPECT_TRUE(std::filesystem::is_symlink(path_));
}

// A link to a file elsewhere is the user's own arrangement and is written through; a link
// to nothing is replaced by the file rather than followed to create one elsewhere.
TEST_F(IniFileTest, DanglingLinkIsReplacedNotFollowed) {
  const std::filesystem::path outside = dir_ / "outside.ini";
  std::filesystem::create_symlink(outside, path_);
  TIniFile(path_).WriteInteger("Options", "Money", 100);
  EXPECT_FALSE(std::filesystem::is_symlink(path_));
  EXPECT_EQ(ReadFile(), "[Options]\nMoney=100\n");
  EXPECT_FALSE(std::filesystem::exists(outside));
}

// The program never writes what its own reader would refuse for its size: the next start
// would silently take the defaults. The write fails as any other, the file as it was.
TEST_F(IniFileTest, WriteBeyondTheReadersLimitIsRefused) {
  const std::string nearly = "[Names]\nYour=A\n" + std::string((1 << 20) - 30, ';') + "\n";
  WriteFile(nearly);
  TIniFile file(path_);
  EXPECT_THROW(file.WriteString("Names", "First", "A name that does not fit"), TIniWriteError);
  EXPECT_EQ(ReadFile(), nearly);
  file.WriteString("Names", "Your", "B");
  EXPECT_EQ(file.ReadString("Names", "Your", ""), "B");
}

// Another user's Tarv.ini, or a link of his, in a folder he can write: writing it would
// put the settings into his file (or hand it to this user, root included). It is refused
// as a failed write, and his file stays as it was, owner and mode too.
TEST_F(IniFileTest, AnotherUsersFileOrLinkIsNeverWritten) {
  if (::geteuid() != 0) GTEST_SKIP() << "not root: no file of another user can be made";
  constexpr uid_t Stranger = 54321;
  const std::filesystem::path his = dir_ / "his";
  const std::filesystem::path mine = dir_ / "mine";
  const std::filesystem::path chosen = dir_ / "chosen";
  struct Case {
    const char* what;
    std::function<void()> plant;
  };
  const Case cases[] = {
      {"his file, a set-user-id program",
       [&] {
         WriteFile("[Options]\n");
         ASSERT_EQ(::chown(path_.c_str(), Stranger, Stranger), 0);
         ASSERT_EQ(::chmod(path_.c_str(), 04755), 0);
       }},
      {"his link to his file",
       [&] {
         std::ofstream(his) << "[Options]\n";
         ASSERT_EQ(::chown(his.c_str(), Stranger, Stranger), 0);
         std::filesystem::create_symlink(his, path_);
         ASSERT_EQ(::lchown(path_.c_str(), Stranger, Stranger), 0);
       }},
      {"his link to this user's file",
       [&] {
         std::ofstream(his) << "[Options]\n";
         std::filesystem::create_symlink(his, path_);
         ASSERT_EQ(::lchown(path_.c_str(), Stranger, Stranger), 0);
       }},
      {"this user's link to his file",
       [&] {
         std::ofstream(his) << "[Options]\n";
         ASSERT_EQ(::chown(his.c_str(), Stranger, Stranger), 0);
         std::filesystem::create_symlink(his, path_);
       }},
      // A chain: every link on the way counts, not only the first and the file at its end.
      {"this user's link to his link to a file of this user's he chose",
       [&] {
         std::ofstream(chosen) << "[Options]\n";
         std::filesystem::create_symlink(chosen, his);
         ASSERT_EQ(::lchown(his.c_str(), Stranger, Stranger), 0);
         std::filesystem::create_symlink(his, path_);
       }},
      {"this user's link to this user's link to his link to a file of this user's",
       [&] {
         std::ofstream(chosen) << "[Options]\n";
         std::filesystem::create_symlink(chosen, his);
         ASSERT_EQ(::lchown(his.c_str(), Stranger, Stranger), 0);
         std::filesystem::create_symlink(his, mine);
         std::filesystem::create_symlink("mine", path_);
       }},
  };
  for (const Case& c : cases) {
    for (const std::filesystem::path& planted : {std::filesystem::path(path_), his, chosen, mine})
      std::filesystem::remove(planted);
    c.plant();
    struct stat before {};
    ASSERT_EQ(::stat(path_.c_str(), &before), 0);
    const auto type = std::filesystem::symlink_status(path_).type();
    EXPECT_THROW(TIniFile(path_).WriteInteger("Options", "Money", 100), TIniWriteError) << c.what;
    struct stat after {};
    ASSERT_EQ(::stat(path_.c_str(), &after), 0);
    EXPECT_EQ(ReadFile(), "[Options]\n") << c.what;
    EXPECT_EQ(after.st_uid, before.st_uid) << c.what;
    EXPECT_EQ(after.st_mode, before.st_mode) << c.what;
    EXPECT_EQ(after.st_ino, before.st_ino) << c.what;
    EXPECT_EQ(std::filesystem::symlink_status(path_).type(), type) << c.what;
  }
}

// The user's own links, one or a chain of them, lead to his own file, which is written.
TEST_F(IniFileTest, WritesThroughASymlinkToItsTarget) {
  const std::filesystem::path target = dir_ / "real.ini";
  std::filesystem::create_directory(dir_ / "sub");
  for (const bool chain : {false, true}) {
    std::filesystem::remove(path_);
    std::ofstream(target) << "; kept\n";
    if (chain) {
      std::filesystem::create_symlink("../real.ini", dir_ / "sub" / "step");
      std::filesystem::create_symlink("sub/step", path_);
    } else {
      std::filesystem::create_symlink(target, path_);
    }
    TIniFile(path_).WriteInteger("Options", "Money", 100);
    EXPECT_TRUE(std::filesystem::is_symlink(path_)) << chain;
    EXPECT_EQ(ReadFile(), "; kept\n\n[Options]\nMoney=100\n") << chain;
  }
}

}  // namespace
