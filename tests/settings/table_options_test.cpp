// SPDX-License-Identifier: GPL-3.0-or-later
#include "settings/table_options.h"

#include <gtest/gtest.h>

#include "settings/game_settings.h"
#include "settings/settings_file.h"
#include "tests/settings/settings_file_fixture.h"

namespace {

using TableOptionsTest = SettingsFileTest;

TEST_F(TableOptionsTest, ReadAsTheOtherKeysAreAndOffUnlessOne) {
  struct Case {
    std::string file;
    TTableOptions expected;
  };
  // The flags in the expected values stand in the order WatchComputers, GrowWithWindow,
  // AnimateTable, Sounds, ChancesHint, then the kind of computer player; those left out take the
  // defaults of TTableOptions. A flag is on only for the number 1, also written 0x1 or $1, so 2,
  // -1 and "yes" leave it off. ComputerPlayers takes 0, 1 or 2, and another value gives the
  // default, as does the key under [Options].
  const Case cases[] = {
      {"", {}},
      {"[Options]\nMoney=100\n", {}},
      {"[Table]\nWatchComputers=1\n", {true, false}},
      {"[table]\ngrowwithwindow = 0x1\nWatchComputers=0\n", {false, true}},
      {"[Table]\nWatchComputers=2\nGrowWithWindow=yes\n", {}},
      {"[Table]\nWatchComputers=-1\nGrowWithWindow=$1\n", {false, true}},
      {"[Table]\nAnimateTable=1\n", {false, false, true, false}},
      {"[TABLE]\nsounds=1\nAnimateTable=on\n", {false, false, false, true}},
      {"[Table]\nAnimateTable=$1\nSounds=0x1\nWatchComputers=1\n", {true, false, true, true}},
      {"[Table]\nChancesHint=1\nSounds=1\n", {false, false, false, true, true}},
      {"[Table]\nComputerPlayers=0\n", {false, false, false, false, false, TPlayerKind::Easy}},
      {"[TABLE]\ncomputerplayers = 0x2\n", {false, false, false, false, false, TPlayerKind::Strong}},
      {"[Table]\nComputerPlayers=1\nWatchComputers=1\n", {true, false, false, false, false, TPlayerKind::Classic}},
      // Tight is a reference for the tools, not a choice of the table.
      {"[Table]\nComputerPlayers=3\n", {}},
      {"[Table]\nComputerPlayers=-1\n", {}},
      {"[Table]\nComputerPlayers=strong\n", {}},
      {"[Table]\nComputerPlayers=\n", {}},
      {"[Options]\nComputerPlayers=2\n", {}},
  };
  for (const Case& c : cases) {
    WriteFile(c.file);
    EXPECT_EQ(ReadTableOptions(TIniFile(path_)), c.expected) << c.file;
  }
}

// The options and the settings share the file; each writer keeps what the other wrote.
TEST_F(TableOptionsTest, SettingsAndOptionsKeepEachOthersSections) {
  WriteFile("; mine\n[Options]\nMoney=100\n");
  TIniFile file(path_);
  WriteTableOptions(file, {true, true});
  GameSettings settings;
  ReadSettingsFile(file, settings);
  // This rewrites [Options] after [Table] was added, so the check that follows shows that the
  // options outlived a write of the settings.
  WriteSettingsFile(file, settings);
  EXPECT_EQ(ReadTableOptions(file), (TTableOptions{true, true}));
  // WatchComputers goes from true to false here, so the writer also has to replace a stored 1, not
  // just add keys.
  WriteTableOptions(file, {false, true, true, false, true, TPlayerKind::Strong});
  ReadSettingsFile(file, settings);
  EXPECT_EQ(settings.StartMoney, 100);
  // The user's comment line is seven bytes long with its line end, and it must still open the file
  // after three writes.
  EXPECT_EQ(ReadFile().substr(0, 7), "; mine\n");
  EXPECT_EQ(ReadTableOptions(file), (TTableOptions{false, true, true, false, true, TPlayerKind::Strong}));
}

TEST_F(TableOptionsTest, EachChoiceOfComputerPlayersComesBackAsWritten) {
  TIniFile file(path_);
  // The rounds share one file, so each write has to replace the kind left by the round before.
  for (const TPlayerKind kind : {TPlayerKind::Easy, TPlayerKind::Classic, TPlayerKind::Strong}) {
    WriteTableOptions(file, {true, false, false, false, false, kind});
    EXPECT_EQ(ReadTableOptions(file), (TTableOptions{true, false, false, false, false, kind}));
  }
  EXPECT_NE(ReadFile().find("[Table]"), std::string::npos);
  // Strong was written last and is stored as 2.
  EXPECT_NE(ReadFile().find("ComputerPlayers=2"), std::string::npos);
}

}  // namespace
